#pragma once
// The wheeled-vehicle controller: raycast wheels with suspension under the object's RigidBody,
// an engine with a start delay, an automatic gearbox, brakes, speed-dependent steering and the
// player's or an AI driver's inputs. It knows nothing of the game: where it reaches back into the
// game (the engine icon, the steering wheel's visibility) the game sets hooks.
//
// Each physics step: inputs (devices unless AIController), reversing, gears, then the wheel forces
// for the coming Bullet step. Each frame: the drawn wheels follow the wheel rays, the steering
// scheme's controls are shown or hidden.
//
// Speed unit: `speed` = 3 × the body's speed in metres per second.

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/wheel_vehicle.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"
#include "engine/vehicles/gearbox.hpp"
#include "engine/vehicles/vehicle_handling.hpp"

namespace engine {

class DrivingButtons;
class RigidBody;
class SteeringWheel;
class Transform;

class VehicleController : public Component {
  ENGINE_COMPONENT(VehicleController)
 public:
  VehicleController() { setHooks(kFixedUpdate | kUpdate); }

  static constexpr float kSpeedUnit = 3;  // speed units per metre per second

  // --- Read by the game ---
  float speed = 0;             // 3 × body speed in m/s, >= 0
  bool engineRunning = false;  // true 1 s after a start begins
  bool changingGear = false;   // the gearbox is between gears
  bool canControl = true;      // inputs are applied (false: coasting with the brakes on)
  Transform* FrontLeftWheelCollider = nullptr;  // the front-left wheel's volume (its position)

  // --- Written by the game ---
  float engineTorque = 4500;        // N·m; drive force = torque × gear ratio × forcePerTorque
  float highspeedsteerAngle = 10;   // degrees of wheel lock at and above handling.highSpeedRef
  float brake = 6500;               // N·m per wheel; brake force = brake × brakeForcePerTorque
  bool steeringWheelControl = false;     // steer with the on-screen wheel
  bool useAccelerometerForSteer = false;  // steer by tilt (gamepad stick or q/e on a desktop)
  bool AIController = false;        // inputs come from an AI driver, not the devices
  bool canEngineStall = true;       // (kept for the AI driver; this engine never stalls)
  bool autoReverse = false;         // at a standstill, brake input selects reverse and gas forward
  float gasInput = 0;               // 0..1
  float brakeInput = 0;             // 0..1
  float steerInput = 0;             // -1 (left) .. 1 (right)
  bool reversing = false;           // brakeInput drives backwards while set
  bool runEngineAtAwake = true;     // ControllerStart starts the engine
  bool handbrakeInput = false;      // the on-screen hand brake holds the rear wheels
  bool boostInput = false;          // more drive force while held

  VehicleHandling handling;           // tuning
  std::vector<VehicleWheel> wheels;   // set in the scene before the vehicle wakes
  DrivingButtons* buttons = nullptr;  // the on-screen buttons; found in the scene if null
  SteeringWheel* steeringWheel = nullptr;  // the on-screen wheel; found in the scene if null

  // Hooks into the game.
  std::function<void(bool)> onEngineIconChanged;  // show the engine icon exactly while running
  std::function<bool()> steeringWheelVisible;     // may the on-screen wheel show now (null: yes)

  // Readies the controller: wheels built, inputs cleared, engine started if runEngineAtAwake.
  void ControllerStart();
  // A running engine stops at once; a stopped one starts (running after 1 s, start over after 2 s).
  void KillOrStartEngine();
  bool engineStarting() const { return m_starting; }
  int gear() const { return m_gearbox.gear(); }
  // Body speed along its forward axis, m/s (negative backwards).
  float forwardSpeed() const;
  const WheelVehicle& physicsWheels() const { return m_wheels; }

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void fixedUpdate() override;
  void update() override;
  void onDestroy() override;
  ENGINE_NAMED(VehicleController);

 private:
  void bindParts();  // drawn wheels, FrontLeftWheelCollider and gearbox from `wheels` and `handling`
  void buildWheels();
  void readDevices();
  void updateReversing();
  void applyForces(float dt);
  void showEngineIcon();
  void placeWheelVisuals();
  void updateSteeringControls();
  Routine startEngine();
  RigidBody* body() const;
  float measureSpeed(const RigidBody& rb, float dt);

  WheelVehicle m_wheels;
  Gearbox m_gearbox;
  std::vector<Transform*> m_visuals;  // per wheel, may be null
  float m_steer = 0;                  // smoothed steering, -1..1
  bool m_starting = false;
  Vec3 m_lastPosition;
  bool m_hasLastPosition = false;
};

}  // namespace engine
