#include "ambient/swarm_snapshot.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "ambient/lanes.hpp"
#include "engine/core/math_util.hpp"

using engine::Vec3;

using ambient::lanes::F4;
using ambient::lanes::I4;
using ambient::lanes::load;
using ambient::lanes::masked;

namespace {

// The four lanes added up in a fixed order.
float total(F4 v) { return (v[0] + v[1]) + (v[2] + v[3]); }

// A lane sum kept one drone at a time: the list scan's counterpart of an F4 sum.
struct Lanes {
  std::array<float, 4> x{}, y{}, z{};
  void add(std::size_t lane, float vx, float vy, float vz) {
    x[lane] += vx;
    y[lane] += vy;
    z[lane] += vz;
  }
  Vec3 total() const { return {(x[0] + x[1]) + (x[2] + x[3]), (y[0] + y[1]) + (y[2] + y[3]), (z[0] + z[1]) + (z[2] + z[3])}; }
};

// The sums of one scan four drones abreast: each drone in range adds its velocity and position into
// its lane and counts once (and once more as a stray when outside the box); the others add +0.
struct Abreast {
  F4 vx{}, vy{}, vz{}, qx{}, qy{}, qz{};
  I4 neighbours{}, outside{};
  void add(F4 velocityX, F4 velocityY, F4 velocityZ, F4 x, F4 y, F4 z, I4 out, I4 near) {
    vx += masked(velocityX, near);
    vy += masked(velocityY, near);
    vz += masked(velocityZ, near);
    qx += masked(x, near);
    qy += masked(y, near);
    qz += masked(z, near);
    neighbours -= near;  // a mask is -1
    outside += out & near;
  }
  void into(SwarmSnapshot::Sums& s) const {
    s.velocities = {total(vx), total(vy), total(vz)};
    s.positions = {total(qx), total(qy), total(qz)};
    s.neighbours = neighbours[0] + neighbours[1] + neighbours[2] + neighbours[3];
    s.outside = outside[0] + outside[1] + outside[2] + outside[3];
  }
};

I4 loadInts(const std::int32_t* at) {
  I4 out;
  std::memcpy(&out, at, sizeof out);
  return out;
}

}  // namespace

void SwarmSnapshot::reset(std::size_t count) {
  const std::size_t padded = (count + kLanes - 1) / kLanes * kLanes;
  const float absent = std::numeric_limits<float>::quiet_NaN();  // no distance to it is below a bound
  for (std::vector<float>* v : {&m_x, &m_y, &m_z}) v->assign(padded, absent);
  for (std::vector<float>* v : {&m_vx, &m_vy, &m_vz}) v->assign(padded, 0);
  m_outside.assign(padded, 0);
  m_filedMask.assign(padded, 0);
  m_kept.assign(padded / kLanes + 1, Lanes3{});
  m_keptUpTo = 0;
  m_close.assign(padded / kLanes, I4{});
  m_pairsMeasured = false;
}

void SwarmSnapshot::file(std::size_t i, Vec3 position, Vec3 velocity, bool outside) {
  m_x[i] = position.x;
  m_y[i] = position.y;
  m_z[i] = position.z;
  setVelocity(i, velocity);
  m_outside[i] = outside ? 1 : 0;
  m_filedMask[i] = -1;
}

void SwarmSnapshot::setVelocity(std::size_t i, Vec3 v) {
  m_vx[i] = v.x;
  m_vy[i] = v.y;
  m_vz[i] = v.z;
  m_keptUpTo = std::min(m_keptUpTo, i / kLanes);  // the sums before its group still hold
}

void SwarmSnapshot::Lanes3::add(const std::vector<float>& xs, const std::vector<float>& ys,
                                const std::vector<float>& zs, std::size_t base, I4 near) {
  x += masked(load(xs.data() + base), near);
  y += masked(load(ys.data() + base), near);
  z += masked(load(zs.data() + base), near);
}

Vec3 SwarmSnapshot::Lanes3::total() const { return {::total(x), ::total(y), ::total(z)}; }

const SwarmSnapshot::Lanes3& SwarmSnapshot::velocitiesBefore(std::size_t group) const {
  for (; m_keptUpTo < group; ++m_keptUpTo) {
    const std::size_t base = m_keptUpTo * kLanes;
    m_kept[m_keptUpTo + 1] = m_kept[m_keptUpTo];
    m_kept[m_keptUpTo + 1].add(m_vx, m_vy, m_vz, base, loadInts(m_filedMask.data() + base));
  }
  return m_kept[group];
}

