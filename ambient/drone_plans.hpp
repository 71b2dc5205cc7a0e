#pragma once
// The part of each filed drone's turn that rests only on positions and the drone's own velocity,
// worked out four drones abreast once the swarm is filed: the cohesion and bounds terms (each a
// steer towards a point) and the rotation the turn leaves the drone facing, as its parent holds it.
// Every lane takes the very operations a drone's own Steer, Limit, lookRotation and setRotation
// take, in the same order, so a plan holds the bits the drone would work out. A lane the plan
// cannot follow exactly (a facing too short to turn to, or straight up) has no plan: that drone
// steers by itself.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/math_util.hpp"
#include "engine/core/vec3.hpp"

class DronePlans {
 public:
  // What one drone's plan is worked out from.
  struct Inputs {
    engine::Vec3 position;   // as filed
    engine::Vec3 velocity;   // its own, as filed
    float maxSpeed = 0, maxSteer = 0;
    engine::Vec3 positions;  // the sum of its neighbours' positions
    int neighbours = 0;
    engine::Vec3 centres;    // the swarm centre added up once per stray neighbour
    int strays = 0;          // stray neighbours, 0 when the drone stands on the centre
  };
  struct Plan {
    engine::Vec3 cohesion, bounds;  // the terms, when there are neighbours and strays
    bool faces = false;             // the turn turns the drone
    engine::Quat localRotation;     // to it, under a parent of the rotation planned under
  };

  // Room for `count` drones, none planned.
  void reset(std::size_t count);
  void set(std::size_t i, const Inputs& in) {
    m_px[i] = in.position.x, m_py[i] = in.position.y, m_pz[i] = in.position.z;
    m_vx[i] = in.velocity.x, m_vy[i] = in.velocity.y, m_vz[i] = in.velocity.z;
    m_maxSpeed[i] = in.maxSpeed, m_maxSteer[i] = in.maxSteer;
    m_sx[i] = in.positions.x, m_sy[i] = in.positions.y, m_sz[i] = in.positions.z;
    m_cx[i] = in.centres.x, m_cy[i] = in.centres.y, m_cz[i] = in.centres.z;
    m_neighbours[i] = in.neighbours;
    m_strays[i] = in.strays;
    m_set[i] = -1;
  }
  // Works out every drone set since the reset, under a parent turned by parentRotation.
  void work(engine::Quat parentRotation);
  // Drone i's plan; false when it has none or the plan was worked out from other inputs.
  bool planOf(std::size_t i, engine::Vec3 velocity, float maxSpeed, float maxSteer, engine::Quat parentRotation,
              Plan& out) const {
    using engine::sameBits;
    if (i >= m_valid.size() || m_valid[i] == 0 || !sameBits(velocity, {m_vx[i], m_vy[i], m_vz[i]}) ||
        !sameBits(maxSpeed, m_maxSpeed[i]) || !sameBits(maxSteer, m_maxSteer[i]) || !sameBits(parentRotation, m_parentRotation))
      return false;
    out.cohesion = {m_cohesionX[i], m_cohesionY[i], m_cohesionZ[i]};
    out.bounds = {m_boundsX[i], m_boundsY[i], m_boundsZ[i]};
    out.faces = m_faces[i] != 0;
    out.localRotation = {m_qx[i], m_qy[i], m_qz[i], m_qw[i]};
    return true;
  }

 private:
  static constexpr std::size_t kLanes = 4;
  void workGroup(std::size_t base);
  // One array per input and output coordinate, padded to whole groups of four.
  std::vector<float> m_px, m_py, m_pz, m_vx, m_vy, m_vz, m_maxSpeed, m_maxSteer, m_sx, m_sy, m_sz, m_cx, m_cy, m_cz;
  std::vector<std::int32_t> m_neighbours, m_strays, m_set;
  std::vector<float> m_cohesionX, m_cohesionY, m_cohesionZ, m_boundsX, m_boundsY, m_boundsZ, m_qx, m_qy, m_qz, m_qw;
  std::vector<std::int32_t> m_faces, m_valid;
  engine::Quat m_parentRotation;
};
