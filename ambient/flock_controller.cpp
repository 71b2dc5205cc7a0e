#include "ambient/flock_controller.hpp"

#include "ambient/flock.hpp"
#include "ambient/lanes.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/services/services.hpp"

using ambient::lanes::F4;
using ambient::lanes::I4;
using ambient::lanes::load;
using ambient::lanes::masked;
using ambient::lanes::store;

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
  m_filedList = FlockList;
  m_filed.resize(FlockList.size());
  for (std::size_t i = 0; i < FlockList.size(); ++i) {
    Flock* m = FlockList[i];
    Filed& f = m_filed[i];
    f.position = m->transform().position();
    f.velocity = m->Rigid ? m->Rigid->velocity() : engine::Vec3{};
    positions += f.position;
    if (m->Rigid) velocities += f.velocity;
    m->listIndex = static_cast<int>(i);
  }
  m_filedAtTick = m_tick.of(scene());
  // The configured size divides, not the list length.
  FlockCenter = positions / static_cast<float>(flockSize);
  FlockVelocity = velocities / static_cast<float>(flockSize);
}

const FlockController::Filed* FlockController::filedOf(const Flock& member) {
  const auto i = static_cast<std::size_t>(member.listIndex);
  if (member.listIndex < 0 || i >= m_filedList.size() || m_filedList[i] != &member) return nullptr;
  return m_filedAtTick == m_tick.of(scene()) ? &m_filed[i] : nullptr;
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
  if (m_summedList != FlockList) {
    m_summedList = FlockList;
    m_repeats = false;  // a member listed twice has no push from itself: the plain loop skips it
    for (std::size_t i = 0; i < FlockList.size(); ++i)
      for (std::size_t j = i + 1; j < FlockList.size(); ++j) m_repeats = m_repeats || FlockList[i] == FlockList[j];
  }
  const std::size_t n = FlockList.size();
  m_positions.resize(n);
  m_separations.assign(n, {});
  const bool filed = m_filedAtTick == m_summedAtTick && m_filedList == FlockList;  // read this step
  for (std::size_t i = 0; i < n; ++i) {
    m_positions[i] = filed ? m_filed[i].position : FlockList[i]->transform().position();
    FlockList[i]->listIndex = static_cast<int>(i);
  }
  if (!m_repeats) {
    sumSeparationsAbreast();
    return;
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

// The same sums with each member's pairs taken four higher members at a time: the pushes are
// divided four abreast and taken off the higher members' sums together, while the member's own
// sum adds them one by one in list order. A pair on one spot pushes nothing, as in the loop.
void FlockController::sumSeparationsAbreast() {
  const std::size_t n = m_positions.size(), padded = (n + kLanes - 1) / kLanes * kLanes;
  for (std::vector<float>* v : {&m_x, &m_y, &m_z, &m_sumX, &m_sumY, &m_sumZ}) v->assign(padded, 0.0f);
  for (std::size_t i = 0; i < n; ++i) {
    m_x[i] = m_positions[i].x;
    m_y[i] = m_positions[i].y;
    m_z[i] = m_positions[i].z;
  }
  const float *xs = m_x.data(), *ys = m_y.data(), *zs = m_z.data();
  float *sumX = m_sumX.data(), *sumY = m_sumY.data(), *sumZ = m_sumZ.data();
  const auto count = static_cast<std::int32_t>(n);
  for (std::size_t i = 0; i < n; ++i) {
    const float px = xs[i], py = ys[i], pz = zs[i];
    const auto self = static_cast<std::int32_t>(i);
    float sx = sumX[i], sy = sumY[i], sz = sumZ[i];  // the lower members' pushes so far
    for (std::size_t base = (i + 1) / kLanes * kLanes; base < padded; base += kLanes) {
      const F4 x = load(xs + base), y = load(ys + base), z = load(zs + base);
      const F4 rx = px - x, ry = py - y, rz = pz - z;
      const F4 d2 = rx * rx + ry * ry + rz * rz;  // each lane as Vec3::lengthSquared
      const auto b = static_cast<std::int32_t>(base);
      const I4 index = {b, b + 1, b + 2, b + 3};
      const I4 pushes = ~(d2 <= 0.0f) & (index > self) & (index < count);
      const F4 qx = masked(rx / d2, pushes), qy = masked(ry / d2, pushes), qz = masked(rz / d2, pushes);
      store(sumX + base, load(sumX + base) - qx);  // a lane that pushes nothing takes off +0: no change
      store(sumY + base, load(sumY + base) - qy);
      store(sumZ + base, load(sumZ + base) - qz);
      for (std::size_t k = 0; k < kLanes; ++k) {
        if (pushes[k] == 0) continue;
        sx += qx[k];
        sy += qy[k];
        sz += qz[k];
      }
    }
    sumX[i] = sx;
    sumY[i] = sy;
    sumZ[i] = sz;
    m_separations[i] = {sx, sy, sz};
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
