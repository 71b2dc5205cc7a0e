#include "ambient/drone_behavior.hpp"

#include <cmath>

#include "ambient/steer_math.hpp"
#include "engine/core/math_util.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/game_object.hpp"

using engine::Vec3;

engine::RigidBody* DroneBehavior::body() {
  // A clone copies the pointer: look again when it is not this object's.
  if (!m_body || &m_body->gameObject() != &gameObject()) m_body = gameObject().getComponent<engine::RigidBody>();
  return m_body;
}

Vec3 DroneBehavior::bodyVelocity() {
  engine::RigidBody* rb = body();
  return rb ? rb->velocity() : Vec3{};
}

void DroneBehavior::Flock() {
  CalculateVelocities();
  Vec3 a = _separation * separationWeight + _alignment * alignmentWeight + _cohesion * cohesionWeight +
           _bounds * boundsWeight;
  a = a * speed;
  const Vec3 v = ownVelocity() + a;
  const Vec3 next = Limit({v.x, 0, v.z}, maxSpeed);
  if (swarm && swarmIndex >= 0)
    swarm->setDroneVelocity(swarmIndex, next);
  else if (engine::RigidBody* rb = body())
    rb->setVelocity(next);
}

void DroneBehavior::CalculateVelocities() {
  _separation = _alignment = _cohesion = _bounds = Vec3{};
  if (!drones || !swarm) return;
  // A filed drone measures from where the swarm filed it this step, as the others see it.
  const bool filed = swarm->isFiled(swarmIndex, gameObject());
  const Vec3 p = filed ? swarm->dronePosition(swarmIndex) : transform().position();
  const Vec3 centre = swarm->transform().position();
  // The radii as squared bounds: a squared distance below one is a distance below the radius.
  const float sepBound = m_separationBound.of(desiredSeparation), nearBound = m_neighbourBound.of(neighborRadius);
  SwarmSnapshot::Sums s;
  if (filed && swarm->snapshot().pairsMeasured(sepBound, nearBound)) {
    s = swarm->snapshot().sumsOf(static_cast<std::size_t>(swarmIndex));
    if (DronePlans::Plan plan; swarm->planOf(*this, plan)) {
      takePlan(s, plan, (p - centre).lengthSquared() > 0 && s.outside > 0);
      return;
    }
  } else if (filed) {
    const std::vector<int>* candidates = swarm->candidatesOf(*this);
    s = candidates ? swarm->snapshot().sumAround(p, *candidates, sepBound, nearBound)
                   : swarm->snapshot().sumAround(p, sepBound, nearBound);
  } else {  // not filed by the swarm: ask for the drones around its position
    swarm->neighbours(p, std::max(neighborRadius, desiredSeparation), m_near);
    s = swarm->snapshot().sumAround(p, m_near, sepBound, nearBound);
  }
  // Steer below asks for the position the terms were measured from; the drone does not move before
  // the physics step.
  m_stepPosition = p;
  m_inStep = true;
  m_facingSet = false;
  if (s.separations > 0) _separation = s.separation / static_cast<float>(s.separations);
  if (s.neighbours > 0) {
    _alignment = Limit(s.velocities / static_cast<float>(s.neighbours), maxSteer);
    _cohesion = Steer(s.positions / static_cast<float>(s.neighbours), false);
  }
  // Every stray neighbour adds the swarm centre once, and only when the drone is off it (a length
  // is above zero exactly when its square is: no root needed).
  const int strays = (p - centre).lengthSquared() > 0 ? s.outside : 0;
  if (strays > 0) _bounds = Steer(swarm->centreAddedUp(strays) / static_cast<float>(strays), false);
  m_inStep = false;
  if (m_facingSet) transform().setRotation(engine::lookRotation(m_facing));
}

// The terms and the facing as the steps below would work them out, the position-only part taken
// from the swarm's plan.
void DroneBehavior::takePlan(const SwarmSnapshot::Sums& s, const DronePlans::Plan& plan, bool strays) {
  if (s.separations > 0) _separation = s.separation / static_cast<float>(s.separations);
  if (s.neighbours > 0) {
    _alignment = Limit(s.velocities / static_cast<float>(s.neighbours), maxSteer);
    _cohesion = plan.cohesion;
  }
  if (strays) _bounds = plan.bounds;
  if (plan.faces) transform().setLocalRotation(plan.localRotation);
}

Vec3 DroneBehavior::Steer(Vec3 target, bool /*slowDown*/) {
  const Vec3 p = m_inStep ? m_stepPosition : transform().position();
  const Vec3 desired = target - p;
  const float d = desired.length();
  // Facing a point the drone stands on has no direction: it keeps its rotation.
  if (d <= 0) return {};
  if (m_inStep) {
    m_facing = desired;
    m_facingSet = true;
  } else {
    transform().setRotation(engine::lookRotation(desired));
  }
  // normalize(desired), its length taken once
  const Vec3 unit = d > engine::kNormalizeEpsilon ? desired / d : Vec3{};
  return Limit(unit * maxSpeed - ownVelocity(), maxSteer);
}

Vec3 DroneBehavior::Limit(Vec3 v, float max) {
  const float length = v.length();
  if (!(length > max)) return v;
  return (length > engine::kNormalizeEpsilon ? v / length : Vec3{}) * max;  // normalize(v) * max
}

ENGINE_NAMES(DroneBehavior) {
  ENGINE_FIELD(speed);
  ENGINE_FIELD(maxSpeed);
  ENGINE_FIELD(maxSteer);
  ENGINE_FIELD(separationWeight);
  ENGINE_FIELD(alignmentWeight);
  ENGINE_FIELD(cohesionWeight);
  ENGINE_FIELD(boundsWeight);
  ENGINE_FIELD(neighborRadius);
  ENGINE_FIELD(desiredSeparation);
  ENGINE_FIELD(_separation);
  ENGINE_FIELD(_alignment);
  ENGINE_FIELD(_cohesion);
  ENGINE_FIELD(_bounds);
}
