/*
 * Registers one shared list of names for whichever concrete leader or member type is passed in, so
 * that a type's ENGINE_NAMES body can be a single call, as AiAgent's is.
 */
#pragma once
// The names both crowd leaders and both crowd members show to the console.

#include "engine/scene/name_table.hpp"

template <typename Leader>
void bindCrowdLeaderNames(engine::NameBinder<Leader>& bind) {
  ENGINE_FIELD(bound);
  ENGINE_FIELD(speed);
  ENGINE_FIELD(Flocks);
  ENGINE_FIELD(FlockCount);
  ENGINE_FIELD(initialPosition);
  ENGINE_FIELD(nextMovementPoint);
  ENGINE_OP(CalculateNextMovementPoint);
}

template <typename Member>
void bindCrowdMemberNames(engine::NameBinder<Member>& bind) {
  ENGINE_FIELD(minSpeed);
  ENGINE_FIELD(turnSpeed);
  ENGINE_FIELD(randomFreq);
  ENGINE_FIELD(randomForce);
  ENGINE_FIELD(toLeaderForce);
  ENGINE_FIELD(toLeaderRange);
  ENGINE_FIELD(avoidanceRadius);
  ENGINE_FIELD(avoidanceForce);
  ENGINE_FIELD(cohesionVelocity);
  ENGINE_FIELD(cohesionRadius);
  ENGINE_FIELD(velocity);
  ENGINE_FIELD(randomPush);
  ENGINE_FIELD(leaderPush);
  ENGINE_FIELD(avoidPush);
  ENGINE_FIELD(centerPush);
  // The concrete type has to declare leader itself: CrowdMember offers only currentLeader.
  ENGINE_FIELD(leader);
}
