#include "scenes/picture_painter.hpp"

#include <algorithm>
#include <cmath>

namespace scenes::paint {

Painter::Painter(int w, int h) : m_pic(std::make_shared<engine::Picture>()) {
  m_pic->width = w;
  m_pic->height = h;
  m_pic->rgba.assign(static_cast<std::size_t>(w * h * 4), 0);
  m_pic->revision = 1;
}

void Painter::fill(const Shape& shape, Color color) {
  fillWith(shape, [color](float, float) { return color; });
}

// The distance at a block's centre bounds every pixel of the block, so blocks wholly outside
// are skipped and blocks wholly inside need no further distance checks.
void Painter::fillWith(const Shape& shape, const std::function<Color(float, float)>& colorAt) {
  constexpr int kBlock = 8;
  const float reach = kBlock * 0.7072f + 0.5f;
  for (int by = 0; by < h(); by += kBlock)
    for (int bx = 0; bx < w(); bx += kBlock) {
      const float d = shape(static_cast<float>(bx) + kBlock / 2.0f, static_cast<float>(by) + kBlock / 2.0f);
      if (d > reach) continue;
      const bool inside = d < -reach;
      for (int y = by; y < std::min(by + kBlock, h()); ++y)
        for (int x = bx; x < std::min(bx + kBlock, w()); ++x) {
          const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
          const float cover = inside ? 1.0f : std::clamp(0.5f - shape(px, py), 0.0f, 1.0f);
          if (cover <= 0) continue;
          Color c = colorAt(px, py);
          blend(x, y, c, cover * c.a);
        }
    }
}

void Painter::blend(int x, int y, Color c, float a) {
  std::uint8_t* p = &m_pic->rgba[static_cast<std::size_t>((y * w() + x) * 4)];
  const float da = p[3] / 255.0f;
  const float outA = a + da * (1 - a);
  auto mix = [&](std::uint8_t dst, float src) {
    const float d = dst / 255.0f;
    const float v = outA > 0 ? (src * a + d * da * (1 - a)) / outA : 0;
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
  };
  p[0] = mix(p[0], c.r);
  p[1] = mix(p[1], c.g);
  p[2] = mix(p[2], c.b);
  p[3] = static_cast<std::uint8_t>(std::clamp(outA, 0.0f, 1.0f) * 255.0f + 0.5f);
}

Shape circle(float cx, float cy, float r) {
  return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}
Shape box(float x0, float y0, float x1, float y1, float radius) {
  return [=](float x, float y) {
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    const float hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
    const float qx = std::abs(x - cx) - hx, qy = std::abs(y - cy) - hy;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
  };
}
Shape segment(P2 a, P2 b, float thickness) {
  return [=](float x, float y) {
    const float px = x - a.x, py = y - a.y, bx = b.x - a.x, by = b.y - a.y;
    const float t = std::clamp((px * bx + py * by) / std::max(bx * bx + by * by, 1e-6f), 0.0f, 1.0f);
    return std::hypot(px - bx * t, py - by * t) - thickness / 2;
  };
}
Shape polygon(std::vector<P2> v) {
  return [v](float x, float y) {
    float d = 1e9f;
    bool inside = false;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
      const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
      const float wx = x - v[i].x, wy = y - v[i].y;
      const float t = std::clamp((wx * ex + wy * ey) / std::max(ex * ex + ey * ey, 1e-6f), 0.0f, 1.0f);
      d = std::min(d, std::hypot(wx - ex * t, wy - ey * t));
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
  return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}
Shape both(Shape a, Shape b) {
  return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}
Shape within(Shape a, Shape b) {
  return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}
std::vector<P2> star(float cx, float cy, float outer, float inner) {
  std::vector<P2> v;
  for (int i = 0; i < 10; ++i) {
    const float a = -1.5707963f + static_cast<float>(i) * 0.6283185f;
    const float r = i % 2 == 0 ? outer : inner;
    v.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
  }
  return v;
}
Color rgb(int hex, float a) {
  return {((hex >> 16) & 255) / 255.0f, ((hex >> 8) & 255) / 255.0f, (hex & 255) / 255.0f, a};
}
Color lerpColor(Color a, Color b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
std::function<Color(float, float)> vertical(Color top, Color bottom, float height) {
  return [=](float, float y) { return lerpColor(top, bottom, y / height); };
}

const Color kWhite = rgb(0xffffff);
const Color kShade = rgb(0x000000, 0.25f);

}  // namespace scenes::paint