bool SwarmSnapshot::marksAllFiledBefore(const std::int32_t* row, std::size_t group) const {
  I4 differ{};
  for (std::size_t base = 0; base < group * kLanes; base += kLanes)
    differ |= loadInts(row + base) ^ loadInts(m_filedMask.data() + base);
  return (differ[0] | differ[1] | differ[2] | differ[3]) == 0;
}

void SwarmSnapshot::addSeparation(Vec3 p, std::size_t j, float separationBound, Sums& s) const {
  const Vec3 rel = p - position(j);
  const float d2 = rel.lengthSquared();
  if (!(d2 > 0 && d2 < separationBound)) return;
  // normalize(rel) / |rel|, the length as Vec3::length takes it, its root taken once
  const float d = std::sqrt(d2);
  s.separation += (d > engine::kNormalizeEpsilon ? rel / d : Vec3{}) / d;
  ++s.separations;
}

// Every comparison is a mask (all ones or zero) and an out-of-range drone adds +0, which leaves a
// sum as it was: the loop takes no branch. It notes which drones lie within separation, and the
// rare groups that hold one are summed after it, in index order.
SwarmSnapshot::Sums SwarmSnapshot::sumAround(Vec3 p, float separationBound, float neighbourBound) const {
  Sums s;
  const F4 zero{};
  Abreast sums;
  I4 anyClose{};
  const std::size_t count = m_x.size();
  const float *xs = m_x.data(), *ys = m_y.data(), *zs = m_z.data();
  I4* close = m_close.data();
  for (std::size_t base = 0, group = 0; base < count; base += kLanes, ++group) {
    const F4 x = load(xs + base), y = load(ys + base), z = load(zs + base);
    const F4 rx = p.x - x, ry = p.y - y, rz = p.z - z;
    const F4 d2 = rx * rx + ry * ry + rz * rz;  // each lane as Vec3::lengthSquared
    const I4 away = d2 > zero;
    const I4 near = away & (d2 < neighbourBound);
    close[group] = away & (d2 < separationBound);
    anyClose |= close[group];
    sums.add(load(m_vx.data() + base), load(m_vy.data() + base), load(m_vz.data() + base), x, y, z,
             loadInts(m_outside.data() + base), near);
  }
  if ((anyClose[0] | anyClose[1] | anyClose[2] | anyClose[3]) != 0) [[unlikely]]
    for (std::size_t base = 0, group = 0; base < count; base += kLanes, ++group) {
      const I4 c = close[group];
      if ((c[0] | c[1] | c[2] | c[3]) == 0) continue;
      for (std::size_t k = 0; k < kLanes; ++k)
        if (c[k] != 0) addSeparation(p, base + k, separationBound, s);
    }
  sums.into(s);
  return s;
}

SwarmSnapshot::Sums SwarmSnapshot::sumAround(Vec3 p, const std::vector<int>& candidates, float separationBound,
                                             float neighbourBound) const {
  Sums s;
  Lanes velocities, positions;
  for (const int candidate : candidates) {
    const auto j = static_cast<std::size_t>(candidate);
    const Vec3 q = position(j);
    const float d2 = (p - q).lengthSquared();
    addSeparation(p, j, separationBound, s);
    if (!(d2 > 0 && d2 < neighbourBound)) continue;
    velocities.add(j % kLanes, m_vx[j], m_vy[j], m_vz[j]);
    positions.add(j % kLanes, q.x, q.y, q.z);
    ++s.neighbours;
    s.outside += m_outside[j];
  }
  s.velocities = velocities.total();
  s.positions = positions.total();
  return s;
}

