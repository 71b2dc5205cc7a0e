#include "engine/render/widget_quad.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
PixelRect outward(const Rect& r, float scale) {
  const int x0 = static_cast<int>(std::floor(r.x * scale)) - 1, y0 = static_cast<int>(std::floor(r.y * scale)) - 1;
  const int x1 = static_cast<int>(std::ceil((r.x + r.w) * scale)) + 1;
  const int y1 = static_cast<int>(std::ceil((r.y + r.h) * scale)) + 1;
  return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

PixelRect PixelRect::intersect(const PixelRect& o) const {
  const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  const int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

PixelRect WidgetQuad::bounds(float scale) const {
  // A pixel more on every side: rasterising and filtering never reach further. The clip is cut
  // exactly, to the window pixels nearest its edges.
  const PixelRect r = outward(rect, scale);
  if (clip.w < 0) return r;
  const int h = static_cast<int>(std::lround(clip.h * scale));
  const PixelRect cut{static_cast<int>(std::lround(clip.x * scale)),
                      static_cast<int>(std::lround((clip.y + clip.h) * scale)) - h,
                      static_cast<int>(std::lround(clip.w * scale)), h};
  return r.intersect(cut);
}

}  // namespace engine
