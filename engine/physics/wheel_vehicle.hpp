#pragma once
// Raycast wheels under a rigid body (Bullet's raycast vehicle): suspension, drive force, brakes and
// steering per wheel. The wheels are rays, not bodies; a wheel can carry a volume object (a
// trigger collider tagged "wheel") that the world moves to the wheel's centre after every step.
//
// Units: forces in newtons, brake as a braking force in newtons (turned into Bullet's impulse per
// step here), angles in radians, lengths in metres. Suspension stiffness and damping are per unit
// of chassis mass (Bullet's convention); the maximum suspension force is in newtons.
//
// The wheels live while the body is registered: deactivating the vehicle removes them with the
// body and activating it brings them back. The object is a handle: it never points into Bullet.

#include <cstdint>
#include <vector>

#include "engine/core/vec3.hpp"
#include "engine/physics/collision_groups.hpp"

namespace engine {

class GameObject;
class PhysicsWorld;
class RigidBody;

struct WheelSettings {
  Vec3 connection;                  // suspension top, local to the body's object, metres
  float radius = 0.5f;              // metres
  float restLength = 0.4f;          // suspension rest length, metres
  float maxTravel = 0.3f;           // suspension travel each way, metres
  float stiffness = 14;             // per unit chassis mass
  float dampingCompression = 1.1f;  // per unit chassis mass
  float dampingRelaxation = 1.9f;   // per unit chassis mass
  float maxSuspensionForce = 150000;  // newtons
  float frictionSlip = 1.2f;        // tyre grip (longitudinal and lateral limit factor)
  float rollInfluence = 0.1f;       // [0, 1]: lower keeps the body from rolling over
  bool front = false;               // a steered wheel
  GameObject* volume = nullptr;     // object moved to the wheel centre each step, or null
};

// One wheel as the last step left it.
struct WheelState {
  Vec3 center;                // world position of the wheel centre
  Quat steerRotation;         // world rotation of the wheel without its spin
  float spin = 0;             // rolled angle, radians
  bool onGround = false;
  Vec3 contactPoint;          // world, when on the ground
  float suspensionLength = 0;  // metres
};

class WheelVehicle {
 public:
  WheelVehicle() = default;
  // Wheels under `body` (which must stay registered in `world` while they are used), whose rays
  // stand only on colliders whose group is in `groundMask`.
  WheelVehicle(PhysicsWorld& world, RigidBody& body, std::uint32_t groundMask = collision_group::kWheelRayMask);
  ~WheelVehicle();
  // A copy has no wheels (a cloned vehicle builds its own).
  WheelVehicle(const WheelVehicle&) {}
  WheelVehicle& operator=(const WheelVehicle&) = delete;
  WheelVehicle(WheelVehicle&& o) noexcept;
  WheelVehicle& operator=(WheelVehicle&& o) noexcept;

  bool valid() const;
  // Valid and built under `body`'s current registration.
  bool attachedTo(const RigidBody& body) const;
  int addWheel(const WheelSettings& settings);  // returns the wheel index
  int wheelCount() const;
  void setEngineForce(int wheel, float newtons);
  void setBrakeForce(int wheel, float newtons);
  void setSteering(int wheel, float radians);
  // The three above for one wheel, found once (a controller sets every wheel every step).
  void setDrive(int wheel, float engineNewtons, float brakeNewtons, float steerRadians);
  WheelState wheel(int index) const;
  // Every wheel's state, as wheel() gives it, into `out` (one per wheel; empty when there are
  // none): the body's rotation is read once for all of them.
  void wheels(std::vector<WheelState>& out) const;
  // Body speed along its forward axis, metres per second (negative backwards).
  float forwardSpeed() const;
  // While parked and nearly still, each step cancels the downhill pull of gravity, so that a
  // braked vehicle on a slope does not creep.
  void setParked(bool on);
  // Releases the wheels.
  void reset();

 private:
  PhysicsWorld* m_world = nullptr;
  std::uint32_t m_id = 0;
};

}  // namespace engine
