#include "mission/autopilot.hpp"

#include <algorithm>
#include <cmath>
#include <utility>
#include <limits>

#include "engine/core/math_util.hpp"
#include "engine/services/services.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/vehicles/vehicle_controller.hpp"

namespace {
constexpr float kSpeedUnit = engine::VehicleController::kSpeedUnit;
constexpr float kCurveHalf = 6;        // metres either side over which a curve's turn is measured
constexpr float kCurveHorizon = 90;    // metres ahead the speed plan looks for curves
constexpr float kCurveSampleStep = 2;  // metres between the curve samples
constexpr float kCurveMin = 0.05f;     // radians: a smaller turn is no curve to slow for
constexpr float kStraightCosine = 0.99904f;  // cos(0.0438): turns clearly under kCurveMin, skipped unmeasured
constexpr float kStopMargin = 0.5f;    // metres before a zone's centre where the plan reaches 0
constexpr float kCreepUntil = 2;       // metres before the centre where creeping ends
constexpr float kZoneApproach = 40;    // metres from a zone's centre where it steers along the zone
constexpr float kProgressBack = 5;     // metres the progress search looks behind
constexpr float kProgressAhead = 40;   // metres the progress search looks ahead
constexpr float kLost = 15;            // metres off the tracked place at which the bus is looked for anew
constexpr float kStopSearchBack = 20;  // metres behind the bus a stop may still be found on the route
constexpr float kOvershoot = 2;        // metres past a zone's centre from which it backs up
constexpr float kBackedUp = 0.3f;      // metres past the centre where backing up ends

engine::Vec3 flat(engine::Vec3 v) { return {v.x, 0, v.z}; }

engine::Vec3 headingDirection(float degrees) {
  return engine::Quat::angleAxis(degrees, engine::Vec3::up()) * engine::Vec3::forward();
}
}  // namespace

void Autopilot::setOn(bool on) {
  if (m_on == on) return;
  m_on = on;
  m_tracking = false;
  m_hasStop = false;
  if (!on) {
    releaseKeys();
    setPhase("off");
  } else {
    setPhase("waiting");
  }
}

// The scene may be going away: only the keys are touched, not the view.
void Autopilot::onDisable() { releaseKeys(); }

void Autopilot::releaseKeys() {
  engine::Input& in = engine().input();
  const std::pair<const char*, bool> held[] = {
      {"up", m_held.gas}, {"down", m_held.brake}, {"left", m_held.left}, {"right", m_held.right}};
  for (const auto& [key, mine] : held)
    if (mine) in.setKey(key, false);  // keys a player holds stay held
  m_held = {};
  m_steer = 0;
}

bool Autopilot::tap(const std::string& name) {
  if (name.empty()) return false;
  for (engine::Button* b : scene().findComponents<engine::Button>()) {
    if (!b->usable() || scene().isTemplate(b->gameObject())) continue;
    bool match = b->gameObject().name() == name || b->describeBindings() == name;
    for (const engine::Binding& binding : b->onClick) match = match || binding.describe() == name;
    if (!match) continue;
    b->tap();
    m_lastTap = m_steps;
    return true;
  }
  return false;
}

void Autopilot::update() {
  if (!m_on || !view || !view->bus()) return;
  if (view->levelComplete() || view->levelFailed()) return;
  // The tutorial pauses the game, so it is closed here rather than in a physics step; one tap per
  // step of game time at most, so a tap has had its effect before the next.
  if (view->tutorialShowing()) {
    setPhase("tutorial");
    if (m_lastTap != m_steps) tap(view->buttons().tutorialClose);
    return;
  }
  if (m_steps - m_lastTap >= tapGapSteps) cabinReady();
}

// The buttons' names are asked for only when one is tapped: a ready cabin, asked every frame,
// taps nothing.
bool Autopilot::cabinReady() {
  engine::VehicleController* bus = view->bus();
  if (!view->engineRunning()) {
    setPhase("engine");
    const bool starting = bus && bus->engineStarting();
    if (!starting && m_steps - m_lastEngineTap >= engineWaitSteps && tap(view->buttons().engine))
      m_lastEngineTap = m_steps;
    return false;
  }
  if (!view->beltFastened()) {
    setPhase("belt");
    tap(view->buttons().belt);
    return false;
  }
  if (view->handBrakeOn()) {
    setPhase("handbrake");
    tap(view->buttons().handBrake);
    return false;
  }
  return true;
}

