#pragma once
// Paints signed-distance shapes into a new picture: each shape gives, per pixel, its distance to
// the outline (negative inside), which turns into smooth anti-aliased coverage, blended over what
// is painted already. Icons and faces are drawn by code this way, at any size, without image files.

#include <functional>
#include <memory>

#include "engine/assets/sprite_library.hpp"
#include "engine/core/vec3.hpp"

namespace engine {

// Signed distance in pixels from (x, y) to a shape's outline: negative inside.
using Shape = std::function<float(float x, float y)>;

class ShapePainter {
 public:
  // A transparent picture of `w` x `h` pixels.
  ShapePainter(int w, int h);
  int w() const { return m_pic->width; }   // pixels
  int h() const { return m_pic->height; }  // pixels

  // Paints `shape` in `color` over what is there.
  void fill(const Shape& shape, Color color);
  // Paints with a colour per pixel (gradients), `colorAt(x, y)` in pixels.
  void fillWith(const Shape& shape, const std::function<Color(float, float)>& colorAt);
  // The picture painted so far.
  std::shared_ptr<Picture> done() { return m_pic; }

 private:
  void blend(int x, int y, Color c, float a);
  std::shared_ptr<Picture> m_pic;
};

}  // namespace engine
