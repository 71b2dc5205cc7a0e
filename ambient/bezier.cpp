/*
 * Evaluates both curves by repeated linear interpolation: for 0, 10, 20 at t = 0.5, the midpoints
 * 5 and 15 give 10.
 */
#include "ambient/bezier.hpp"

#include "ambient/plane_math.hpp"

engine::Vec2 Bezier::EvaluateQuadratic(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, float t) {
  return ambient::lerp(ambient::lerp(a, b, t), ambient::lerp(b, c, t), t);
}

engine::Vec2 Bezier::EvaluateCubic(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Vec2 d, float t) {
  return ambient::lerp(EvaluateQuadratic(a, b, c, t), EvaluateQuadratic(b, c, d, t), t);
}
