#include "ambient/swarm_behavior.hpp"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "ambient/drone_behavior.hpp"
#include "ambient/steer_math.hpp"
#include "engine/core/log.hpp"
#include "engine/core/math_util.hpp"
#include "engine/core/random.hpp"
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
  const std::size_t n = drones ? drones->size() : 0;
  m_snapshot.reset(n);
  m_filedCount = n;
  m_live.assign(n, false);
  m_liveList.clear();
  m_filed.resize(n, nullptr);
  m_bodies.resize(n, nullptr);
  m_behaviors.resize(n, nullptr);
  m_plainDrone.resize(n, 0);
  float reach = 0;
  const DroneBehavior* first = nullptr;  // the radii every drone shares, when they all do
  bool sameRadii = true;
  const engine::Vec3 centre = transform().position();
  for (std::size_t i = 0; i < n; ++i) {
    engine::GameObject* o = (*drones)[i];
    if (!o || o->destroyed()) continue;
    m_live[i] = true;
    m_liveList.push_back(static_cast<int>(i));
    if (m_filed[i] != o) {  // an object keeps its components for life: look them up once
      m_filed[i] = o;
      m_bodies[i] = o->getComponent<engine::RigidBody>();
      m_behaviors[i] = o->getComponent<DroneBehavior>();
      m_plainDrone[i] = m_behaviors[i] && typeid(*m_behaviors[i]) == typeid(DroneBehavior);
    }
    const engine::Vec3 q = o->transform().position();
    m_snapshot.file(i, q, m_bodies[i] ? m_bodies[i]->velocity() : engine::Vec3{}, outsideBox(q, centre));
    if (DroneBehavior* d = m_behaviors[i]) {
      d->swarmIndex = static_cast<int>(i);
      reach = std::max({reach, d->neighborRadius, d->desiredSeparation});
      if (!first) first = d;
      sameRadii = sameRadii && d->neighborRadius == first->neighborRadius &&
                  d->desiredSeparation == first->desiredSeparation;
    }
  }
  m_cellSize = useNeighbourGrid && m_liveList.size() >= kGridFrom ? reach : 0;
  fileCells();
  m_plans.reset(n);
  // Where every drone scans the whole swarm with the same radii, each pair is measured once.
  if (m_cellSize <= 0 && first && sameRadii && n <= kPairsUpTo) {
    m_snapshot.measurePairs(m_separationBound.of(first->desiredSeparation), m_neighbourBound.of(first->neighborRadius));
    planDrones();
  }
}

// A plan stands for DroneBehavior's own steering of a drone under this swarm: a drone of another
// kind, or under another parent, steers by itself.
void SwarmBehavior::planDrones() {
  const engine::Transform& own = gameObject().transform();
  m_plannedCentre = own.position();
  for (const int index : m_liveList) {
    const auto i = static_cast<std::size_t>(index);
    const DroneBehavior* d = m_behaviors[i];
    if (!d || !m_plainDrone[i] || d->gameObject().transform().parent() != &own) continue;
    DronePlans::Inputs in;
    in.position = m_snapshot.position(i);
    in.velocity = m_snapshot.velocity(i);
    in.maxSpeed = d->maxSpeed;
    in.maxSteer = d->maxSteer;
    in.positions = m_snapshot.neighbourPositions(i);
    in.neighbours = m_snapshot.neighbourCount(i);
    // As the drone's turn counts them: no strays while it stands on the centre.
    in.strays = (in.position - m_plannedCentre).lengthSquared() > 0 ? m_snapshot.strayCount(i) : 0;
    if (in.strays > 0) in.centres = centreAddedUp(in.strays);
    m_plans.set(i, in);
  }
  m_plans.work(own.rotation());
}

bool SwarmBehavior::planOf(const DroneBehavior& drone, DronePlans::Plan& out) {
  // Called in a filed drone's turn (isFiled), around the centre the plans were worked out around.
  const engine::Transform& own = gameObject().transform();
  if (drone.gameObject().transform().parent() != &own) return false;
  const engine::Vec3 centre = own.position();
  if (!engine::sameBits(centre, m_plannedCentre)) return false;
  const auto i = static_cast<std::size_t>(drone.swarmIndex);
  return m_plans.planOf(i, m_snapshot.velocity(i), drone.maxSpeed, drone.maxSteer, own.rotation(), out);
}