void Autopilot::fixedUpdate() {
  if (!m_on) return;
  ++m_steps;
  if (!view || !view->bus()) {
    setPhase("waiting");
    hold({});
    return;
  }
  if (view->levelComplete() || view->levelFailed()) {
    setPhase(view->levelComplete() ? "complete" : "failed");
    hold({});
    return;
  }
  if (view->tutorialShowing() || !view->engineRunning() || !view->beltFastened() || view->handBrakeOn()) {
    hold({});  // update() taps what is missing
    return;
  }
  if (view->deliveryRunning()) {
    setPhase("delivery");
    hold({});
    return;
  }
  hold(drive(view->nextTarget()));
}

// --- Where the bus is on its route ---

Autopilot::BusFrame Autopilot::busFrame() const {
  const engine::VehicleController& c = *view->bus();
  const engine::Transform& t = c.transform();
  BusFrame f;
  f.forward = engine::normalize(flat(t.rotation() * engine::Vec3::forward()));
  f.right = engine::normalize(flat(t.rotation() * engine::Vec3::right()));
  float front = 0, back = 0, rearSum = 0;
  int rearCount = 0;
  bool any = false;
  for (const engine::VehicleWheel& w : c.wheels) {
    front = any ? std::max(front, w.position.z) : w.position.z;
    back = any ? std::min(back, w.position.z) : w.position.z;
    any = true;
    if (!w.steer) {
      rearSum += w.position.z;
      ++rearCount;
    }
  }
  const float rear = rearCount ? rearSum / static_cast<float>(rearCount) : back;
  float frontAxle = front;
  for (const engine::VehicleWheel& w : c.wheels)
    if (w.steer) frontAxle = w.position.z;
  f.wheelbase = std::max(frontAxle - rear, 1.0f);
  const engine::Vec3 origin = flat(t.position());
  f.centre = origin + f.forward * ((front + back) / 2);
  f.rear = origin + f.forward * rear;
  return f;
}

void Autopilot::refreshRoute() {
  view->fillRoute(m_routePoints);
  const std::vector<engine::Vec3>& points = m_routePoints;
  const bool same = points.size() == m_routeSize && !points.empty() &&
                    engine::approxEqual(points.front(), m_routeFirst) && engine::approxEqual(points.back(), m_routeLast);
  if (same) return;
  m_route = AutopilotRoute(points, turningRadius());
  m_routeSize = points.size();
  m_routeFirst = points.empty() ? engine::Vec3{} : points.front();
  m_routeLast = points.empty() ? engine::Vec3{} : points.back();
  m_tracking = false;
  m_hasStop = false;
}

float Autopilot::turningRadius() const {
  // The tightest circle the bus drives at corner speed, with a margin for the tyres' slip.
  const engine::VehicleController& c = *view->bus();
  const BusFrame bus = busFrame();
  const float lock = engine::lerp(c.handling.lowSpeedSteerAngle, c.highspeedsteerAngle,
                                  cornerSpeed / std::max(c.handling.highSpeedRef, 1.0f));
  return cornerMargin * bus.wheelbase / std::tan(std::max(lock, 5.0f) * engine::kDegToRad);
}

void Autopilot::trackProgress(const BusFrame& bus) {
  // Searched near the last place only, so a route that passes the same crossing twice is followed
  // in order.
  if (m_tracking) m_progress = m_route.project(bus.centre, m_progress - kProgressBack, m_progress + kProgressAhead);
  // Far from where it was (the bus was put back at a checkpoint): find it on the whole route.
  if (!m_tracking || m_route.offset(bus.centre, m_progress) > kLost) m_progress = m_route.project(bus.centre, 0, m_route.length());
  m_tracking = true;
}

// --- Speed plan ---

