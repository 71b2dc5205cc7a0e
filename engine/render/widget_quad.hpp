#pragma once
// One rectangle of the widget layer as it is drawn: where (canvas pixels), how (colour, texture,
// corners, fill) and what the texture shows, so that two frames' lists can be compared quad by quad.

#include <epoxy/gl.h>

#include <cstdint>

#include "engine/core/vec3.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_rect.hpp"

namespace engine {

// A rectangle of whole window pixels, from the top left.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
  bool operator==(const PixelRect&) const = default;
  // The part inside both (empty when they do not meet).
  PixelRect intersect(const PixelRect& o) const;
};

struct WidgetQuad {
  Rect rect;                 // canvas pixels
  Color color;               // times the texture; alpha is straight
  GLuint texture = 0;        // 0: plain colour
  float radius = 0;          // rounded corners, canvas pixels
  FillMethod fill = FillMethod::None;
  float amount = 1;          // fill amount [0, 1]
  Rect uv{0, 0, 1, 1};       // the part of the texture shown, fractions from its top left
  Rect clip{0, 0, -1, -1};   // canvas pixels drawn into; a negative width: no clip
  std::uint64_t content = 0; // which upload of the texture it shows (a texture name can be reused)
  bool live = false;         // the texture is redrawn every frame (a camera's picture)

  bool operator==(const WidgetQuad& o) const {
    return rect.x == o.rect.x && rect.y == o.rect.y && rect.w == o.rect.w && rect.h == o.rect.h &&
           color == o.color && texture == o.texture && radius == o.radius && fill == o.fill &&
           amount == o.amount && uv.x == o.uv.x && uv.y == o.uv.y && uv.w == o.uv.w && uv.h == o.uv.h &&
           clip.x == o.clip.x && clip.y == o.clip.y && clip.w == o.clip.w && clip.h == o.clip.h &&
           content == o.content && live == o.live;
  }
  // The window pixels it can touch at `scale` window pixels per canvas pixel (rounded outwards,
  // within its clip), not yet limited to the window.
  PixelRect bounds(float scale) const;
};

}  // namespace engine
