/*
 * Drives a traffic car by filling in the steering, gas and brake inputs of its VehicleController
 * on each fixed step. Steering blends two sources: the sideways part of the navigator's desired
 * velocity, and a push away from obstacles felt by a fan of six rays. AIStart must run first,
 * since it finds the controller and body and builds the navigator. Each step then goes from
 * Navigation through FixedRaycasts and ApplyTorques to Resetting, which backs a stuck car up.
 * Contacts take a separate path: touching the player freezes the car for a second, and reaching
 * the right node hands it to AiManager.
 */
#include "traffic/ai_car_driver.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/math_util.hpp"
#include "engine/navigation/nav_mesh_agent.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/services/services.hpp"
#include "engine/vehicles/vehicle_controller.hpp"
#include "engine/vehicles/waypoint_container.hpp"
#include "traffic/ai_manager.hpp"
#include "traffic/node_point.hpp"

using engine::clamp;
using engine::lerp;
using engine::Vec3;

namespace {
constexpr float kFastSpeed = 25;    // at and above: the brake follows the steering, reversing ends
constexpr float kMovingSpeed = 10;  // at and above: the gas follows the steering
constexpr float kSlowSpeed = 15;    // at and below (and barely rolling forward) the stuck clock runs
constexpr float kReverseAfter = 4;  // seconds of slowness before backing up
constexpr float kReverseUntil = 6;  // seconds of slowness when backing up ends

// The object at the top of `o`'s hierarchy.
const engine::GameObject& rootOf(const engine::GameObject& o) {
  const engine::Transform* t = &o.transform();
  while (t->parent()) t = t->parent();
  return t->gameObject();
}

// `o` or one of its ancestors is tagged `tag`.
bool taggedUp(const engine::GameObject& o, const std::string& tag) {
  for (const engine::Transform* t = &o.transform(); t; t = t->parent())
    if (t->gameObject().compareTag(tag)) return true;
  return false;
}
}  // namespace

AiCarDriver::AiCarDriver() {
  // The ray angles are constant, so their directions are worked out once here; the lengths can
  // change and are read again on each step.
  setHooks(kFixedUpdate);
  for (int i = 0; i < kRayCount; ++i)
    m_rayDirections[static_cast<std::size_t>(i)] = engine::Quat::angleAxis(ray(i).angle, Vec3::up()) * Vec3::forward();
}

// Copies settings and route position only. Controller, body and navigator are not carried over, so
// a copy needs its own AIStart and never steers through the original's objects.
AiCarDriver::AiCarDriver(const AiCarDriver& other) : AiCarDriver() {
  waypointsContainer = other.waypointsContainer;
  currentWaypoint = other.currentWaypoint;
  obstacleLayers = other.obstacleLayers;
  wideRayLength = other.wideRayLength;
  tightRayLength = other.tightRayLength;
  sideRayLength = other.sideRayLength;
  limitSpeed = other.limitSpeed;
  maximumSpeed = other.maximumSpeed;
  smoothedSteer = other.smoothedSteer;
  maximumSpeedInBrakeZone = other.maximumSpeedInBrakeZone;
  inBrakeZone = other.inBrakeZone;
  nextWaypointPassRadius = other.nextWaypointPassRadius;
}

void AiCarDriver::AIStart() {
  carController = gameObject().getComponent<engine::VehicleController>();
  if (carController) {
    carController->AIController = true;
    carController->canEngineStall = false;
    carController->autoReverse = true;
  }
  rigid = gameObject().getComponent<engine::RigidBody>();
  // A repeated AIStart keeps the existing navigator instead of adding a second child.
  if (!navigatorObject) {
    navigatorObject = &scene().createObject("Navigator", &gameObject());
    navigatorObject->transform().setLocalPosition({});
    navigator = &navigatorObject->addComponent<engine::NavMeshAgent>();
    navigator->radius = 1;
    navigator->speed = 1;
    navigator->height = 1;
    navigator->avoidancePriority = 99;
    // The car feels its own way round obstacles with its ray fan: the navigator only shows the route.
    navigator->avoidsObstacles = false;
    navigator->refresh();
  }
  WaypointChanged();
}