// Row i compares drone i with the drones from its own group of four on, four at a time, and marks
// those above it; the places of the lower drones are filled afterwards from the rows above the
// diagonal, a block of four by four at a time. Drone i's separation gets the push of each close
// drone above it in its row and the opposite push in that drone's row: the pushes of the drones
// below it came with their rows, in index order, and its own row's follow in index order, so each
// sum runs as a scan would add it.
void SwarmSnapshot::measurePairs(float separationBound, float neighbourBound) {
  const std::size_t padded = m_x.size();
  m_nearRows.resize(padded * padded);
  m_pairSeparation.assign(padded, Vec3{});
  m_pairSeparations.assign(padded, 0);
  const F4 zero{};
  const float *xs = m_x.data(), *ys = m_y.data(), *zs = m_z.data();
  // Per row: one bit per drone within separation, drone j at bit j % 64 of word j / 64.
  m_closeBits.assign((padded + 63) / 64, 0);
  std::uint64_t* closeBits = m_closeBits.data();
  for (std::size_t i = 0; i < padded; ++i) {
    const Vec3 p = position(i);
    const auto self = static_cast<std::int32_t>(i);
    std::int32_t* row = m_nearRows.data() + i * padded;
    const std::size_t first = i / kLanes * kLanes;
    const auto b = static_cast<std::int32_t>(first);
    I4 above = I4{b, b + 1, b + 2, b + 3} > self;  // only its own group holds drones below it
    std::uint64_t anyClose = 0;
    for (std::size_t base = first; base < padded; base += kLanes) {
      const F4 x = load(xs + base), y = load(ys + base), z = load(zs + base);
      const F4 rx = p.x - x, ry = p.y - y, rz = p.z - z;
      const F4 d2 = rx * rx + ry * ry + rz * rz;  // as each of the two would measure it
      const I4 away = above & (d2 > zero);
      const I4 near = away & (d2 < neighbourBound);
      const I4 close = away & (d2 < separationBound);
      const std::uint64_t bits = ambient::lanes::bitsOf(close);
      if (bits != 0) [[unlikely]] {  // few pairs are that close: most groups note nothing
        closeBits[base / 64] |= bits << (base % 64);
        anyClose |= bits;
      }
      std::memcpy(row + base, &near, sizeof near);
      above = I4{-1, -1, -1, -1};
    }
    if (anyClose == 0) [[likely]]
      continue;
    // The close drones lowest first: the pairs in index order.
    for (std::size_t word = first / 64; word < m_closeBits.size(); ++word) {
      for (std::uint64_t bits = closeBits[word]; bits != 0; bits &= bits - 1)
        separatePair(i, word * 64 + static_cast<std::size_t>(__builtin_ctzll(bits)));
      closeBits[word] = 0;  // clear for the next row
    }
  }
  mirrorNearRows();
  sumRows();
  m_pairsMeasured = true;
  m_pairSeparationBound = separationBound;
  m_pairNeighbourBound = neighbourBound;
}

namespace {

// The 4 x 4 block of ints at `from` (rows `stride` apart), turned over its diagonal.
void transposed(const std::int32_t* from, std::size_t stride, I4 (&out)[4]) {
  const I4 r0 = loadInts(from), r1 = loadInts(from + stride), r2 = loadInts(from + 2 * stride),
           r3 = loadInts(from + 3 * stride);
  const I4 t0 = __builtin_shuffle(r0, r1, I4{0, 4, 1, 5}), t1 = __builtin_shuffle(r0, r1, I4{2, 6, 3, 7});
  const I4 t2 = __builtin_shuffle(r2, r3, I4{0, 4, 1, 5}), t3 = __builtin_shuffle(r2, r3, I4{2, 6, 3, 7});
  out[0] = __builtin_shuffle(t0, t2, I4{0, 1, 4, 5});
  out[1] = __builtin_shuffle(t0, t2, I4{2, 3, 6, 7});
  out[2] = __builtin_shuffle(t1, t3, I4{0, 1, 4, 5});
  out[3] = __builtin_shuffle(t1, t3, I4{2, 3, 6, 7});
}

}  // namespace

// Below the diagonal each block is the one above it turned over; a block on the diagonal, marked
// above its diagonal only, takes its own turned-over marks beside them.
void SwarmSnapshot::mirrorNearRows() {
  const std::size_t padded = m_x.size();
  std::int32_t* rows = m_nearRows.data();
  for (std::size_t bi = 0; bi < padded; bi += kLanes)
    for (std::size_t bj = bi; bj < padded; bj += kLanes) {
      I4 turned[4];
      transposed(rows + bi * padded + bj, padded, turned);
      for (std::size_t k = 0; k < kLanes; ++k) {
        std::int32_t* to = rows + (bj + k) * padded + bi;
        const I4 value = bi == bj ? loadInts(to) | turned[k] : turned[k];
        std::memcpy(to, &value, sizeof value);
      }
    }
}