// Cells as wide as the largest reach: everything within it lies in the 3 x 3 cells around p.
void SwarmBehavior::fileCells() {
  m_cells.clear();
  m_blocks.clear();
  if (m_cellSize <= 0) return;
  for (int i : m_liveList) {
    const engine::Vec3 q = m_snapshot.position(static_cast<std::size_t>(i));
    m_cells[cellKey(static_cast<int>(std::floor(q.x / m_cellSize)), static_cast<int>(std::floor(q.z / m_cellSize)))]
        .push_back(i);
  }
  gatherBlocks();
}

// The drones of one cell share their block, gathered once a step.
void SwarmBehavior::gatherBlocks() {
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

SwarmBehavior::Block& SwarmBehavior::blockAround(engine::Vec3 p) {
  const int cx = static_cast<int>(std::floor(p.x / m_cellSize));
  const int cz = static_cast<int>(std::floor(p.z / m_cellSize));
  return m_blocks.at(cellKey(cx, cz));  // the drone's own cell is filed
}

bool SwarmBehavior::isFiled(const DroneBehavior& drone) { return isFiled(drone.swarmIndex, drone.gameObject()); }

const std::vector<int>* SwarmBehavior::candidatesOf(const DroneBehavior& drone) {
  if (m_cellSize <= 0 || !isFiled(drone)) return nullptr;
  Block& block = blockAround(m_snapshot.position(static_cast<std::size_t>(drone.swarmIndex)));
  // When the cells around the drone hold most of the swarm, a scan of all of it costs less than
  // putting what the cells hold in order.
  if (block.drones * 2 >= m_liveList.size()) return nullptr;
  if (!block.gathered) {
    for (const std::vector<int>* cell : block.cells) block.sorted.insert(block.sorted.end(), cell->begin(), cell->end());
    std::sort(block.sorted.begin(), block.sorted.end());
    block.gathered = true;
  }
  return &block.sorted;
}

bool SwarmBehavior::outsideBox(engine::Vec3 q) const { return outsideBox(q, transform().position()); }

bool SwarmBehavior::outsideBox(engine::Vec3 q, engine::Vec3 centre) const {
  const float halfX = swarmBounds.x / 2, halfZ = swarmBounds.y / 2;
  return q.x < centre.x - halfX || q.x > centre.x + halfX || q.y < centre.y - 5000 || q.y > centre.y + 5000 ||
         q.z < centre.z - halfZ || q.z > centre.z + halfZ;
}

void SwarmBehavior::ensureFresh() {
  const std::uint64_t tick = m_tick.of(scene());
  if (tick == m_filedAtTick && m_filedCount == (drones ? drones->size() : 0)) return;
  m_filedAtTick = tick;
  refreshNeighbours();
}

const engine::Vec3& SwarmBehavior::centreAddedUp(int count) {
  const engine::Vec3 centre = transform().position();
  if (!engine::sameBits(centre, m_addedUpCentre)) {  // bit for bit: -0 and NaN too
    m_addedUpCentre = centre;
    m_centreSums.assign(1, engine::Vec3{});
  }
  while (m_centreSums.size() <= static_cast<std::size_t>(count)) m_centreSums.push_back(m_centreSums.back() + centre);
  return m_centreSums[static_cast<std::size_t>(count)];
}

void SwarmBehavior::setDroneVelocity(int i, engine::Vec3 v) {
  const auto k = static_cast<std::size_t>(i);
  if (!m_bodies[k]) return;
  m_bodies[k]->setVelocity(v);
  // What velocity() now answers, without asking the physics again: a kinematic body keeps none.
  m_snapshot.setVelocity(k, m_bodies[k]->isKinematic() ? engine::Vec3{} : v);
}

void SwarmBehavior::neighbours(engine::Vec3 p, float radius, std::vector<int>& out) {
  ensureFresh();
  out.clear();
  if (m_cellSize <= 0 || radius > m_cellSize) {
    out = m_liveList;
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
        if ((m_snapshot.position(static_cast<std::size_t>(i)) - p).lengthSquared() <= limit) out.push_back(i);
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
