#pragma once
// The rectangle of a widget object, in canvas pixels. A canvas is 720 pixels high and as wide as
// the window's aspect ratio makes it (1280 at 16:9, 1560 at 19.5:9); origin top-left, y down.
// The rectangle is placed at `anchor` (fraction of the parent rectangle) plus `offset`, with its
// `pivot` there, `size` pixels large; `stretch` fills the parent less `margin` on every side.
// The object's local scale (x, y) scales it around the pivot; `alpha` fades it and its children.

#include "engine/core/vec3.hpp"
#include "engine/platform/screen.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"

namespace engine {

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

class UiRect : public Component {
  ENGINE_COMPONENT(UiRect)
 public:
  Vec2 anchor{0.5f, 0.5f};  // fraction of the parent rectangle, (0,0) top-left
  Vec2 offset;              // pixels from the anchor to the pivot
  Vec2 size{100, 40};       // pixels
  Vec2 pivot{0.5f, 0.5f};   // fraction of this rectangle
  bool stretch = false;     // fill the parent less `margin`
  float margin = 0;         // pixels, with stretch
  float alpha = 1;          // [0, 1], multiplies down the hierarchy
  bool blocksPointer = false;  // an opaque panel: pointer presses do not reach what is behind

  // Screen rectangle in canvas pixels, composed through the parents.
  Rect screenRect() const;
  // This alpha times every parent's.
  float effectiveAlpha() const;
  ENGINE_NAMED(UiRect);
};

// The root of a widget tree; its rectangle is the whole canvas. Higher `order` draws on top.
class Canvas : public Component {
  ENGINE_COMPONENT(Canvas)
 public:
  static constexpr float kHeight = Screen::kCanvasHeight;  // reference height in canvas pixels
  int order = 0;
};

}  // namespace engine