// The push of drone j on drone i as addSeparation finds it, and its exact opposite on drone j.
void SwarmSnapshot::separatePair(std::size_t i, std::size_t j) {
  const Vec3 rel = position(i) - position(j);
  const float d = std::sqrt(rel.lengthSquared());
  const Vec3 push = (d > engine::kNormalizeEpsilon ? rel / d : Vec3{}) / d;
  m_pairSeparation[i] += push;
  m_pairSeparation[j] -= push;
  ++m_pairSeparations[i];
  ++m_pairSeparations[j];
}

bool SwarmSnapshot::pairsMeasured(float separationBound, float neighbourBound) const {
  return m_pairsMeasured && separationBound == m_pairSeparationBound && neighbourBound == m_pairNeighbourBound;
}

SwarmSnapshot::Sums SwarmSnapshot::sumsOf(std::size_t i) const {
  const std::size_t count = m_x.size();
  const std::int32_t* row = m_nearRows.data() + i * count;
  // Where the row marks every filed drone before i's group, the kept sums stand for that part.
  const std::size_t own = i / kLanes;
  const bool allBefore = m_rowAllBefore[i] != 0;
  Lanes3 velocities = allBefore ? velocitiesBefore(own) : Lanes3{};
  for (std::size_t base = allBefore ? own * kLanes : 0; base < count; base += kLanes)
    velocities.add(m_vx, m_vy, m_vz, base, loadInts(row + base));
  Sums s;
  s.velocities = velocities.total();
  s.positions = m_rowPositions[i];
  s.neighbours = m_rowNeighbours[i];
  s.outside = m_rowOutside[i];
  s.separation = m_pairSeparation[i];
  s.separations = m_pairSeparations[i];
  return s;
}

// Each row's position sums and counts as its scan adds them; a row that marks every filed drone
// before its own group starts from the sums of those groups.
void SwarmSnapshot::sumRows() {
  const std::size_t padded = m_x.size(), groups = padded / kLanes;
  m_positionsBefore.assign(groups + 1, Lanes3{});
  m_filedBefore.assign(groups + 1, 0);
  m_outsideBefore.assign(groups + 1, 0);
  for (std::size_t g = 0; g < groups; ++g) {
    const std::size_t base = g * kLanes;
    const I4 filed = loadInts(m_filedMask.data() + base), out = loadInts(m_outside.data() + base) & filed;
    m_positionsBefore[g + 1] = m_positionsBefore[g];
    m_positionsBefore[g + 1].add(m_x, m_y, m_z, base, filed);
    m_filedBefore[g + 1] = m_filedBefore[g] - (filed[0] + filed[1] + filed[2] + filed[3]);
    m_outsideBefore[g + 1] = m_outsideBefore[g] + (out[0] + out[1] + out[2] + out[3]);
  }
  m_rowPositions.resize(padded);
  m_rowNeighbours.resize(padded);
  m_rowOutside.resize(padded);
  m_rowAllBefore.resize(padded);
  for (std::size_t i = 0; i < padded; ++i) {
    const std::int32_t* row = m_nearRows.data() + i * padded;
    const std::size_t own = i / kLanes;
    const bool allBefore = marksAllFiledBefore(row, own);
    Lanes3 positions = allBefore ? m_positionsBefore[own] : Lanes3{};
    I4 neighbours{}, outside{};
    for (std::size_t base = allBefore ? own * kLanes : 0; base < padded; base += kLanes) {
      const I4 near = loadInts(row + base);
      positions.add(m_x, m_y, m_z, base, near);
      neighbours -= near;  // a mark is -1
      outside += loadInts(m_outside.data() + base) & near;
    }
    m_rowAllBefore[i] = allBefore ? 1 : 0;
    m_rowPositions[i] = positions.total();
    m_rowNeighbours[i] = (allBefore ? m_filedBefore[own] : 0) + neighbours[0] + neighbours[1] + neighbours[2] + neighbours[3];
    m_rowOutside[i] = (allBefore ? m_outsideBefore[own] : 0) + outside[0] + outside[1] + outside[2] + outside[3];
  }
}
