#include "ambient/flock_controller.hpp"

#include "ambient/flock.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/services/services.hpp"

void FlockController::start() {
  if (!memberTemplate) return;
  for (int i = 0; i < flockSize; ++i) {
    engine::GameObject& copy = scene().instantiate(*memberTemplate, transform().position(), transform().rotation());
    auto* member = copy.getComponent<Flock>();
    if (!member) continue;  // a template without a member makes no member
    copy.transform().setParent(&transform(), true);
    member->Controller = this;
    copy.transform().setPosition(transform().position() + engine().random().insideUnitSphere() * centerWeight);
    FlockList.push_back(member);
  }
}

void FlockController::fixedUpdate() {
  engine::Vec3 positions, velocities;
  for (Flock* m : FlockList) {
    positions += m->transform().position();
    if (m->Rigid) velocities += m->Rigid->velocity();
  }
  // The configured size divides, not the list length.
  FlockCenter = positions / static_cast<float>(flockSize);
  FlockVelocity = velocities / static_cast<float>(flockSize);
}

ENGINE_NAMES(FlockController) {
  ENGINE_FIELD(minVelocity);
  ENGINE_FIELD(maxVelocity);
  ENGINE_FIELD(flockSize);
  ENGINE_FIELD(centerWeight);
  ENGINE_FIELD(velocityWeight);
  ENGINE_FIELD(separationWeight);
  ENGINE_FIELD(followWeight);
  ENGINE_FIELD(randomizeWeight);
  ENGINE_FIELD(memberTemplate);
  ENGINE_FIELD(FlockCenter);
  ENGINE_FIELD(FlockVelocity);
  ENGINE_FIELD(FlockList);
}
