#pragma once
// A drone swarm: spawns droneCount copies of the drone template around itself on its first frame
// and keeps the list the drones share. It also answers the drones' neighbour queries: once per
// physics step it files the drones' positions, velocities and whether they lie outside the box,
// and a large swarm files them in a grid of horizontal cells. A drone's turn then sums its terms
// over the filed drones that may lie within its reach (SwarmSnapshot): each drone adds into the
// same lane whichever way it was found, so the grid gives the bits a scan of the whole swarm gives.
// Where every pair is measured once a step, the filing also works out the part of each drone's turn
// that rests only on positions and its own velocity (DronePlans), four drones abreast, for the turn
// to take.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "ambient/drone_plans.hpp"
#include "ambient/physics_tick.hpp"
#include "ambient/radius_bound.hpp"
#include "ambient/swarm_snapshot.hpp"
#include "engine/core/vec3.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"

namespace engine {
class GameObject;
class RigidBody;
}  // namespace engine

class DroneBehavior;

class SwarmBehavior : public engine::Component {
  ENGINE_COMPONENT(SwarmBehavior)
 public:
  using DroneList = std::vector<engine::GameObject*>;

  int droneCount = 50;                          // drones spawned
  float spawnRadius = 100;                      // metres, horizontal spawn radius
  std::shared_ptr<DroneList> drones;            // all drones of this swarm; unset until spawned
  engine::Vec2 swarmBounds{300, 300};           // metres, horizontal size (x, z) of the swarm box
  engine::GameObject* droneTemplate = nullptr;  // carries a DroneBehavior and a rigid body
  bool useNeighbourGrid = true;                 // false: every drone scans the whole list

  void start() override;

  // Indices into `drones` of every live drone that may lie within `radius` of `p`, ascending.
  // Scans the whole list when the grid is off or its cells are smaller than `radius`.
  void neighbours(engine::Vec3 p, float radius, std::vector<int>& out);
  // Whether `drone` is one of `drones`, filed this step (the queries below then answer for it).
  bool isFiled(const DroneBehavior& drone);
  // The same for the drone at `index` in `drones` on `object` (inline: every drone asks each turn).
  bool isFiled(int index, const engine::GameObject& object) {
    ensureFresh();
    const auto i = static_cast<std::size_t>(index);
    return index >= 0 && i < m_filedCount && (*drones)[i] == &object && m_live[i];
  }
  // The drones filed this step.
  const SwarmSnapshot& snapshot() const { return m_snapshot; }
  // Indices of the live drones that may lie within a filed drone's reach (the larger of its
  // neighbour radius and separation) this step, ascending; null when a scan of the whole swarm
  // costs less (the swarm is small, the grid is off, or the cells around it hold most drones).
  const std::vector<int>* candidatesOf(const DroneBehavior& drone);
  // The swarm's centre added up `count` times from zero, one addition after another (a drone's
  // pull back sums the centre once per stray neighbour). Kept while the centre stays put.
  const engine::Vec3& centreAddedUp(int count);
  // Whether `q` lies outside the box of swarmBounds across and 10 km in height around the swarm.
  bool outsideBox(engine::Vec3 q) const;
  // World position of drone i as filed this step (valid after neighbours()).
  engine::Vec3 dronePosition(int i) const { return m_snapshot.position(static_cast<std::size_t>(i)); }
  // Rigid-body velocity of drone i, kept up to date through setDroneVelocity (valid after neighbours()).
  engine::Vec3 droneVelocity(int i) const { return m_snapshot.velocity(static_cast<std::size_t>(i)); }
  // Sets drone i's body velocity and the copy the other drones read this step.
  void setDroneVelocity(int i, engine::Vec3 v);
  // The position-only part of a filed drone's turn, worked out for the whole swarm when it was
  // filed (DronePlans); false when the drone is to steer by itself (its plan was worked out from
  // other inputs than it has now, or the pairs were not measured).
  bool planOf(const DroneBehavior& drone, DronePlans::Plan& out);
  // Files the drones again; done by itself once per physics step.
  void refreshNeighbours();
  ENGINE_NAMED(SwarmBehavior);

 private:
  // Below this many live drones a scan of all of them costs less than filing them in cells.
  static constexpr std::size_t kGridFrom = 64;
  // Up to this many drones in a whole-swarm scan, each pair is measured once a step (the matrix of
  // who is near whom grows with the square of the count).
  static constexpr std::size_t kPairsUpTo = 256;
  void ensureFresh();
  void planDrones();  // m_plans for every live drone, once the pairs are measured
  bool outsideBox(engine::Vec3 q, engine::Vec3 centre) const;  // around a centre read once a filing
  void fileCells();
  // The 3 x 3 cells around one cell and the drones they hold.
  struct Block {
    std::size_t drones = 0;
    std::vector<const std::vector<int>*> cells;
    std::vector<int> sorted;  // the cells' drones ascending, gathered when first asked for this step
    bool gathered = false;
  };
  void gatherBlocks();                                 // m_blocks from m_cells
  Block& blockAround(engine::Vec3 p);                  // the block of a filed drone's cell
  std::int64_t cellKey(int cx, int cz) const { return (static_cast<std::int64_t>(cx) << 32) ^ static_cast<std::uint32_t>(cz); }

  std::uint64_t m_filedAtTick = UINT64_MAX;
  PhysicsTick m_tick;                             // dates the filing
  float m_cellSize = 0;                           // 0: no grid this step
  SwarmSnapshot m_snapshot;               // the drones as filed this step
  DronePlans m_plans;                     // their turns' position-only part
  engine::Vec3 m_plannedCentre;           // the swarm's position m_plans were worked out around
  RadiusBound m_separationBound, m_neighbourBound;  // the shared radii's squared bounds
  std::size_t m_filedCount = 0;           // drones filed this step
  std::vector<bool> m_live;               // per drone: still exists
  std::vector<int> m_liveList;            // the live drones' indices, ascending
  std::vector<engine::GameObject*> m_filed;  // per drone: the object its components below were found on
  std::vector<engine::RigidBody*> m_bodies;  // per drone
  std::vector<DroneBehavior*> m_behaviors;   // per drone
  std::vector<char> m_plainDrone;            // per drone: a DroneBehavior itself, not a kind of it
  engine::Vec3 m_addedUpCentre;              // the centre m_centreSums were added up from
  std::vector<engine::Vec3> m_centreSums{engine::Vec3{}};  // [k]: the centre added up k times
  std::unordered_map<std::int64_t, Block> m_blocks;  // per occupied cell, this step
  std::unordered_map<std::int64_t, std::vector<int>> m_cells;
};
