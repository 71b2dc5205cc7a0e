#include "ambient/hover_lift.hpp"

#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"

void HoverLift::fixedUpdate() {
  auto* body = gameObject().getComponent<engine::RigidBody>();
  if (!body || body->isKinematic()) return;
  body->addForce(scene().extension<engine::PhysicsWorld>().gravity() * -body->mass);
}
