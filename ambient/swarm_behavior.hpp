#pragma once
// A drone swarm: spawns droneCount copies of the drone template around itself on its first frame
// and keeps the list the drones share. It also answers the drones' neighbour queries: once per
// physics step it files the drones' positions in a grid of horizontal cells and measures each
// pair of drones within reach once, giving every drone the list of its neighbours and their
// squared distances in list order, so every drone sums the same terms in the same order as a scan of the
// whole list would, at a fraction of the cost.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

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
  // A drone within reach of another: its index in `drones` and the squared distance between the two.
  struct Near {
    int index;
    float distanceSquared;
  };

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
  // The live drones whose distance to `drone` is above zero and below its reach (the larger of its
  // neighbour radius and separation), ascending by index; null when `drone` is not in `drones`.
  const std::vector<Near>* nearOf(const DroneBehavior& drone);
  // Whether drone i lay outside the swarm box this step (valid after nearOf()).
  bool outsideBox(int i) const { return m_outside[static_cast<std::size_t>(i)]; }
  // Whether `q` lies outside the box of swarmBounds across and 10 km in height around the swarm.
  bool outsideBox(engine::Vec3 q) const;
  // World position of drone i as filed this step (valid after neighbours()).
  engine::Vec3 dronePosition(int i) const { return m_positions[static_cast<std::size_t>(i)]; }
  // Rigid-body velocity of drone i, kept up to date through setDroneVelocity (valid after neighbours()).
  engine::Vec3 droneVelocity(int i) const { return m_velocities[static_cast<std::size_t>(i)]; }
  // Sets drone i's body velocity and the copy the other drones read this step.
  void setDroneVelocity(int i, engine::Vec3 v);
  // Files the drones again; done by itself once per physics step.
  void refreshNeighbours();
  ENGINE_NAMED(SwarmBehavior);

 private:
  void ensureFresh();
  void measurePairs();
  // The 3 x 3 cells around one cell and the drones they hold.
  struct Block {
    std::size_t drones = 0;
    std::vector<const std::vector<int>*> cells;
  };
  void gatherBlocks();                                 // m_blocks from m_cells
  const Block& blockAround(engine::Vec3 p) const;      // the block of a filed drone's cell
  void measureFromCells(std::size_t i, const Block& block);  // drone i against the block's later drones
  void filePair(std::size_t i, std::size_t j, float d2);  // i < j
  std::int64_t cellKey(int cx, int cz) const { return (static_cast<std::int64_t>(cx) << 32) ^ static_cast<std::uint32_t>(cz); }

  std::uint64_t m_filedAtTick = UINT64_MAX;
  float m_cellSize = 0;
  std::vector<engine::Vec3> m_positions;  // per drone, this step
  std::vector<bool> m_live;               // per drone: still exists
  std::vector<engine::GameObject*> m_filed;  // per drone: the object its components below were found on
  std::vector<engine::RigidBody*> m_bodies;  // per drone
  std::vector<DroneBehavior*> m_behaviors;   // per drone
  std::vector<engine::Vec3> m_velocities;    // per drone: its body's velocity, read once a step
  std::vector<float> m_reach;                // per drone: squaredBound of its query radius, 0 without a behaviour
  std::vector<bool> m_outside;               // per drone: outside the swarm box this step
  std::vector<std::vector<Near>> m_near;     // per drone: its neighbours this step
  std::vector<Near> m_candidates;            // scratch: one drone's later neighbours
  std::unordered_map<std::int64_t, Block> m_blocks;  // per occupied cell, this step
  std::unordered_map<std::int64_t, std::vector<int>> m_cells;
};
