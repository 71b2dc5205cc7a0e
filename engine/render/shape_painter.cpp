/*
 * Turns distance functions into pixels of an RGBA picture with straight (not premultiplied) alpha.
 * fill() wraps a plain colour for fillWith(), which walks the picture in blocks, derives each
 * pixel's coverage from the distance, and hands it to blend(). Later shapes land over earlier
 * ones, so call order decides what is on top.
 */
#include "engine/render/shape_painter.hpp"

#include <algorithm>
#include <cstdint>

namespace engine {

ShapePainter::ShapePainter(int w, int h) : m_pic(std::make_shared<Picture>()) {
  m_pic->width = w;
  m_pic->height = h;
  m_pic->rgba.assign(static_cast<std::size_t>(w * h * 4), 0);
  m_pic->revision = 1;
}

void ShapePainter::fill(const Shape& shape, Color color) {
  fillWith(shape, [color](float, float) { return color; });
}

// The distance at a block's centre bounds every pixel of the block, so blocks wholly outside
// are skipped and blocks wholly inside need no further distance checks.
void ShapePainter::fillWith(const Shape& shape, const std::function<Color(float, float)>& colorAt) {
  constexpr int kBlock = 8;
  // Half a block's diagonal (about 5.66) plus the half pixel of the soft edge, about 6.16. It
  // holds as long as a shape's distance changes by no more than 1 per pixel.
  const float reach = kBlock * 0.7072f + 0.5f;
  for (int by = 0; by < h(); by += kBlock)
    for (int bx = 0; bx < w(); bx += kBlock) {
      const float d = shape(static_cast<float>(bx) + kBlock / 2.0f, static_cast<float>(by) + kBlock / 2.0f);
      if (d > reach) continue;
      const bool inside = d < -reach;
      for (int y = by; y < std::min(by + kBlock, h()); ++y)
        for (int x = bx; x < std::min(bx + kBlock, w()); ++x) {
          const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
          // The edge is one pixel wide: distance 0.25 covers 0.25, 0 covers half, -0.5 and below
          // covers fully.
          const float cover = inside ? 1.0f : std::clamp(0.5f - shape(px, py), 0.0f, 1.0f);
          if (cover <= 0) continue;
          Color c = colorAt(px, py);
          blend(x, y, c, cover * c.a);
        }
    }
}

void ShapePainter::blend(int x, int y, Color c, float a) {
  std::uint8_t* p = &m_pic->rgba[static_cast<std::size_t>((y * w() + x) * 4)];
  const float da = p[3] / 255.0f;
  const float outA = a + da * (1 - a);
  auto mix = [&](std::uint8_t dst, float src) {
    const float d = dst / 255.0f;
    // Colours are weighted by alpha, then divided by the new alpha. Over a transparent pixel (da
    // 0) the result is exactly `src`, so soft edges do not darken towards the black underneath.
    const float v = outA > 0 ? (src * a + d * da * (1 - a)) / outA : 0;
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
  };
  p[0] = mix(p[0], c.r);
  p[1] = mix(p[1], c.g);
  p[2] = mix(p[2], c.b);
  p[3] = static_cast<std::uint8_t>(std::clamp(outA, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace engine