float Autopilot::plannedSpeed(float stopDistance) const {
  const float decel2 = 2 * brakeDecel;
  float plan = cruiseSpeed;
  // From the curve the bus is in to the ones ahead, each sample's points found on from the last's.
  AutopilotRoute::Walk walk = m_route.walkFrom(m_progress - 2 * kCurveHalf);
  const float slowest = cornerSpeed / kSpeedUnit;  // m/s: no corner asks for less
  for (float x = -kCurveHalf; x <= kCurveHorizon; x += kCurveSampleStep) {
    const float s = m_progress + x;
    if (s < 0) continue;
    if (s > m_route.length()) break;
    // Slow enough to be at the corner's speed when its measuring chord begins.
    const float before = std::max(x - kCurveHalf, 0.0f);
    // Even the sharpest corner from here on cannot lower the plan: the same sum with the slowest
    // corner speed is never more than any corner's (rounding keeps order), and it only grows.
    if (std::sqrt(slowest * slowest + decel2 * before) * kSpeedUnit >= plan) break;
    const float turn = m_route.turnAround(s, kCurveHalf, walk, kStraightCosine) * engine::kDegToRad;
    if (turn < kCurveMin) continue;
    const float radius = kCurveHalf / turn;  // two chords of an arc meet at the arc's angle over one chord
    const float corner = std::max(slowest, std::sqrt(lateralAccel * radius));
    plan = std::min(plan, std::sqrt(corner * corner + decel2 * before) * kSpeedUnit);
  }
  if (stopDistance < std::numeric_limits<float>::infinity()) {
    const float d = stopDistance - kStopMargin;
    float stop = d > 0 ? std::sqrt(decel2 * d) * kSpeedUnit : 0;
    if (stopDistance > kCreepUntil) stop = std::max(stop, creepSpeed);
    plan = std::min(plan, stop);
  }
  return plan;
}

// --- Steering ---

float Autopilot::steerTarget(const BusFrame& bus, engine::Vec3 aim) const {
  // Pure pursuit: the arc from the rear axle through the aim point, as a share of the lock the
  // controller allows at this speed.
  const engine::VehicleController& c = *view->bus();
  const engine::Vec3 to = flat(aim) - bus.rear;
  const float reach = std::max(to.length(), 0.5f);
  const float sinAlpha = to.dot(bus.right) / reach;
  const float forwardness = to.dot(bus.forward);
  float angle = std::atan2(2 * bus.wheelbase * sinAlpha, reach) * engine::kRadToDeg;
  if (forwardness < 0) angle = sinAlpha >= 0 ? 90.0f : -90.0f;  // aim behind: full lock towards it
  const float lock = engine::lerp(c.handling.lowSpeedSteerAngle, c.highspeedsteerAngle,
                                  c.speed / std::max(c.handling.highSpeedRef, 1.0f));
  return engine::clamp(angle / std::max(lock, 1.0f), -1, 1);
}

bool Autopilot::steerKey(float target, bool& left, bool& right) {
  // The controller turns its steering towards the key's direction (or back to the middle with no
  // key) at a fixed rate: pick the key whose next value lands nearest the target.
  const float rate = view->bus()->handling.steerSpeed * engine().time().fixedDeltaTime();
  const float none = engine::moveTowards(m_steer, 0, rate);
  const float toRight = engine::moveTowards(m_steer, 1, rate);
  const float toLeft = engine::moveTowards(m_steer, -1, rate);
  float best = none;
  left = right = false;
  if (std::fabs(toRight - target) < std::fabs(best - target)) {
    best = toRight;
    right = true;
  }
  if (std::fabs(toLeft - target) < std::fabs(best - target)) {
    best = toLeft;
    right = false;
    left = true;
  }
  return left || right;
}

// --- One step of driving ---

