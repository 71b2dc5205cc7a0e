/*
 * Merges the player's devices into one DriverInput and shows the on-screen controls that fit the
 * steering scheme. awake() links this object to the controller, which then asks nextInput() in its
 * physics step, while update() handles the visible controls. Both call findDevices() first, so
 * whichever runs first after the controller is switched on looks up the unset devices.
 */
#include "engine/vehicles/player_drive_input.hpp"

#include <algorithm>

#include "engine/core/math_util.hpp"
#include "engine/services/services.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/vehicles/driving_buttons.hpp"
#include "engine/vehicles/steering_wheel.hpp"
#include "engine/vehicles/vehicle_controller.hpp"

namespace engine {

VehicleController* PlayerDriveInput::controller() const {
  return m_controller.get(gameObject());
}

void PlayerDriveInput::awake() {
  if (VehicleController* c = controller(); c && !c->driver) c->driver = this;
}

void PlayerDriveInput::onDestroy() {
  // Clears only its own link, as another driver may hold it; left set, it would point to a
  // destroyed object.
  if (VehicleController* c = controller(); c && c->driver == this) c->driver = nullptr;
}

bool PlayerDriveInput::playerDriven() const {
  const VehicleController* c = controller();
  return c && !c->AIController;
}

// Makes a controller that is already on count as newly switched on, so unset devices are searched
// for again.
void PlayerDriveInput::onEnable() { m_controllerWasOn = false; }

void PlayerDriveInput::findDevices() {
  const VehicleController* c = controller();
  const bool on = c && c->isActiveAndEnabled();
  if (on && !m_controllerWasOn && !c->AIController) {
    if (!buttons) buttons = scene().findComponent<DrivingButtons>(true);
    if (!steeringWheel) steeringWheel = scene().findComponent<SteeringWheel>(true);
  }
  m_controllerWasOn = on;
}

std::optional<DriverInput> PlayerDriveInput::nextInput() {
  findDevices();
  // Returns nothing rather than zeros, because setInput() would write zeros over an AI driver's
  // inputs.
  if (!playerDriven() || !isActiveAndEnabled()) return std::nullopt;
  const VehicleController& c = *controller();
  DriverInput b = buttons ? buttons->state() : DriverInput{};
  const Input& in = engine().input();
  const float vertical = in.axis("Vertical");
  DriverInput out;
  // The stronger device wins: an axis of -0.6 gives gas 0 and brake 0.6, and a held brake button
  // raises that to 1.
  out.gas = std::max(b.gas, std::max(vertical, 0.0f));
  out.brake = std::max(b.brake, std::max(-vertical, 0.0f));
  float steer = b.steer;
  if (c.steeringWheelControl && steeringWheel) steer = steeringWheel->input();
  else if (c.useAccelerometerForSteer) steer = in.acceleration().x;
  // The axis adds to the chosen scheme: wheel 0.5 plus axis 1 makes 1.5, cut to 1.
  out.steer = clamp(steer + in.axis("Horizontal"), -1, 1);
  out.handBrake = b.handBrake || in.key("space");
  out.boost = b.boost;
  return out;
}

void PlayerDriveInput::update() {
  findDevices();
  const VehicleController* c = controller();
  if (c && c->isActiveAndEnabled() && !c->AIController) showSchemeControls(*c);
}

void PlayerDriveInput::showSchemeControls(const VehicleController& c) {
  if (steeringWheel) {
    const bool show = c.steeringWheelControl && (!steeringWheelVisible || steeringWheelVisible());
    if (steeringWheel->gameObject().activeSelf() != show) steeringWheel->gameObject().setActive(show);
  }
  if (buttons) buttons->showSteerButtons(!c.steeringWheelControl && !c.useAccelerometerForSteer);
}

}  // namespace engine
