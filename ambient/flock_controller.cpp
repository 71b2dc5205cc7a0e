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

const engine::Vec3* FlockController::separationOf(const Flock& member) {
  const std::uint64_t tick = m_tick.of(scene());
  if (tick != m_summedAtTick || m_summedList != FlockList) {
    m_summedAtTick = tick;
    sumSeparations();
  }
  const auto i = static_cast<std::size_t>(member.listIndex);
  return member.listIndex >= 0 && i < FlockList.size() && FlockList[i] == &member ? &m_separations[i] : nullptr;
}

// Each pair once, the lower index first: a member gets its lower neighbours' pushes while they are
// summed and then its higher ones, so every sum runs in list order.
void FlockController::sumSeparations() {
  m_summedList = FlockList;
  const std::size_t n = FlockList.size();
  m_positions.resize(n);
  m_separations.assign(n, {});
  for (std::size_t i = 0; i < n; ++i) {
    m_positions[i] = FlockList[i]->transform().position();
    FlockList[i]->listIndex = static_cast<int>(i);
  }
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j) {
      if (FlockList[i] == FlockList[j]) continue;
      const engine::Vec3 rel = m_positions[i] - m_positions[j];
      const float d2 = rel.lengthSquared();
      if (d2 <= 0) continue;  // two members on one spot have no direction to part in
      const engine::Vec3 push = rel / d2;  // the other way round: -rel / d2, exactly -push
      m_separations[i] += push;
      m_separations[j] -= push;
    }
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
