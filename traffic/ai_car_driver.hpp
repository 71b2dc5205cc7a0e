#pragma once
// The AI driver of one traffic car. Every physics step it steers along the route its navigator (a
// navigation-mesh agent on a child object "Navigator") proposes, corrects the steering with a fan
// of six obstacle rays, derives gas and brake from its speed and steering, backs up when it has
// been slow for long, and counts the waypoints it passes. Touching the player's vehicle freezes it
// for one second. It drives through the car's vehicle controller.
//
// Speeds are in the controller's unit (3 × m/s), lengths in metres, inputs unitless.

#include <array>
#include <cstdint>

#include "engine/core/vec3.hpp"
#include "engine/physics/collision_groups.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"

namespace engine {
class GameObject;
class NavMeshAgent;
class PhysicsWorld;
class RigidBody;
class Scene;
class VehicleController;
class WaypointContainer;
}  // namespace engine

class AiCarDriver : public engine::Component {
  ENGINE_COMPONENT(AiCarDriver)
 public:
  AiCarDriver();
  AiCarDriver(const AiCarDriver& other);

  // One ray of the fan: its angle (degrees, positive to the car's right) and reach.
  struct Ray {
    float angle;      // degrees about the car's up axis
    float length;     // metres
    float nearValue;  // contribution of a hit at distance 0 (it falls to 0 at `length`)
  };

  engine::VehicleController* carController = nullptr;  // found by AIStart
  engine::RigidBody* rigid = nullptr;                   // found by AIStart
  engine::WaypointContainer* waypointsContainer = nullptr;  // set by the traffic manager
  int currentWaypoint = 0;                              // index of the waypoint being approached
  std::uint32_t obstacleLayers = engine::collision_group::kAll;  // groups the rays can hit
  int wideRayLength = 20;    // metres, the two ±25° rays
  int tightRayLength = 20;   // metres, the two ±7° rays
  int sideRayLength = 3;     // metres, the two ±90° rays
  float newInputSteer = 0;   // steering correction from the rays, -2.5 .. 2.5
  bool raycasting = false;   // a ray counted in the last step
  float resetTime = 0;       // seconds spent slow, for the stuck rule
  float steerInput = 0;      // computed steering, -1 .. 1
  float motorInput = 0;      // computed gas, 0 .. 1
  float brakeInput = 0;      // computed brake, 0 .. 1
  bool limitSpeed = false;   // apply the speed cap
  float maximumSpeed = 100;  // the speed cap
  bool smoothedSteer = true;  // ease the steering
  float maximumSpeedInBrakeZone = 0;  // speed wanted in a brake zone
  bool inBrakeZone = false;  // brake-zone mode
  int lap = 0;               // times the waypoint list was completed
  int totalWaypointPassed = 0;  // waypoints passed
  int nextWaypointPassRadius = 40;  // metres: a waypoint counts as passed within this distance
  bool ignoreWaypointNow = false;   // the rays' correction replaces the route steering
  engine::NavMeshAgent* navigator = nullptr;  // created by AIStart
  engine::GameObject* navigatorObject = nullptr;  // the agent's object, "Navigator"

  // Readies the driver once the car's controller is started.
  void AIStart();
  // Logs when the waypoint container is missing or empty.
  void WaypointChanged();
  // The steps of one physics step, in this order while the controller can be controlled.
  void Navigation();
  void FixedRaycasts();
  void ApplyTorques();
  void Resetting();
  // Releases the body frozen by touching the player.
  void FreezePosReset();

  // The ray fan: wide right, wide left, tight right, tight left, side right, side left.
  static constexpr int kRayCount = 6;
  Ray ray(int index) const;
  // A counting ray's contribution for a hit `distance` metres away.
  static float rayContribution(const Ray& r, float distance);
  // Sets newInputSteer, raycasting and ignoreWaypointNow from the hit distance of each ray
  // (negative: the ray does not count).
  void applyRayHits(const float (&distances)[kRayCount]);
  // Brake and gas for `speed` from steerInput, the route steering and newInputSteer.
  void computePedals(float speed, float pathSteer, bool changingGear);
  // The route steering for a desired velocity in the car's local frame.
  static float pathSteerFor(engine::Vec3 localDesiredVelocity);
  // One step of the stuck rule for `speed` and the forward velocity (m/s); dt in seconds.
  void stuckStep(float speed, float forwardVelocity, float dt);
  bool frozen() const { return m_frozen; }

  void fixedUpdate() override;
  void onTriggerEnter(const engine::Contact& c) override;
  void onCollisionEnter(const engine::Contact& c) override;
  ENGINE_NAMED(AiCarDriver);

 private:
  void placeNavigator();
  void touched(engine::GameObject& other);
  void reachedNode(engine::GameObject& other);
  void writePedals();  // gas and brake to the controller for the current reversing state
  bool reversing() const;
  engine::PhysicsWorld& physics();  // the scene's, looked up once
  // Each ray's direction in the car's frame: the angles are fixed, so their turns are worked out once.
  std::array<engine::Vec3, kRayCount> m_rayDirections;
  const engine::Scene* m_physicsScene = nullptr;  // the scene m_physics belongs to (a clone copies neither)
  engine::PhysicsWorld* m_physics = nullptr;
  float m_pathSteer = 0;  // the route steering of the last step
  float m_gas = 0;        // gas after the speed cap, for writePedals
  bool m_frozen = false;
};
