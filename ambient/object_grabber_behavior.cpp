/*
 * Each update takes the pressed object from the scene's shared grabber and, if the drag vector is
 * not near zero, places it at the cursor.
 */
#include "ambient/object_grabber_behavior.hpp"

#include "ambient/grabber_controller.hpp"
#include "engine/core/math_util.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/game_object.hpp"

void ObjectGrabberBehavior::update() {
  GrabberController& g = GrabberController::Instance(scene());
  if (approxEqual(g.dragVector, engine::Vec3{})) return;
  engine::GameObject* pressed = g.pressedObject();
  if (!pressed) return;
  auto* body = pressed->getComponent<engine::RigidBody>();
  if (!body) return;
  // Clears any speed the body has gathered, which would otherwise carry it on from the new
  // position.
  body->setVelocity({});
  pressed->transform().setPosition(g.cursorPosition);
}

ENGINE_NAMES(ObjectGrabberBehavior) { ENGINE_FIELD(dragFactor); }
