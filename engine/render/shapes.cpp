/*
 * Builds shapes as closures that compute a distance on demand. Basic outlines capture their
 * numbers by value, and the combiners capture other shapes, so they nest freely and outlive their
 * arguments. Distances never change faster than one per pixel, which ShapePainter's block skipping
 * relies on.
 */
#include "engine/render/shapes.hpp"

#include <algorithm>
#include <cmath>

namespace engine::shapes {

Shape circle(float cx, float cy, float r) {
  return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}
Shape box(float x0, float y0, float x1, float y1, float radius) {
  return [=](float x, float y) {
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    const float hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
    // The box is shrunk by `radius` and the distance grown back at the end. For box(0, 0, 10, 10,
    // 2) at (12, 5): qx = 7 - 3 = 4, qy = -3, so 4 + 0 - 2 = 2 pixels outside.
    const float qx = std::abs(x - cx) - hx, qy = std::abs(y - cy) - hy;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
  };
}
Shape segment(Vec2 a, Vec2 b, float thickness) {
  return [=](float x, float y) {
    const float px = x - a.x, py = y - a.y, bx = b.x - a.x, by = b.y - a.y;
    // Nearest point along the stroke, from 0 at `a` to 1 at `b`; the clamp makes the ends round.
    // The 1e-6 floor avoids dividing by zero when both ends coincide, which gives a disc.
    const float t = std::clamp((px * bx + py * by) / std::max(bx * bx + by * by, 1e-6f), 0.0f, 1.0f);
    return std::hypot(px - bx * t, py - by * t) - thickness / 2;
  };
}
Shape polygon(std::vector<Vec2> v) {
  return [v](float x, float y) {
    float d = 1e9f;
    bool inside = false;
    // `j` trails `i` and starts at the last corner, so the closing edge is included. An empty list
    // skips the loop and leaves every point far outside.
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
      const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
      const float wx = x - v[i].x, wy = y - v[i].y;
      const float t = std::clamp((wx * ex + wy * ey) / std::max(ex * ex + ey * ey, 1e-6f), 0.0f, 1.0f);
      d = std::min(d, std::hypot(wx - ex * t, wy - ey * t));
      // Each edge crossed by a ray towards +x flips `inside`. The first test also guarantees that
      // the two y values differ before the division.
      if (((v[i].y > y) != (v[j].y > y)) && (x < (v[j].x - v[i].x) * (y - v[i].y) / (v[j].y - v[i].y) + v[i].x))
        inside = !inside;
    }
    return inside ? -d : d;
  };
}
Shape ring(float cx, float cy, float r, float width) {
  return [=](float x, float y) { return std::abs(std::hypot(x - cx, y - cy) - r) - width / 2; };
}
Shape cut(Shape a, Shape b) {
  // Negating `b` swaps its inside and outside, so this intersects `a` with everything outside `b`.
  return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}
Shape both(Shape a, Shape b) {
  return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}
Shape within(Shape a, Shape b) {
  return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}
std::vector<Vec2> star(float cx, float cy, float outer, float inner) {
  std::vector<Vec2> v;
  for (int i = 0; i < 10; ++i) {
    // Starts at -90 degrees, which is up with y down, and steps 36 degrees; even corners are
    // outer, odd ones inner.
    const float a = -1.5707963f + static_cast<float>(i) * 0.6283185f;
    const float r = i % 2 == 0 ? outer : inner;
    v.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
  }
  return v;
}

}  // namespace engine::shapes
