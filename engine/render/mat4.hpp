#pragma once
// 4×4 matrices for drawing, column-major as OpenGL takes them. The world is Y up with cameras
// looking along +Z; view() turns that into OpenGL's eye space (looking along -Z).

#include <array>

#include "engine/core/vec3.hpp"

namespace engine {

struct Mat4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // column-major

  // Element at `row`, `col` (0..3).
  float& at(int row, int col) { return m[static_cast<std::size_t>(col * 4 + row)]; }
  float at(int row, int col) const { return m[static_cast<std::size_t>(col * 4 + row)]; }
  // This matrix applied after `o`.
  Mat4 operator*(const Mat4& o) const;
  // The point moved by the matrix, divided by w.
  Vec3 transformPoint(Vec3 p) const;
  // The 16 values for glUniformMatrix4fv.
  const float* data() const { return m.data(); }

  static Mat4 identity() { return {}; }  // no change
  // Translation, then rotation, then scale applied to a point (object to world).
  static Mat4 trs(Vec3 position, Quat rotation, Vec3 scale);
  // World to eye space for an eye at `position` with `rotation` (looking along its +Z).
  static Mat4 view(Vec3 position, Quat rotation);
  // Perspective projection; vertical field of view in degrees, near and far in metres (> 0).
  static Mat4 perspective(float fovYDeg, float aspect, float nearPlane, float farPlane);
  // Orthographic projection of the eye-space box [l, r] × [b, t] × [-n, -f].
  static Mat4 ortho(float l, float r, float b, float t, float n, float f);
};

// The 3×3 matrix (column-major) that carries normals for a model rotated by `rotation` and scaled
// by `scale`: rotation × scale⁻¹, so non-uniform scale keeps normals perpendicular.
std::array<float, 9> normalMatrix(Quat rotation, Vec3 scale);

}  // namespace engine
