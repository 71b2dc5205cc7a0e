#pragma once
// Quadratic and cubic Bezier curves in the plane; t is clamped to [0, 1].

#include "engine/core/vec3.hpp"

class Bezier {
 public:
  // Point at t on the quadratic curve a, b, c.
  static engine::Vec2 EvaluateQuadratic(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, float t);
  // Point at t on the cubic curve a, b, c, d: a below t = 0, d above t = 1.
  static engine::Vec2 EvaluateCubic(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Vec2 d, float t);
};
