#pragma once
// Signed-distance shapes for ShapePainter, in pixels of the picture (y down), and the ways to
// combine them. A shape answers, for a point, its distance to the outline, negative inside.

#include <vector>

#include "engine/core/vec3.hpp"
#include "engine/render/shape_painter.hpp"

namespace engine::shapes {

// A disc of radius `r` around (cx, cy).
Shape circle(float cx, float cy, float r);
// The rectangle from (x0, y0) to (x1, y1), its corners rounded by `radius`.
Shape box(float x0, float y0, float x1, float y1, float radius = 0);
// A stroke from `a` to `b`, `thickness` wide, with round ends.
Shape segment(Vec2 a, Vec2 b, float thickness);
// A closed polygon through `v` (any winding; may be concave).
Shape polygon(std::vector<Vec2> v);
// A circle's outline of radius `r`, `width` wide.
Shape ring(float cx, float cy, float r, float width);
// `a` without `b`.
Shape cut(Shape a, Shape b);
// `a` and `b` together.
Shape both(Shape a, Shape b);
// The part of `a` inside `b`.
Shape within(Shape a, Shape b);
// The ten corners of a five-pointed star around (cx, cy), the first pointing up.
std::vector<Vec2> star(float cx, float cy, float outer, float inner);

}  // namespace engine::shapes
