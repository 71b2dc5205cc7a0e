/*
 * Supplies the arithmetic for vectors, rotations and colours as plain values whose operators
 * return new results and leave their operands alone, apart from Vec3's compound assignments. Quat
 * builds on Vec3: multiplying it by a vector rotates that vector, and multiplying two of them
 * chains their rotations. The inline code neither normalises nor clamps, so unit length and
 * channel ranges are the caller's to keep.
 */
#pragma once
// Small value types for positions, directions, rotations and colours. Y is up, metres.

#include <cmath>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float ax, float ay) : x(ax), y(ay) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float ax, float ay, float az) : x(ax), y(ay), z(az) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { return *this = *this + o; }
  Vec3& operator-=(Vec3 o) { return *this = *this - o; }
  Vec3& operator*=(float s) { return *this = *this * s; }
  // Exact comparison; use approxEqual() from math_util.hpp for the game's tolerance.
  constexpr bool operator==(const Vec3&) const = default;
  constexpr float dot(Vec3 o) const { return x * o.x + y * o.y + z * o.z; }
  // With these axes right cross up is forward: (1, 0, 0) x (0, 1, 0) gives (0, 0, 1).
  constexpr Vec3 cross(Vec3 o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
  // Skips the square root, which is enough for comparing distances.
  constexpr float lengthSquared() const { return dot(*this); }
  float length() const { return std::sqrt(lengthSquared()); }
  static constexpr Vec3 zero() { return {0, 0, 0}; }
  static constexpr Vec3 one() { return {1, 1, 1}; }
  static constexpr Vec3 up() { return {0, 1, 0}; }
  static constexpr Vec3 forward() { return {0, 0, 1}; }
  static constexpr Vec3 right() { return {1, 0, 0}; }
};

inline constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

// Unit quaternion rotation (x, y, z, w).
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quat() = default;
  constexpr Quat(float ax, float ay, float az, float aw) : x(ax), y(ay), z(az), w(aw) {}
  constexpr bool operator==(const Quat&) const = default;
  static constexpr Quat identity() { return {}; }
  // Rotation of `degrees` around the unit `axis`.
  static Quat angleAxis(float degrees, Vec3 axis);
  // Rotation from Euler angles in degrees, applied z, then x, then y.
  static Quat euler(float xDeg, float yDeg, float zDeg);
  Vec3 eulerAngles() const;  // degrees in [0, 360)
  // Hamilton product, so the order matters: a * b rotates by b first and then by a.
  Quat operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  Vec3 operator*(Vec3 v) const {
    // Same result as q * v * inverse(q) with fewer multiplications. It holds only for a unit
    // quaternion; another length would distort the vector as well.
    const Vec3 u{x, y, z};
    const Vec3 t = u.cross(v) * 2.0f;
    return v + t * w + u.cross(t);
  }
  // The conjugate, which equals the inverse only at unit length, so no division is needed.
  Quat inverse() const { return {-x, -y, -z, w}; }
  float dot(Quat o) const { return x * o.x + y * o.y + z * o.z + w * o.w; }
};

// Linear colour with alpha, each channel in [0, 1].
struct Color {
  // A default colour is opaque white, and the constructor leaves alpha at 1 when only three
  // channels are given.
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float ar, float ag, float ab, float aa = 1) : r(ar), g(ag), b(ab), a(aa) {}
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
};

}  // namespace engine
