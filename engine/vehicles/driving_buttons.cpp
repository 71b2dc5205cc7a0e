/*
 * Turns the held on-screen buttons into the DriverInput that PlayerDriveInput reads, and lets a
 * key stand in for a tap on the camera button.
 */
#include "engine/vehicles/driving_buttons.hpp"

#include "engine/services/services.hpp"

#include "engine/scene/game_object.hpp"

namespace engine {

namespace {
// A button hidden through a parent object also reads as released, even if `pressing` is still set.
bool held(const Button* b) { return b && b->pressing && b->gameObject().activeInHierarchy(); }
}  // namespace

DriverInput DrivingButtons::state() const {
  DriverInput s;
  s.gas = held(gasButton) ? 1.0f : 0.0f;
  s.brake = held(brakeButton) ? 1.0f : 0.0f;
  // Opposite buttons cancel out: with both held, 1 - 1 gives 0, the same as with neither.
  s.steer = (held(rightButton) ? 1.0f : 0.0f) - (held(leftButton) ? 1.0f : 0.0f);
  s.handBrake = held(handbrakeButton);
  s.boost = held(boostButton);
  return s;
}

void DrivingButtons::showSteerButtons(bool on) {
  for (Button* b : {leftButton, rightButton})
    if (b && b->gameObject().activeSelf() != on) b->gameObject().setActive(on);
}

void DrivingButtons::update() {
  if (cameraButton && cameraButton->usable() && engine().input().keyDown("c")) cameraButton->tap();
}

ENGINE_NAMES(DrivingButtons) {
  ENGINE_FIELD(gasButton);
  ENGINE_FIELD(brakeButton);
  ENGINE_FIELD(leftButton);
  ENGINE_FIELD(rightButton);
  ENGINE_FIELD(handbrakeButton);
  ENGINE_FIELD(boostButton);
  ENGINE_FIELD(cameraButton);
}

}  // namespace engine