// Only logs. A car without a route still steers and drives, because Navigation sets steering and
// pedals before it looks at the waypoints.
void AiCarDriver::WaypointChanged() {
  if (!waypointsContainer) engine().log().line("Waypoints Container Couldn't Found!");
  else if (waypointsContainer->waypoints.empty()) engine().log().line("Waypoints Container Doesn't Have Any Waypoints!");
}

bool AiCarDriver::reversing() const { return carController && carController->reversing; }

// Holds the navigator on the car's centre line at the front axle: a wheel at (-0.8, 0.3, 1.4) puts
// it at (0, 0.3, 1.4).
void AiCarDriver::placeNavigator() {
  if (!navigatorObject || !carController || !carController->FrontLeftWheelCollider) return;
  const Vec3 wheel = carController->FrontLeftWheelCollider->localPosition();
  navigatorObject->transform().setLocalPosition({0, wheel.y, wheel.z});
}

void AiCarDriver::fixedUpdate() {
  // Done before the control check, so the navigator keeps its place even while the car may not
  // drive.
  placeNavigator();
  if (!carController || !carController->canControl) return;
  Navigation();
  FixedRaycasts();
  ApplyTorques();
  Resetting();
}

// Full lock comes at a sideways part of two thirds; 0.4 gives 0.6.
float AiCarDriver::pathSteerFor(Vec3 localDesiredVelocity) { return clamp(1.5f * localDesiredVelocity.x, -1, 1); }

// Reads steerInput, so the steering of this step must be set before the call.
void AiCarDriver::computePedals(float speed, float pathSteer, bool changingGear) {
  if (inBrakeZone) {
    // With a zone speed of 25, driving at 30 brakes by 0.2, and driving at 10 gives 0.6 gas.
    brakeInput = lerp(0, 1, (speed - maximumSpeedInBrakeZone) / maximumSpeedInBrakeZone);
    motorInput = changingGear ? 0 : lerp(1, 0, speed / maximumSpeedInBrakeZone);
    return;
  }
  brakeInput = speed >= kFastSpeed ? lerp(0, 0.25f, std::fabs(steerInput)) : 0;
  if (changingGear) motorInput = 0;
  else if (speed >= kMovingSpeed) motorInput = clamp(1 - std::fabs(pathSteer), 0.5f, 1) - 0.5f * std::fabs(newInputSteer);
  else motorInput = 1;
}

void AiCarDriver::Navigation() {
  const engine::Transform& car = transform();
  const Vec3 desired = navigator ? navigator->desiredVelocity() : Vec3{};
  m_pathSteer = pathSteerFor(car.inverseTransformDirection(desired));
  // Backing up swings the nose the other way, so both parts change sign. newInputSteer and
  // ignoreWaypointNow come from the previous step, as the rays are cast after this.
  if (reversing()) steerInput = clamp(-m_pathSteer - newInputSteer, -1, 1);
  else steerInput = ignoreWaypointNow ? clamp(newInputSteer, -1, 1) : clamp(m_pathSteer + newInputSteer, -1, 1);
  computePedals(carController->speed, m_pathSteer, carController->changingGear);

  if (!waypointsContainer || waypointsContainer->waypoints.empty()) return;
  const int count = static_cast<int>(waypointsContainer->waypoints.size());
  if (currentWaypoint < 0 || currentWaypoint >= count) currentWaypoint = 0;  // fewer waypoints than cars
  Vec3 target = waypointsContainer->waypoints[static_cast<std::size_t>(currentWaypoint)];
  // Levelled to the car's height, so a waypoint above or below the road can still be passed.
  target.y = car.position().y;
  const Vec3 rel = car.inverseTransformPoint(target);
  if (rel.length() < static_cast<float>(nextWaypointPassRadius)) {
    ++currentWaypoint;
    ++totalWaypointPassed;
    // With four waypoints, passing index 3 goes back to 0 and counts a lap.
    if (currentWaypoint >= count) {
      currentWaypoint = 0;
      ++lap;
    }
  }
}

