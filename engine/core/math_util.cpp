/*
 * Works out clamping, stepping, angle and rotation arithmetic on floats, Vec3 and Quat, each
 * result depending on the arguments alone. Angles go in and come out in degrees and turn to
 * radians only around the trigonometric calls. Rotations build on one another: Euler angles are
 * products of axis rotations, and a limited turn measures the angle first and then interpolates by
 * a share of it. Degenerate input mostly falls back to zero, the identity or the target instead of
 * dividing by zero.
 */
#include "engine/core/math_util.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

// The upper bound is applied last, so it wins if lo exceeds hi; a NaN passes through.
float clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }
int clampInt(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * clamp01(t); }

int roundToInt(float v) {
  // nearbyint follows the current rounding mode, which is round-half-even by default.
  return static_cast<int>(std::nearbyint(v));
}

float moveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 normalize(Vec3 v) {
  const float len = v.length();
  return len > kNormalizeEpsilon ? v / len : Vec3::zero();
}

bool approxEqual(Vec3 a, Vec3 b) { return (a - b).lengthSquared() < kEqualSqrEpsilon; }
float distance(Vec3 a, Vec3 b) { return (a - b).length(); }

float angleBetween(Vec3 a, Vec3 b) {
  const float denom = std::sqrt(a.lengthSquared() * b.lengthSquared());
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the quotient just past 1, where acos would give NaN.
  return std::acos(clamp(a.dot(b) / denom, -1.0f, 1.0f)) * kRadToDeg;
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDistance) {
  const Vec3 d = target - current;
  const float len = d.length();
  // The zero test matters for a negative maxDistance, which would otherwise reach 0 / 0.
  if (len <= maxDistance || len == 0.0f) return target;
  return current + d / len * maxDistance;
}

Quat Quat::angleAxis(float degrees, Vec3 axis) {
  const Vec3 n = normalize(axis);
  const float half = degrees * kDegToRad * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::euler(float xDeg, float yDeg, float zDeg) {
  // eulerAngles() undoes exactly this order, so the two must change together.
  return angleAxis(yDeg, Vec3::up()) * angleAxis(xDeg, Vec3::right()) * angleAxis(zDeg, Vec3::forward());
}

Vec3 Quat::eulerAngles() const {
  // Inverse of euler(): y * x * z order.
  const float sinX = clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
  float ex = std::asin(sinX);
  float ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
  float ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
  auto wrap = [](float rad) {
    float d = std::fmod(rad * kRadToDeg, 360.0f);
    return d < 0 ? d + 360.0f : d;
  };
  // asin keeps x within 90 degrees of zero, so other angles for the same rotation may return:
  // euler(120, 0, 0) reads back as about (60, 180, 180). Negatives wrap, -90 to 270.
  return {wrap(ex), wrap(ey), wrap(ez)};
}

Quat normalize(Quat q) {
  const float len = std::sqrt(q.dot(q));
  if (len < 1e-12f) return Quat::identity();
  return {q.x / len, q.y / len, q.z / len, q.w / len};
}

Quat slerp(Quat a, Quat b, float t) {
  t = clamp01(t);
  float d = a.dot(b);
  // q and -q are the same rotation; flipping one takes the shorter arc.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Near 1 the sine below nears zero, and rounding above 1 would break acos, so close rotations
  // blend linearly and are normalised again.
  if (d > 0.9995f) {
    return normalize(Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t});
  }
  const float theta = std::acos(d);
  const float s = std::sin(theta);
  const float wa = std::sin((1 - t) * theta) / s;
  const float wb = std::sin(t * theta) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float angleBetween(Quat a, Quat b) {
  const float d = std::min(std::fabs(a.dot(b)), 1.0f);
  // Angles under roughly 0.16 degrees count as 0, which makes rotateTowards() finish on its
  // target.
  return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * kRadToDeg;
}

Quat rotateTowards(Quat from, Quat to, float maxDegrees) {
  const float angle = angleBetween(from, to);
  if (angle == 0.0f) return to;
  // With 90 degrees to go and a limit of 30, t is 1/3.
  return slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

namespace {
// Unit vector of v scaled by one reciprocal, or zero as normalize() gives it.
Vec3 unitOrZero(Vec3 v) {
  const float len = v.length();
  return len > kNormalizeEpsilon ? v * (1.0f / len) : Vec3::zero();
}
}  // namespace

Quat lookRotation(Vec3 forward, Vec3 up) {
  const Vec3 f = unitOrZero(forward);
  if (f == Vec3::zero()) return Quat::identity();
  Vec3 r = unitOrZero(up.cross(f));
  if (r == Vec3::zero()) r = unitOrZero(Vec3::forward().cross(f));  // forward parallel to up
  // Reached when up and forward both lie along the Z axis.
  if (r == Vec3::zero()) r = Vec3::right();
  const Vec3 u = f.cross(r);
  // Rotation matrix columns r, u, f to quaternion. The columns are orthonormal, so the quaternion
  // comes out of unit length to rounding: one root and one reciprocal, no normalising after.
  const float m00 = r.x, m01 = u.x, m02 = f.x;
  const float m10 = r.y, m11 = u.y, m12 = f.y;
  const float m20 = r.z, m21 = u.z, m22 = f.z;
  const float trace = m00 + m11 + m22;
  if (trace > 0) {
    const float s = std::sqrt(trace + 1.0f) * 2, k = 1.0f / s;
    return {(m21 - m12) * k, (m02 - m20) * k, (m10 - m01) * k, 0.25f * s};
  }
  // Dividing by the largest component keeps the root well away from zero: facing -Z with +Y up has
  // trace -1, takes the m11 branch with s = 4 and gives y = 1.
  if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2, k = 1.0f / s;
    return {0.25f * s, (m01 + m10) * k, (m02 + m20) * k, (m21 - m12) * k};
  }
  if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2, k = 1.0f / s;
    return {(m01 + m10) * k, 0.25f * s, (m12 + m21) * k, (m02 - m20) * k};
  }
  const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2, k = 1.0f / s;
  return {(m02 + m20) * k, (m12 + m21) * k, 0.25f * s, (m10 - m01) * k};
}

}  // namespace engine
