/*
 * Moves the leader between random points around its starting position, picking a new one whenever
 * wanderStep returns true.
 */
#include "ambient/crowd_leader.hpp"

#include "ambient/wander.hpp"
#include "engine/core/time.hpp"
#include "engine/scene/transform.hpp"
#include "engine/services/services.hpp"

void CrowdLeader::start() {
  FlockCount = static_cast<int>(Flocks.size());
  initialPosition = transform().position();
  // Comes after initialPosition is set, because the point is picked around it.
  CalculateNextMovementPoint();
}

void CrowdLeader::fixedUpdate() {
  if (ambient::wanderStep(transform(), nextMovementPoint, speed, static_cast<float>(engine().time().fixedDeltaTime())))
    CalculateNextMovementPoint();
}

void CrowdLeader::CalculateNextMovementPoint() {
  nextMovementPoint = ambient::nextWanderPoint(engine().random(), initialPosition, bound);
}