// The sign of nearValue steers away from the ray's side, and the tight front rays push twice as
// hard as the wide ones.
AiCarDriver::Ray AiCarDriver::ray(int index) const {
  const auto wide = static_cast<float>(wideRayLength), tight = static_cast<float>(tightRayLength),
             side = static_cast<float>(sideRayLength);
  switch (index) {
    case 0: return {25, wide, -0.5f};
    case 1: return {-25, wide, 0.5f};
    case 2: return {7, tight, -1};
    case 3: return {-7, tight, 1};
    case 4: return {90, side, -1};
    default: return {-90, side, 1};
  }
}

// Fades from nearValue at the car to nothing at the ray's end: a value of -1 on a 20 long ray hit
// at 5 gives -0.75. A zero length switches the ray off and avoids dividing by zero.
float AiCarDriver::rayContribution(const Ray& r, float distance) {
  return r.length > 0 ? lerp(r.nearValue, 0, distance / r.length) : 0;
}

// A negative distance means no hit. Equal hits on both sides cancel out, so raycasting can be true
// with a steer of 0. A sum beyond 0.5 either way makes the next Navigation drop the path while
// going forward.
void AiCarDriver::applyRayHits(const float (&distances)[kRayCount]) {
  float sum = 0;
  bool any = false;
  for (int i = 0; i < kRayCount; ++i) {
    if (distances[i] < 0) continue;
    any = true;
    sum += rayContribution(ray(i), distances[i]);
  }
  raycasting = any;
  newInputSteer = any ? sum : 0;
  ignoreWaypointNow = any && std::fabs(newInputSteer) > 0.5f;
}

engine::PhysicsWorld& AiCarDriver::physics() {
  if (m_physicsScene != &scene()) {  // a scene keeps its physics for life
    m_physicsScene = &scene();
    m_physics = &scene().extension<engine::PhysicsWorld>();
  }
  return *m_physics;
}

void AiCarDriver::FixedRaycasts() {
  const engine::Transform& car = transform();
  Vec3 origin = car.parent() ? car.parent()->inverseTransformPoint(car.position()) : car.position();
  if (carController && carController->FrontLeftWheelCollider) origin.y = carController->FrontLeftWheelCollider->position().y;
  const engine::Quat rotation = car.rotation();
  engine::FanRay fan[kRayCount];
  for (int i = 0; i < kRayCount; ++i) {
    fan[i].direction = rotation * m_rayDirections[static_cast<std::size_t>(i)];
    fan[i].maxDistance = ray(i).length;
  }
  // The car's own body is looked through: the fan starts inside it.
  physics().raycastFan(origin, fan, obstacleLayers, true, rigid);
  float distances[kRayCount];
  for (int i = 0; i < kRayCount; ++i) {
    const engine::RaycastHit& hit = fan[i].result;
    // Triggers do not count, so the car does not swerve for zones and nodes.
    const bool counts = fan[i].hit && !hit.trigger && hit.object && &rootOf(*hit.object) != &gameObject();
    distances[i] = counts ? hit.distance : -1;
  }
  applyRayHits(distances);
}

void AiCarDriver::ApplyTorques() {
  const float speed = carController->speed;
  float gas = motorInput;
  // Full gas up to 90 % of maximumSpeed, then a fade to none: with a maximum of 50 the factor is 1
  // at 45, 0.5 at 47.5 and 0 at 50.
  if (limitSpeed) gas *= clamp(lerp(10, 0, speed / maximumSpeed), 0, 1);
  // Kept so that stuckStep can write the pedals again in the same step.
  m_gas = gas;
  const float dt = static_cast<float>(engine().time().fixedDeltaTime());
  // Smoothing closes 30 % of the remaining gap per step when the step is 0.02 s.
  carController->steerInput = smoothedSteer ? lerp(carController->steerInput, steerInput, 15 * dt) : steerInput;
  writePedals();
}

// In reverse the motor demand goes to the brake pedal and the gas is released; the normal brake
// demand and the speed limit are then left out.
void AiCarDriver::writePedals() {
  carController->gasInput = reversing() ? 0 : m_gas;
  carController->brakeInput = reversing() ? motorInput : brakeInput;
}