Autopilot::Keys Autopilot::drive(const AutopilotTarget& target) {
  refreshRoute();
  Keys keys;
  if (m_route.empty()) {
    setPhase("waiting");
    return keys;
  }
  const engine::VehicleController& c = *view->bus();
  const BusFrame bus = busFrame();
  trackProgress(bus);
  const float speedMps = c.speed / kSpeedUnit;
  const float lookAhead = lookAheadBase + lookAheadPerSpeed * speedMps;
  const float rearArc = m_progress - (bus.centre - bus.rear).length();

  // Where the stop is: found once per target on the route, ahead of the bus.
  if (target.exists && (!m_hasStop || !engine::approxEqual(target.point, m_stopPoint))) {
    m_stopPoint = target.point;
    m_stopArc = m_route.project(target.point, m_progress - kStopSearchBack, m_route.length());
    m_hasStop = true;
  }
  float stopDistance = std::numeric_limits<float>::infinity();
  engine::Vec3 aim = m_route.pointAt(rearArc + lookAhead);
  if (!target.exists) {
    stopDistance = m_route.length() - m_progress;  // nothing left: come to rest at the route's end
  } else if (target.isStop) {
    stopDistance = m_stopArc - m_progress;
    // Near the zone, line up with the zone itself: a bay may sit beside the route's line.
    engine::Vec3 axis = headingDirection(target.heading);
    if (axis.dot(m_route.directionAt(m_stopArc)) < 0) axis = axis * -1.0f;
    const float along = (bus.centre - flat(target.point)).dot(axis);
    if ((bus.centre - flat(target.point)).length() < kZoneApproach && along < target.length / 2) {
      stopDistance = -along;
      aim = flat(target.point) + axis * (along + lookAhead + (bus.centre - bus.rear).length());
    }
  }
  // Past the zone's centre (a stop that came too quickly): back up into it, wheels straight.
  if (!target.isStop) m_backingUp = false;
  else if (stopDistance < -kOvershoot) m_backingUp = true;
  else if (stopDistance > -kBackedUp) m_backingUp = false;
  if (m_backingUp) {
    setPhase("reversing");
    steerKey(0, keys.left, keys.right);
    if (c.forwardSpeed() > 0.2f) pressBrake(keys);
    else keys.brake = c.speed < creepSpeed;  // at a standstill the brake pedal drives backwards
    return keys;
  }
  setPhase(stopDistance < 30 ? "stopping" : "driving");
  steerKey(steerTarget(bus, aim), keys.left, keys.right);

  const float plan = plannedSpeed(stopDistance);
  const float speed = c.speed;
  const bool wantRest = plan <= 0 || (stopDistance <= kCreepUntil && speed < releaseSpeed);
  if (wantRest && speed < releaseSpeed) return keys;  // the parking hold takes it from here
  if (speed > plan + speedBand) pressBrake(keys);
  else if (speed < plan - speedBand) keys.gas = true;  // also selects the forward gear at a standstill
  return keys;
}

void Autopilot::pressBrake(Keys& keys) const {
  // The key that pushes against the roll: rolling forward the down key brakes (or, in reverse at a
  // crawl, drives backwards against it); rolling backwards the up key does the same the other way.
  if (view->bus()->forwardSpeed() >= 0) keys.brake = true;
  else keys.gas = true;
}

void Autopilot::hold(const Keys& keys) {
  engine::Input& in = engine().input();
  auto set = [&in](const char* key, bool now, bool before) {
    if (now != before) in.setKey(key, now);
    else if (now && !in.key(key)) in.setKey(key, true);  // a panel released every key: press again
  };
  set("up", keys.gas, m_held.gas);
  set("down", keys.brake, m_held.brake);
  set("left", keys.left, m_held.left);
  set("right", keys.right, m_held.right);
  m_held = keys;
  // Follow the controller's steering as it moves towards what the keys ask.
  const engine::VehicleController* bus = view ? view->bus() : nullptr;
  const float rate = bus ? bus->handling.steerSpeed * engine().time().fixedDeltaTime() : 1.0f;
  m_steer = engine::moveTowards(m_steer, (keys.right ? 1.0f : 0.0f) - (keys.left ? 1.0f : 0.0f), rate);
}

ENGINE_NAMES(Autopilot) {
  ENGINE_FIELD(cruiseSpeed);
  ENGINE_FIELD(cornerSpeed);
  ENGINE_FIELD(lateralAccel);
  ENGINE_FIELD(brakeDecel);
  ENGINE_FIELD(lookAheadBase);
  ENGINE_FIELD(lookAheadPerSpeed);
  ENGINE_FIELD(creepSpeed);
  bind.computed("on", [](Autopilot& self) { return std::string(self.m_on ? "true" : "false"); });
  bind.computed("phase", [](Autopilot& self) { return self.m_phase; });
  ENGINE_OP(setOn);
}
