/*
 * Flies the object towards a stored target, one step a frame, and draws the next target when a
 * step reports arrival.
 */
#include "ambient/target_move.hpp"

#include "ambient/wander.hpp"
#include "engine/scene/transform.hpp"
#include "engine/services/services.hpp"

void TargetMove::start() {
  // Must be stored before the first draw, which reads it; later draws keep using this start
  // position.
  initialPosition = transform().position();
  CalculateNextMovementPoint();
}

void TargetMove::update() {
  if (ambient::wanderStep(transform(), nextMovementPoint, Speed, engine().time().deltaTime())) CalculateNextMovementPoint();
}

void TargetMove::CalculateNextMovementPoint() {
  nextMovementPoint = ambient::nextWanderPoint(engine().random(), initialPosition, Bound);
}

ENGINE_NAMES(TargetMove) {
  ENGINE_FIELD(Bound);
  ENGINE_FIELD(Speed);
  ENGINE_FIELD(initialPosition);
  ENGINE_FIELD(nextMovementPoint);
  ENGINE_OP(CalculateNextMovementPoint);
}
