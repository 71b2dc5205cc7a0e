#pragma once
// The player's driving devices for the VehicleController on the same object: keyboard and gamepad
// axes ("Vertical", "Horizontal"), the hand-brake key ("space"), tilt, the on-screen driving
// buttons and the on-screen steering wheel. It is the controller's driver while the controller is
// not AI-driven, and each frame it shows the controls of the steering scheme the controller's
// `steeringWheelControl` / `useAccelerometerForSteer` choose, while that controller is switched on.

#include <functional>
#include <optional>

#include "engine/scene/component.hpp"
#include "engine/scene/kept_component.hpp"
#include "engine/vehicles/driver_input.hpp"

namespace engine {

class DrivingButtons;
class SteeringWheel;
class VehicleController;

class PlayerDriveInput : public Component, public DriverInputSource {
  ENGINE_COMPONENT(PlayerDriveInput)
 public:
  PlayerDriveInput() { setHooks(kUpdate); }

  DrivingButtons* buttons = nullptr;       // the on-screen buttons; found in the scene if null
  SteeringWheel* steeringWheel = nullptr;  // the on-screen wheel; found in the scene if null
  std::function<bool()> steeringWheelVisible;  // hook: may the on-screen wheel show now (null: yes)

  // The devices' inputs for this step; nothing while the controller is AI-driven or missing.
  std::optional<DriverInput> nextInput() override;

  void awake() override;
  void onEnable() override;
  void update() override;
  void onDestroy() override;

 private:
  VehicleController* controller() const;
  bool playerDriven() const;  // a controller that the devices drive
  void findDevices();         // each time the controller is switched on: buttons and wheel if unset
  void showSchemeControls(const VehicleController& c);

  bool m_controllerWasOn = false;
  KeptComponent<VehicleController> m_controller;  // asked for several times a step
};

}  // namespace engine
