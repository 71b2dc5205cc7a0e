#pragma once
// The drones of one swarm as filed for one physics step: positions, velocities and whether each
// lies outside the swarm box, one array per coordinate, and the sums a drone steers by over the
// drones around it.
//
// The sums over positions and velocities run four drones abreast: drone j adds into lane j % 4,
// each lane in index order, and the lanes are added up at the end ((0 + 1) + (2 + 3)). A drone
// out of range adds exactly nothing, so a scan of any list of candidates that holds every drone
// in range gives the same bits as a scan of the whole swarm. Separation, rarely more than a few
// drones, is summed in index order.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ambient/lanes.hpp"
#include "engine/core/vec3.hpp"

class SwarmSnapshot {
 public:
  // One drone's sums over the others around it (see DroneBehavior::CalculateVelocities).
  struct Sums {
    engine::Vec3 separation;  // of normalise(p - q) / |p - q| over those closer than the separation
    int separations = 0;      // how many were that close
    engine::Vec3 velocities;  // of the velocities of those within the neighbour radius
    engine::Vec3 positions;   // of their positions
    int neighbours = 0;       // how many lay within the neighbour radius
    int outside = 0;          // how many of those lay outside the swarm box
  };

  // Room for `count` drones, none filed: an unfiled drone counts for nobody.
  void reset(std::size_t count);
  void file(std::size_t i, engine::Vec3 position, engine::Vec3 velocity, bool outside);
  engine::Vec3 position(std::size_t i) const { return {m_x[i], m_y[i], m_z[i]}; }
  engine::Vec3 velocity(std::size_t i) const { return {m_vx[i], m_vy[i], m_vz[i]}; }
  void setVelocity(std::size_t i, engine::Vec3 v);
  bool outside(std::size_t i) const { return m_outside[i] != 0; }

  // The sums over every filed drone whose squared distance to `p` is above zero and below
  // `separationBound` or `neighbourBound` (squared bounds, ambient::squaredBound).
  Sums sumAround(engine::Vec3 p, float separationBound, float neighbourBound) const;
  // The same over `candidates` (indices, ascending), which must hold every drone within the bounds.
  Sums sumAround(engine::Vec3 p, const std::vector<int>& candidates, float separationBound,
                 float neighbourBound) const;

  // Measures every pair of filed drones once against the two squared bounds, for sumsOf.
  void measurePairs(float separationBound, float neighbourBound);
  // Whether the pairs were measured since the last reset, against exactly these bounds.
  bool pairsMeasured(float separationBound, float neighbourBound) const;
  // sumAround(position(i), ...) for filed drone i with the measured bounds, the same bits, with the
  // velocities as they are now.
  Sums sumsOf(std::size_t i) const;
  // The parts of sumsOf(i) that hold for the whole step.
  const engine::Vec3& neighbourPositions(std::size_t i) const { return m_rowPositions[i]; }
  int neighbourCount(std::size_t i) const { return m_rowNeighbours[i]; }
  int strayCount(std::size_t i) const { return m_rowOutside[i]; }

 private:
  static constexpr std::size_t kLanes = 4;
  // Lane sums of one coordinate triple, four drones abreast, as a scan keeps them.
  struct Lanes3 {
    ambient::lanes::F4 x{}, y{}, z{};
    void add(const std::vector<float>& xs, const std::vector<float>& ys, const std::vector<float>& zs,
             std::size_t base, ambient::lanes::I4 near);
    engine::Vec3 total() const;
  };
  // The velocity sums over the filed drones of the groups before `group`, brought up to date as far
  // as it.
  const Lanes3& velocitiesBefore(std::size_t group) const;
  // Whether row i of the measured pairs marks every filed drone of the groups before `group`.
  bool marksAllFiledBefore(const std::int32_t* row, std::size_t group) const;
  void sumRows();  // the position sums and counts of every row, for measurePairs
  void addSeparation(engine::Vec3 p, std::size_t j, float separationBound, Sums& s) const;
  void separatePair(std::size_t i, std::size_t j);  // a close pair's pushes, for measurePairs
  void mirrorNearRows();  // the marks below the diagonal from those above it, for measurePairs
  // Padded to whole groups of four; unfiled and padding places hold a NaN position.
  std::vector<float> m_x, m_y, m_z, m_vx, m_vy, m_vz;
  std::vector<std::int32_t> m_outside;  // 1 outside the swarm box, else 0
  std::vector<std::int32_t> m_filedMask;  // -1 for a filed drone, else 0
  // [g]: velocitiesBefore(g); those up to [m_keptUpTo] hold the velocities as they are now.
  mutable std::vector<Lanes3> m_kept;
  mutable std::size_t m_keptUpTo = 0;
  // Scratch of sumAround and measurePairs: per group of four, which lie within separation (masks,
  // as int lanes).
  using CloseMask = std::int32_t __attribute__((vector_size(16)));
  mutable std::vector<CloseMask> m_close;
  std::vector<std::uint64_t> m_closeBits;  // measurePairs' scratch: one row's drones within separation, a bit each
  // The measured pairs: row i of the padded square matrix holds -1 for each drone within the
  // neighbour bound of drone i, else 0; the separation sums and counts per drone.
  std::vector<std::int32_t> m_nearRows;
  std::vector<engine::Vec3> m_pairSeparation;
  std::vector<int> m_pairSeparations;
  // Per row of the measured pairs: the sums that do not change during the step, and whether the row
  // marks every filed drone before the drone's own group.
  std::vector<engine::Vec3> m_rowPositions;
  std::vector<int> m_rowNeighbours, m_rowOutside;
  std::vector<char> m_rowAllBefore;
  std::vector<Lanes3> m_positionsBefore;  // sumRows' scratch: [g] over the filed drones of the groups before g
  std::vector<int> m_filedBefore, m_outsideBefore;  // sumRows' scratch: counts over the groups before g
  bool m_pairsMeasured = false;
  float m_pairSeparationBound = 0, m_pairNeighbourBound = 0;
};
