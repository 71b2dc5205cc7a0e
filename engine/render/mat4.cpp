/*
 * Builds the matrices that take a point from object space through world and eye space to clip
 * space, and multiplies and applies them. trs(), view() and normalMatrix() share
 * rotationColumns(), so they agree on how a quaternion turns the axes. The lists assigned to `m`
 * run column by column: their first four numbers are a column, not a row.
 */
#include "engine/render/mat4.hpp"

#include <cmath>

#include "engine/core/math_util.hpp"

namespace engine {

namespace {
// Columns of the rotation matrix of a unit quaternion.
void rotationColumns(Quat q, Vec3& x, Vec3& y, Vec3& z) {
  x = q * Vec3::right();
  y = q * Vec3::up();
  z = q * Vec3::forward();
}

// Gives 0 instead of infinity for a divisor near zero: a point with w = 0 lands on the origin, and
// an axis scaled to nothing becomes a zero column in normalMatrix().
float safeInverse(float s) { return std::fabs(s) < 1e-8f ? 0.0f : 1.0f / s; }
}  // namespace

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, c);
      r.at(row, c) = s;
    }
  return r;
}

Vec3 Mat4::transformPoint(Vec3 p) const {
  const float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
  const float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
  const float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
  const float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
  const float iw = safeInverse(w);
  return {x * iw, y * iw, z * iw};
}

Mat4 Mat4::trs(Vec3 position, Quat rotation, Vec3 scale) {
  Vec3 x, y, z;
  rotationColumns(rotation, x, y, z);
  x *= scale.x;
  y *= scale.y;
  z *= scale.z;
  Mat4 r;
  r.m = {x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, position.x, position.y, position.z, 1};
  return r;
}

Mat4 Mat4::view(Vec3 position, Quat rotation) {
  Vec3 x, y, z;
  rotationColumns(rotation, x, y, z);
  // Rows of the inverse rotation are the eye's axes; the eye's +Z becomes OpenGL's -Z.
  Mat4 r;
  // The last column is the negated eye position measured along the eye's axes: for an unrotated
  // eye at (0, 0, -5) the world origin gets z = -5, five metres ahead.
  r.m = {x.x, y.x, -z.x, 0, x.y, y.y, -z.y, 0, x.z, y.z, -z.z, 0,
         -x.dot(position), -y.dot(position), z.dot(position), 1};
  return r;
}

Mat4 Mat4::perspective(float fovYDeg, float aspect, float n, float f) {
  const float t = 1.0f / std::tan(fovYDeg * 0.5f * kDegToRad);
  Mat4 r;
  // The -1 puts -z into w, so the later divide shrinks things with distance; z = -n ends at depth
  // -1 and z = -f at 1.
  r.m = {t / aspect, 0, 0, 0, 0, t, 0, 0, 0, 0, (f + n) / (n - f), -1, 0, 0, 2 * f * n / (n - f), 0};
  return r;
}

Mat4 Mat4::ortho(float l, float r, float b, float t, float n, float f) {
  Mat4 o;
  o.m = {2 / (r - l), 0, 0, 0, 0, 2 / (t - b), 0, 0, 0, 0, -2 / (f - n), 0,
         -(r + l) / (r - l), -(t + b) / (t - b), -(f + n) / (f - n), 1};
  return o;
}

std::array<float, 9> normalMatrix(Quat rotation, Vec3 scale) {
  Vec3 x, y, z;
  rotationColumns(rotation, x, y, z);
  x *= safeInverse(scale.x);
  y *= safeInverse(scale.y);
  z *= safeInverse(scale.z);
  return {x.x, x.y, x.z, y.x, y.y, y.z, z.x, z.y, z.z};
}

}  // namespace engine
