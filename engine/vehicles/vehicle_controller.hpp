#pragma once
// The wheeled-vehicle controller: raycast wheels with suspension under the object's RigidBody,
// an engine with a start delay, an automatic gearbox, brakes and speed-dependent steering. It
// reads no device and runs no widget: whoever drives it (PlayerDriveInput for the player, an AI
// driver, an autopilot) is its `driver`, asked for a DriverInput at the start of each physics
// step, or writes the input fields directly. It knows nothing of the game: where it reaches back
// into the game (the engine icon) the game sets a hook.
//
// Each physics step: the driver's inputs, reversing, gears, then the wheel forces for the coming
// Bullet step. Each frame: the drawn wheels follow the wheel rays.
//
// Speed unit: `speed` = 3 × the body's speed in metres per second.

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/collision_groups.hpp"
#include "engine/physics/wheel_vehicle.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/kept_component.hpp"
#include "engine/scene/name_table.hpp"
#include "engine/vehicles/driver_input.hpp"
#include "engine/vehicles/gearbox.hpp"
#include "engine/vehicles/vehicle_handling.hpp"

namespace engine {

class RigidBody;
class Transform;

class VehicleController : public Component {
  ENGINE_COMPONENT(VehicleController)
 public:
  VehicleController() { setHooks(kFixedUpdate | kUpdate); }

  static constexpr float kSpeedUnit = 3;  // speed units per metre per second

  // --- Run-time state, read by the game ---
  float speed = 0;             // 3 × body speed in m/s, >= 0
  bool engineRunning = false;  // true 1 s after a start begins
  bool changingGear = false;   // the gearbox is between gears
  bool canControl = true;      // inputs are applied (false: coasting with the brakes on)
  Transform* FrontLeftWheelCollider = nullptr;  // the front-left wheel's volume (its position)

  // --- Tuning and settings, written by the game before or between drives ---
  float engineTorque = 4500;        // N·m; drive force = torque × gear ratio / handling.wheelRadius
  float highspeedsteerAngle = 10;   // degrees of wheel lock at and above handling.highSpeedRef
  float brake = 6500;               // N·m per wheel; brake force = brake × brakeForcePerTorque
  bool steeringWheelControl = false;     // the player steers with the on-screen wheel
  bool useAccelerometerForSteer = false;  // the player steers by tilt (gamepad stick or q/e on a desktop)
  bool AIController = false;        // an AI driver writes the inputs; the player's devices stay out
  bool canEngineStall = true;       // (kept for the AI driver; this engine never stalls)
  bool autoReverse = false;         // at a standstill, brake input selects reverse and gas forward
  bool runEngineAtAwake = true;     // ControllerStart starts the engine
  VehicleHandling handling;         // tuning
  std::vector<VehicleWheel> wheels;  // set in the scene before the vehicle wakes
  std::uint32_t groundMask = collision_group::kWheelRayMask;  // groups the wheel rays stand on

  // --- Driver inputs: written each physics step by `driver`, or directly by whoever drives ---
  float gasInput = 0;               // 0..1
  float brakeInput = 0;             // 0..1
  float steerInput = 0;             // -1 (left) .. 1 (right)
  bool reversing = false;           // brakeInput drives backwards while set
  bool handbrakeInput = false;      // holds the wheels marked `handbrake`
  bool boostInput = false;          // more drive force while held
  DriverLink driver;  // asked at the start of each physics step; may be null; not kept by a clone

  // Hook into the game.
  std::function<void(bool)> onEngineIconChanged;  // show the engine icon exactly while running

  // The inputs as one DriverInput, and written from one (`reversing` is left as it is).
  DriverInput input() const;
  void setInput(const DriverInput& in);

  // Readies the controller: wheels built, inputs cleared, engine started if runEngineAtAwake.
  void ControllerStart();
  // A running engine stops at once; a stopped one starts (running after 1 s, start over after 2 s).
  void KillOrStartEngine();
  bool engineStarting() const { return m_run.starting; }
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
  void updateReversing();
  void applyForces(float dt);
  void showEngineIcon();
  void placeWheelVisuals();
  Routine startEngine();
  RigidBody* body() const;
  float measureSpeed(const RigidBody& rb, float dt);

  // What the controller tracks between steps; cleared by ControllerStart.
  struct RunState {
    float steer = 0;             // smoothed steering, -1..1
    bool starting = false;       // the engine start routine runs
    Vec3 lastPosition;           // the body's position after the last step
    bool hasLastPosition = false;
  };

  WheelVehicle m_wheels;
  Gearbox m_gearbox;
  std::vector<Transform*> m_visuals;  // per wheel, may be null
  std::vector<WheelState> m_wheelStates;  // scratch for placing the wheel visuals each frame
  RunState m_run;
  KeptComponent<RigidBody> m_body;  // asked for several times a step
};

}  // namespace engine
