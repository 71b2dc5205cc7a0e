#include "ambient/hover_lift.hpp"

#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"

void HoverLift::fixedUpdate() {
  // A clone copies the pointer: look again when it is not this object's.
  if (!m_body || &m_body->gameObject() != &gameObject()) m_body = gameObject().getComponent<engine::RigidBody>();
  engine::RigidBody* body = m_body;
  if (!body || body->isKinematic()) return;
  if (m_scene != &scene()) {
    m_scene = &scene();
    m_world = &scene().extension<engine::PhysicsWorld>();
  }
  body->addForce(m_world->gravity() * -body->mass);
}
