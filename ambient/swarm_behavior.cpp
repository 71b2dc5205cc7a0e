#include "ambient/swarm_behavior.hpp"

#include <algorithm>
#include <cmath>

#include "ambient/drone_behavior.hpp"
#include "ambient/steer_math.hpp"
#include "engine/core/log.hpp"
#include "engine/core/math_util.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/services/services.hpp"

void SwarmBehavior::start() {
  if (!droneTemplate) {
    engine().log().line("SwarmBehavior: assign the drone template (droneTemplate) to spawn drones");
    return;
  }
  drones = std::make_shared<DroneList>();
  const engine::Vec3 centre = transform().position();
  for (int i = 0; i < droneCount; ++i) {
    engine::GameObject& drone = scene().instantiate(*droneTemplate, centre, engine::Quat::identity());
    if (auto* behavior = drone.getComponent<DroneBehavior>()) {
      behavior->drones = drones;
      behavior->swarm = this;
    }
    const engine::Vec2 offset = engine().random().insideUnitCircle() * spawnRadius;
    drone.transform().setPosition({centre.x + offset.x, centre.y, centre.z + offset.y});
    drone.transform().setParent(&transform(), true);
    drones->push_back(&drone);
  }
}

void SwarmBehavior::refreshNeighbours() {
  m_cells.clear();
  const std::size_t n = drones ? drones->size() : 0;
  m_positions.assign(n, {});
  m_live.assign(n, false);
  m_filed.resize(n, nullptr);
  m_bodies.resize(n, nullptr);
  m_behaviors.resize(n, nullptr);
  m_velocities.assign(n, {});
  m_reach.assign(n, 0);
  m_outside.assign(n, false);
  m_near.resize(n);
  m_cellSize = 0;
  for (std::size_t i = 0; i < n; ++i) {
    m_near[i].clear();
    engine::GameObject* o = (*drones)[i];
    if (!o || o->destroyed()) continue;
    m_live[i] = true;
    const engine::Vec3 q = o->transform().position();
    m_positions[i] = q;
    m_outside[i] = outsideBox(q);
    if (m_filed[i] != o) {  // an object keeps its components for life: look them up once
      m_filed[i] = o;
      m_bodies[i] = o->getComponent<engine::RigidBody>();
      m_behaviors[i] = o->getComponent<DroneBehavior>();
    }
    if (m_bodies[i]) m_velocities[i] = m_bodies[i]->velocity();
    if (DroneBehavior* d = m_behaviors[i]) {
      d->swarmIndex = static_cast<int>(i);
      const float reach = std::max(d->neighborRadius, d->desiredSeparation);
      m_reach[i] = ambient::squaredBound(reach);
      m_cellSize = std::max(m_cellSize, reach);
    }
  }
  if (m_cellSize <= 0) return;
  for (std::size_t i = 0; i < n; ++i) {
    if (!m_live[i]) continue;
    const int cx = static_cast<int>(std::floor(m_positions[i].x / m_cellSize));
    const int cz = static_cast<int>(std::floor(m_positions[i].z / m_cellSize));
    m_cells[cellKey(cx, cz)].push_back(static_cast<int>(i));
  }
  gatherBlocks();
  measurePairs();
}

// Each pair once, the lower index first: a drone's list gets its lower neighbours while they are
// measured and then its higher ones, so every list comes out ascending. Squared distances go
// against squared bounds: the same pairs as distances against radii, without the roots.
void SwarmBehavior::measurePairs() {
  const std::size_t n = m_positions.size();
  const auto live = static_cast<std::size_t>(std::count(m_live.begin(), m_live.end(), true));
  for (std::size_t i = 0; i < n; ++i) {
    if (!m_live[i]) continue;
    // When the cells around the drone hold most of the swarm, a plain scan of the later drones
    // costs less than sorting what the cells hold.
    if (useNeighbourGrid) {
      const Block& block = blockAround(m_positions[i]);
      if (block.drones * 2 < live) {
        measureFromCells(i, block);
        continue;
      }
    }
    for (std::size_t j = i + 1; j < n; ++j) {
      if (!m_live[j]) continue;
      const float d2 = (m_positions[i] - m_positions[j]).lengthSquared();
      if (d2 > 0) filePair(i, j, d2);
    }
  }
}

// Cells as wide as the largest reach: everything within it lies in the 3 x 3 cells around p. The
// drones of one cell share their block, gathered once a step.
void SwarmBehavior::gatherBlocks() {
  m_blocks.clear();
  for (const auto& [key, list] : m_cells) {
    const int cx = static_cast<int>(key >> 32), cz = static_cast<int>(static_cast<std::uint32_t>(key));
    Block& block = m_blocks[key];
    for (int dx = -1; dx <= 1; ++dx)
      for (int dz = -1; dz <= 1; ++dz) {
        auto it = m_cells.find(cellKey(cx + dx, cz + dz));
        if (it == m_cells.end()) continue;
        block.cells.push_back(&it->second);
        block.drones += it->second.size();
      }
  }
}