// The clock stops but keeps its value when the car is no longer slow, so separate slow spells add
// up until 25 is reached. A car that stays slow starts reversing at 4 s and ends at 6 s, about 2 s
// of backing up. The ending test comes second so that it wins when both hold.
void AiCarDriver::stuckStep(float speed, float forwardVelocity, float dt) {
  const bool was = carController->reversing;
  if (speed <= kSlowSpeed && forwardVelocity < 1) resetTime += dt;
  if (resetTime >= kReverseAfter) carController->reversing = true;
  if (resetTime >= kReverseUntil || speed >= kFastSpeed) {
    carController->reversing = false;
    resetTime = 0;
  }
  // The pedals follow the new state at once: the controller's own reverse switch reads them at a
  // standstill and would otherwise undo the change (gas held, brake off: forward again).
  if (carController->reversing != was) writePedals();
}

void AiCarDriver::Resetting() {
  // Without a body the forward speed counts as 0, and low speed alone runs the clock.
  const float forward = rigid ? transform().inverseTransformDirection(rigid->velocity()).z : 0;
  stuckStep(carController->speed, forward, static_cast<float>(engine().time().fixedDeltaTime()));
}

void AiCarDriver::FreezePosReset() {
  if (rigid) rigid->setKinematic(false);
  m_frozen = false;
}

void AiCarDriver::touched(engine::GameObject& other) {
  if (taggedUp(other, "Player")) {
    // Further touches during the freeze are ignored, so they neither prolong it nor queue a second
    // release.
    if (m_frozen || !rigid) return;
    rigid->setKinematic(true);
    m_frozen = true;
    invoke("FreezePosReset", 1.0, [this] { FreezePosReset(); });
    return;
  }
  reachedNode(other);
}

void AiCarDriver::reachedNode(engine::GameObject& other) {
  if (!other.compareTag("point")) return;
  AiManager* manager = AiManager::instance;
  const NodePoint* node = other.getComponent<NodePoint>();
  // Only the node that the manager's current NodePath names as next counts; other points are
  // driven through without effect.
  if (manager && node && manager->NodePath && node == manager->NodePath->nextPoint) manager->ResPosition(gameObject());
}

void AiCarDriver::onTriggerEnter(const engine::Contact& c) {
  if (c.other) touched(*c.other);
}

// Solid contacts matter only for the player; nodes are reached through triggers alone.
void AiCarDriver::onCollisionEnter(const engine::Contact& c) {
  if (c.other && taggedUp(*c.other, "Player")) touched(*c.other);
}

ENGINE_NAMES(AiCarDriver) {
  ENGINE_FIELD(carController);
  ENGINE_FIELD(rigid);
  ENGINE_FIELD(waypointsContainer);
  ENGINE_FIELD(currentWaypoint);
  bind.computed("obstacleLayers", [](AiCarDriver& self) { return engine::toText(static_cast<double>(self.obstacleLayers)); });
  ENGINE_FIELD(wideRayLength);
  ENGINE_FIELD(tightRayLength);
  ENGINE_FIELD(sideRayLength);
  ENGINE_FIELD(newInputSteer);
  ENGINE_FIELD(raycasting);
  ENGINE_FIELD(resetTime);
  ENGINE_FIELD(steerInput);
  ENGINE_FIELD(motorInput);
  ENGINE_FIELD(brakeInput);
  ENGINE_FIELD(limitSpeed);
  ENGINE_FIELD(maximumSpeed);
  ENGINE_FIELD(smoothedSteer);
  ENGINE_FIELD(maximumSpeedInBrakeZone);
  ENGINE_FIELD(inBrakeZone);
  ENGINE_FIELD(lap);
  ENGINE_FIELD(totalWaypointPassed);
  ENGINE_FIELD(nextWaypointPassRadius);
  ENGINE_FIELD(ignoreWaypointNow);
  ENGINE_FIELD(navigator);
  ENGINE_FIELD(navigatorObject);
  ENGINE_OP(FreezePosReset);
}
