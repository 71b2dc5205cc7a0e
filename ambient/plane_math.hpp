#pragma once
// 2D point helpers with the game's vector conventions, for the path kit and the region map.

#include <cmath>

#include "engine/core/math_util.hpp"
#include "engine/core/vec3.hpp"

namespace ambient {

// Length of a 2D vector.
inline float length(engine::Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Distance between two 2D points.
inline float distance(engine::Vec2 a, engine::Vec2 b) { return length(a - b); }

// Unit vector, or zero when the length is 0.00001 or less.
inline engine::Vec2 normalize(engine::Vec2 v) {
  const float len = length(v);
  return len > engine::kNormalizeEpsilon ? engine::Vec2{v.x / len, v.y / len} : engine::Vec2{};
}

// p + (q - p) * t with t clamped to [0, 1].
inline engine::Vec2 lerp(engine::Vec2 p, engine::Vec2 q, float t) {
  return p + (q - p) * engine::clamp01(t);
}

}  // namespace ambient
