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

// A drone filed by its swarm reads the swarm's copy of its velocity; one alone reads its body.
Vec3 DroneBehavior::ownVelocity() {
  if (swarm && swarmIndex >= 0) return swarm->droneVelocity(swarmIndex);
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
  const Vec3 p = transform().position();
  const Vec3 centre = swarm->transform().position();
  const bool offCentre = (p - centre).length() > 0;
  Vec3 sepSum, alignSum, cohSum, boundsSum;
  int sepCount = 0, nCount = 0, boundsCount = 0;
  // The radii as squared bounds: a squared distance below one is a distance below the radius.
  const float sepBound = ambient::squaredBound(desiredSeparation), nearBound = ambient::squaredBound(neighborRadius);
  auto add = [&](int i, float d2, bool outside) {
    const Vec3 q = swarm->dronePosition(i);
    if (d2 > 0 && d2 < sepBound) {
      sepSum += engine::normalize(p - q) / std::sqrt(d2);  // the distance, as Vec3::length takes it
      ++sepCount;
    }
    if (d2 > 0 && d2 < nearBound) {
      alignSum += swarm->droneVelocity(i);
      cohSum += q;
      ++nCount;
      if (outside && offCentre) {
        boundsSum += centre;
        ++boundsCount;
      }
    }
  };
  if (const auto* near = swarm->nearOf(*this)) {
    // The swarm measured every pair this step: its neighbours in list order, with their squared distances.
    for (const SwarmBehavior::Near& n : *near) add(n.index, n.distanceSquared, swarm->outsideBox(n.index));
  } else {
    swarm->neighbours(p, std::max(neighborRadius, desiredSeparation), m_near);
    for (int i : m_near) {
      const Vec3 q = swarm->dronePosition(i);
      add(i, (p - q).lengthSquared(), swarm->outsideBox(q));
    }
  }
  if (sepCount > 0) _separation = sepSum / static_cast<float>(sepCount);
  if (nCount > 0) {
    _alignment = Limit(alignSum / static_cast<float>(nCount), maxSteer);
    _cohesion = Steer(cohSum / static_cast<float>(nCount), false);
  }
  if (boundsCount > 0) _bounds = Steer(boundsSum / static_cast<float>(boundsCount), false);
}

Vec3 DroneBehavior::Steer(Vec3 target, bool /*slowDown*/) {
  const Vec3 p = transform().position();
  Vec3 desired = target - p;
  const float d = desired.length();
  // Facing a point the drone stands on has no direction: it keeps its rotation.
  if (d > 0) transform().setRotation(engine::lookRotation(desired));
  if (d <= 0) return {};
  desired = engine::normalize(desired) * maxSpeed;
  return Limit(desired - ownVelocity(), maxSteer);
}

Vec3 DroneBehavior::Limit(Vec3 v, float max) { return v.length() > max ? engine::normalize(v) * max : v; }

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