const SwarmBehavior::Block& SwarmBehavior::blockAround(engine::Vec3 p) const {
  const int cx = static_cast<int>(std::floor(p.x / m_cellSize));
  const int cz = static_cast<int>(std::floor(p.z / m_cellSize));
  return m_blocks.at(cellKey(cx, cz));  // the drone's own cell is filed
}

void SwarmBehavior::measureFromCells(std::size_t i, const Block& block) {
  m_candidates.clear();
  for (const std::vector<int>* cell : block.cells)
    for (int j : *cell) {
      if (static_cast<std::size_t>(j) <= i) continue;
      const float d2 = (m_positions[i] - m_positions[static_cast<std::size_t>(j)]).lengthSquared();
      if (d2 > 0) m_candidates.push_back({j, d2});
    }
  std::sort(m_candidates.begin(), m_candidates.end(), [](const Near& a, const Near& b) { return a.index < b.index; });
  for (const Near& c : m_candidates) filePair(i, static_cast<std::size_t>(c.index), c.distanceSquared);
}

void SwarmBehavior::filePair(std::size_t i, std::size_t j, float d2) {
  if (d2 < m_reach[i]) m_near[i].push_back({static_cast<int>(j), d2});
  if (d2 < m_reach[j]) m_near[j].push_back({static_cast<int>(i), d2});
}

const std::vector<SwarmBehavior::Near>* SwarmBehavior::nearOf(const DroneBehavior& drone) {
  ensureFresh();
  const int i = drone.swarmIndex;
  if (i < 0 || static_cast<std::size_t>(i) >= m_near.size() || (*drones)[static_cast<std::size_t>(i)] != &drone.gameObject())
    return nullptr;
  return &m_near[static_cast<std::size_t>(i)];
}

bool SwarmBehavior::outsideBox(engine::Vec3 q) const {
  const engine::Vec3 centre = transform().position();
  const float halfX = swarmBounds.x / 2, halfZ = swarmBounds.y / 2;
  return q.x < centre.x - halfX || q.x > centre.x + halfX || q.y < centre.y - 5000 || q.y > centre.y + 5000 ||
         q.z < centre.z - halfZ || q.z > centre.z + halfZ;
}

void SwarmBehavior::ensureFresh() {
  const std::uint64_t tick = scene().extension<engine::PhysicsWorld>().tickCount();
  if (tick == m_filedAtTick && m_positions.size() == (drones ? drones->size() : 0)) return;
  m_filedAtTick = tick;
  refreshNeighbours();
}

void SwarmBehavior::setDroneVelocity(int i, engine::Vec3 v) {
  const auto k = static_cast<std::size_t>(i);
  if (!m_bodies[k]) return;
  m_bodies[k]->setVelocity(v);
  m_velocities[k] = m_bodies[k]->velocity();  // a kinematic body keeps none
}

void SwarmBehavior::neighbours(engine::Vec3 p, float radius, std::vector<int>& out) {
  ensureFresh();
  out.clear();
  if (!useNeighbourGrid || m_cellSize <= 0 || radius > m_cellSize) {
    for (std::size_t i = 0; i < m_live.size(); ++i)
      if (m_live[i]) out.push_back(static_cast<int>(i));
    return;
  }
  // Cells as wide as the largest radius: everything within it lies in the 3 x 3 cells around p.
  const int cx = static_cast<int>(std::floor(p.x / m_cellSize));
  const int cz = static_cast<int>(std::floor(p.z / m_cellSize));
  // Keep only those within the radius (with a margin for rounding; the caller tests the exact
  // distance), so the sort into list order stays short.
  const float limit = radius * radius * 1.001f + 1e-6f;
  for (int dx = -1; dx <= 1; ++dx)
    for (int dz = -1; dz <= 1; ++dz) {
      auto it = m_cells.find(cellKey(cx + dx, cz + dz));
      if (it == m_cells.end()) continue;
      for (int i : it->second)
        if ((m_positions[static_cast<std::size_t>(i)] - p).lengthSquared() <= limit) out.push_back(i);
    }
  std::sort(out.begin(), out.end());
}

ENGINE_NAMES(SwarmBehavior) {
  ENGINE_FIELD(droneCount);
  ENGINE_FIELD(spawnRadius);
  ENGINE_FIELD(droneTemplate);
  ENGINE_FIELD(useNeighbourGrid);
  bind.computed("drones", [](SwarmBehavior& self) { return engine::toText(self.drones ? static_cast<int>(self.drones->size()) : 0); });
}
