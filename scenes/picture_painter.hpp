#pragma once
// Pictures drawn with signed-distance shapes: each shape gives, per pixel, its distance to the
// outline (negative inside), which turns into smooth anti-aliased coverage. Shared by the menu's
// and the driving screen's pictures.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/vec3.hpp"
#include "engine/render/sprite_library.hpp"

namespace scenes::paint {

using engine::Color;
using Shape = std::function<float(float x, float y)>;  // signed distance in pixels

// A point of a picture, pixels from its top-left corner.
struct P2 {
  float x, y;
};

// An RGBA picture being painted, shapes blended over what is there.
class Painter {
 public:
  Painter(int w, int h);
  int w() const { return m_pic->width; }
  int h() const { return m_pic->height; }
  // Paints `shape` in `color` over what is there.
  void fill(const Shape& shape, Color color);
  // Paints with a colour per pixel (gradients).
  void fillWith(const Shape& shape, const std::function<Color(float, float)>& colorAt);
  std::shared_ptr<engine::Picture> done() { return m_pic; }

 private:
  void blend(int x, int y, Color c, float a);
  std::shared_ptr<engine::Picture> m_pic;
};

Shape circle(float cx, float cy, float r);
Shape box(float x0, float y0, float x1, float y1, float radius = 0);  // rounded by `radius`
Shape segment(P2 a, P2 b, float thickness);
Shape polygon(std::vector<P2> v);
Shape ring(float cx, float cy, float r, float width);
Shape cut(Shape a, Shape b);     // a without b
Shape both(Shape a, Shape b);    // a and b together
Shape within(Shape a, Shape b);  // the part of a inside b
// The ten corners of a five-pointed star.
std::vector<P2> star(float cx, float cy, float outer, float inner);
// A colour from 0xRRGGBB and an alpha.
Color rgb(int hex, float a = 1);
Color lerpColor(Color a, Color b, float t);  // t clamped to [0, 1]
// A gradient from `top` to `bottom` over `height` pixels.
std::function<Color(float, float)> vertical(Color top, Color bottom, float height);

extern const Color kWhite;
extern const Color kShade;

}  // namespace scenes::paint
