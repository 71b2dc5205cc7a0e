/*
 * Works out four drones at a time the part of a flocking turn that follows from position: the
 * corrections towards the neighbours' centre and the swarm's centre, and the local rotation to
 * face. reset clears the marks and sizes the arrays, then work runs workGroup over the groups
 * holding a marked lane and leaves results beside a validity mask. Lanes never branch: each
 * alternative is computed and masks choose between them. The arithmetic mirrors DroneBehavior's
 * Steer and Limit, so a change to either has to be made in both places.
 */
#include "ambient/drone_plans.hpp"

#include <cmath>
#include <cstring>

#include "ambient/lanes.hpp"
#include "engine/core/math_util.hpp"

using ambient::lanes::F4;
using ambient::lanes::I4;
using ambient::lanes::load;
using ambient::lanes::store;
using engine::Quat;
using engine::Vec3;

namespace {

// Chooses by bits, so each mask lane must be all ones or all zeros, as vector comparisons give.
// The casts reinterpret the bits and convert no number.
F4 pick(I4 mask, F4 a, F4 b) {
  return reinterpret_cast<F4>((reinterpret_cast<I4>(a) & mask) | (reinterpret_cast<I4>(b) & ~mask));
}

F4 all(float v) { return F4{v, v, v, v}; }

// Vec3's arithmetic four drones abreast, each operation as Vec3 takes it.
struct V3 {
  F4 x{}, y{}, z{};
  V3 operator-(const V3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  V3 operator*(F4 s) const { return {x * s, y * s, z * s}; }
  V3 operator/(F4 s) const { return {x / s, y / s, z / s}; }
  F4 lengthSquared() const { return x * x + y * y + z * z; }
  V3 cross(const V3& o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
  I4 isZero() const { return (x == 0) & (y == 0) & (z == 0); }
};

V3 pick(I4 mask, const V3& a, const V3& b) { return {pick(mask, a.x, b.x), pick(mask, a.y, b.y), pick(mask, a.z, b.z)}; }

// DroneBehavior::Limit: v shortened to at most max.
V3 limit(const V3& v, F4 max) {
  const F4 length = ambient::lanes::sqrt(v.lengthSquared());
  // A zero length divides to NaN here, which the pick throws away. Example: v = (3, 0, 4) with max
  // 2 has length 5 and becomes (1.2, 0, 1.6).
  const V3 shortened = pick(length > all(engine::kNormalizeEpsilon), v / length, V3{}) * max;
  return pick(length > max, shortened, v);
}

// DroneBehavior::Steer in a drone's turn: the correction towards `target`, and the way to it (the
// drone faces it when `faced`).
struct Steering {
  V3 term, desired;
  I4 faced, exact;  // exact: the lane's distance is a number
};
Steering steer(const V3& target, const V3& p, const V3& velocity, F4 maxSpeed, F4 maxSteer) {
  Steering s;
  s.desired = target - p;
  const F4 d = ambient::lanes::sqrt(s.desired.lengthSquared());
  s.faced = d > all(0);
  // False only for NaN. Such a distance fails the test above, yet passes the scalar Steer's `d <=
  // 0` check and steers on, so the two would disagree and the lane must not yield a plan.
  s.exact = d == d;
  const V3 unit = pick(d > all(engine::kNormalizeEpsilon), s.desired / d, V3{});
  s.term = pick(s.faced, limit(unit * maxSpeed - velocity, maxSteer), V3{});
  return s;
}

// unitOrZero as lookRotation takes it: scaled by one reciprocal.
V3 unitOrZero(const V3& v) {
  // Multiplying by the reciprocal can round differently from the division in steer, so the two
  // forms are not interchangeable bit for bit.
  const F4 length = ambient::lanes::sqrt(v.lengthSquared());
  return pick(length > all(engine::kNormalizeEpsilon), v * (all(1.0f) / length), V3{});
}

struct Q4 {
  F4 x, y, z, w;
};

// engine::lookRotation(forward) with the world's up; `usable` clears the lanes it would answer
// by another way (a zero forward, or one along up).
Q4 lookRotation(const V3& forward, I4& usable) {
  const V3 f = unitOrZero(forward);
  const V3 up{all(0), all(1), all(0)};
  const V3 r = unitOrZero(up.cross(f));
  usable &= ~f.isZero() & ~r.isZero();
  const V3 u = f.cross(r);
  const F4 m00 = r.x, m01 = u.x, m02 = f.x;
  const F4 m10 = r.y, m11 = u.y, m12 = f.y;
  const F4 m20 = r.z, m21 = u.z, m22 = f.z;
  const F4 one = all(1.0f);
  // The quaternion is read from the matrix with columns r, u, f. The masks exclude one another and
  // pick the case whose root stays well above zero; s is four times that component, hence
  // `quarter`. Forward (0, 0, -1) gives trace -1, where trace + 1 would be 0; b2 applies instead,
  // with root 4, s 4 and the result y = 1, a half turn about up.
  const F4 trace = m00 + m11 + m22;
  const I4 b0 = trace > all(0);
  const I4 b1 = ~b0 & (m00 > m11) & (m00 > m22);
  const I4 b2 = ~b0 & ~b1 & (m11 > m22);
  const F4 root = pick(b0, trace + one, pick(b1, one + m00 - m11 - m22, pick(b2, one + m11 - m00 - m22, one + m22 - m00 - m11)));
  const F4 s = ambient::lanes::sqrt(root) * all(2.0f), k = one / s, quarter = all(0.25f) * s;
  const F4 a = (m21 - m12) * k, b = (m02 - m20) * k, c = (m10 - m01) * k;
  const F4 d = (m01 + m10) * k, e = (m02 + m20) * k, g = (m12 + m21) * k;
  return {pick(b0, a, pick(b1, quarter, pick(b2, d, e))), pick(b0, b, pick(b1, d, pick(b2, quarter, g))),
          pick(b0, c, pick(b1, e, pick(b2, g, quarter))), pick(b0, quarter, pick(b1, a, pick(b2, b, c)))};
}

// Transform::setRotation's local rotation under a parent turned by `parent`: normalize(parent⁻¹ q).
Q4 localRotation(Quat parent, const Q4& q, I4& usable) {
  const Quat p = parent.inverse();
  const F4 x = all(p.x), y = all(p.y), z = all(p.z), w = all(p.w);
  const Q4 m{w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
             w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
  const F4 length = ambient::lanes::sqrt(m.x * m.x + m.y * m.y + m.z * m.z + m.w * m.w);
  // The second test is needed because NaN is not below the limit and would slip through the first.
  usable &= ~(length < all(1e-12f)) & (length == length);
  return {m.x / length, m.y / length, m.z / length, m.w / length};
}

}  // namespace

void DronePlans::reset(std::size_t count) {
  // Rounds up to whole groups, so workGroup can load full lanes: with four lanes, 5 drones take 8
  // places.
  const std::size_t padded = (count + kLanes - 1) / kLanes * kLanes;
  // Only the marks start afresh each step: a lane not set again works on what it held before, and
  // no plan comes of it.
  m_set.assign(padded, 0);
  m_valid.assign(padded, 0);
  if (m_px.size() == padded) return;
  for (std::vector<float>* v : {&m_px, &m_py, &m_pz, &m_vx, &m_vy, &m_vz, &m_maxSpeed, &m_maxSteer, &m_sx, &m_sy, &m_sz,
                                &m_cx, &m_cy, &m_cz, &m_cohesionX, &m_cohesionY, &m_cohesionZ, &m_boundsX, &m_boundsY,
                                &m_boundsZ, &m_qx, &m_qy, &m_qz, &m_qw})
    v->assign(padded, 0);
  for (std::vector<std::int32_t>* v : {&m_neighbours, &m_strays, &m_faces}) v->assign(padded, 0);
}

void DronePlans::work(Quat parentRotation) {
  m_parentRotation = parentRotation;
  // A skipped group keeps the zeros reset put in m_valid, so it offers no plan.
  for (std::size_t base = 0; base < m_set.size(); base += kLanes)
    if ((m_set[base] | m_set[base + 1] | m_set[base + 2] | m_set[base + 3]) != 0) workGroup(base);
}

namespace {
V3 loadV3(const std::vector<float>& x, const std::vector<float>& y, const std::vector<float>& z, std::size_t at) {
  return {load(x.data() + at), load(y.data() + at), load(z.data() + at)};
}
void storeV3(std::vector<float>& x, std::vector<float>& y, std::vector<float>& z, std::size_t at, const V3& v) {
  store(x.data() + at, v.x);
  store(y.data() + at, v.y);
  store(z.data() + at, v.z);
}
I4 loadInts(const std::vector<std::int32_t>& v, std::size_t at) {
  I4 out;
  // Copying bytes asks no vector alignment of the array, which is only aligned for its integers.
  std::memcpy(&out, v.data() + at, sizeof out);
  return out;
}
void storeInts(std::vector<std::int32_t>& v, std::size_t at, I4 value) { std::memcpy(v.data() + at, &value, sizeof value); }
}  // namespace

void DronePlans::workGroup(std::size_t base) {
  const V3 p = loadV3(m_px, m_py, m_pz, base), velocity = loadV3(m_vx, m_vy, m_vz, base);
  const F4 maxSpeed = load(m_maxSpeed.data() + base), maxSteer = load(m_maxSteer.data() + base);
  const I4 neighbours = loadInts(m_neighbours, base), strays = loadInts(m_strays, base);
  const I4 hasNeighbours = neighbours > 0, hasStrays = strays > 0;
  I4 usable = loadInts(m_set, base);
  // A count of 0 divides to NaN or infinity instead of trapping; the masks below keep that from
  // mattering.
  const Steering cohesion = steer(loadV3(m_sx, m_sy, m_sz, base) / __builtin_convertvector(neighbours, F4), p,
                                  velocity, maxSpeed, maxSteer);
  const Steering bounds =
      steer(loadV3(m_cx, m_cy, m_cz, base) / __builtin_convertvector(strays, F4), p, velocity, maxSpeed, maxSteer);
  // A steer counts against the lane only if the drone uses it: with no strays, a NaN bounds
  // distance leaves the plan valid. usable starts from the lane's mark and only loses bits, so an
  // unmarked lane stays invalid.
  usable &= ~hasNeighbours | cohesion.exact;
  usable &= ~hasStrays | bounds.exact;
  // The last steer that finds a way sets the facing: the bounds' over the cohesion's.
  const I4 facesBounds = hasStrays & bounds.faced, faces = facesBounds | (hasNeighbours & cohesion.faced);
  const V3 facing = pick(facesBounds, bounds.desired, cohesion.desired);
  I4 turnable = usable;
  const Q4 world = lookRotation(facing, turnable);
  const Q4 local = localRotation(m_parentRotation, world, turnable);
  // Rotation trouble matters only to a lane that turns. A drone standing on its target keeps its
  // plan and its present rotation, while one that would face straight up loses the plan, and
  // CalculateVelocities then steers it by itself.
  usable &= ~faces | turnable;
  storeV3(m_cohesionX, m_cohesionY, m_cohesionZ, base, cohesion.term);
  storeV3(m_boundsX, m_boundsY, m_boundsZ, base, bounds.term);
  store(m_qx.data() + base, local.x);
  store(m_qy.data() + base, local.y);
  store(m_qz.data() + base, local.z);
  store(m_qw.data() + base, local.w);
  storeInts(m_faces, base, faces);
  storeInts(m_valid, base, usable);
}
