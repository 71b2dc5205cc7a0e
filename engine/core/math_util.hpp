#pragma once
// Number and vector helpers with the game's conventions.

#include <bit>
#include <cstdint>

#include "engine/core/vec3.hpp"

namespace engine {

inline constexpr float kNormalizeEpsilon = 0.00001f;  // shorter vectors normalise to zero
inline constexpr float kEqualSqrEpsilon = 1e-10f;     // squared distance below which vectors are equal
inline constexpr float kDegToRad = 0.017453292519943295f;
inline constexpr float kRadToDeg = 57.29577951308232f;

float clamp(float v, float lo, float hi);
float clamp01(float v);
int clampInt(int v, int lo, int hi);
// a + (b - a) * t with t clamped to [0, 1].
float lerp(float a, float b, float t);
Vec3 lerp(Vec3 a, Vec3 b, float t);
// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
int roundToInt(float v);
float moveTowards(float current, float target, float maxDelta);

// Unit vector, or zero when the length is 0.00001 or less.
Vec3 normalize(Vec3 v);
// Squared length of the difference below 1e-10.
bool approxEqual(Vec3 a, Vec3 b);
// The same bits: -0 differs from +0 and a NaN equals only the same NaN. For caches that must give
// back exactly what working the value out again would.
inline bool sameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
inline bool sameBits(Vec3 a, Vec3 b) { return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z); }
inline bool sameBits(Quat a, Quat b) { return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z) && sameBits(a.w, b.w); }
float distance(Vec3 a, Vec3 b);
// Angle between two directions in degrees [0, 180].
float angleBetween(Vec3 a, Vec3 b);
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDistance);

Quat normalize(Quat q);
// Spherical interpolation along the shorter arc, t clamped to [0, 1].
Quat slerp(Quat a, Quat b, float t);
// Angle between two rotations in degrees [0, 180].
float angleBetween(Quat a, Quat b);
// Rotates `from` towards `to` by at most `maxDegrees`.
Quat rotateTowards(Quat from, Quat to, float maxDegrees);
// Rotation whose forward (+Z) is `forward` and whose up is as close to `up` as possible.
// A zero forward gives the identity.
Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());

}  // namespace engine
