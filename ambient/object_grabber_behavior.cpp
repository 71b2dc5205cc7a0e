#include "ambient/object_grabber_behavior.hpp"

#include "ambient/grabber_controller.hpp"
#include "engine/core/math_util.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/game_object.hpp"

void ObjectGrabberBehavior::update() {
  GrabberController& g = GrabberController::Instance(scene());
  if (approxEqual(g.dragVector, engine::Vec3{})) return;
  if (!g.cursorObject || g.cursorObject->destroyed()) return;
  auto* body = g.cursorObject->getComponent<engine::RigidBody>();
  if (!body) return;
  body->setVelocity({});
  g.cursorObject->transform().setPosition(g.cursorPosition);
}

ENGINE_NAMES(ObjectGrabberBehavior) { ENGINE_FIELD(dragFactor); }
