/*
 * Works out a widget's rectangle and opacity from its chain of parents. Nothing is cached: each
 * call walks up again, so a change to a parent shows in its children at the next query.
 */
#include "engine/ui/ui_rect.hpp"

#include "engine/services/services.hpp"
#include "engine/scene/game_object.hpp"

namespace engine {

Rect UiRect::screenRect() const {
  Rect parent{0, 0, engine().screen().canvasWidth(), Canvas::kHeight};
  const Transform* p = transform().parent();
  if (p) {
    if (auto* pr = p->gameObject().getComponent<UiRect>()) parent = pr->screenRect();
  }
  const Vec3 s = transform().localScale();
  Rect r;
  if (stretch) {
    r = {parent.x + margin, parent.y + margin, parent.w - 2 * margin, parent.h - 2 * margin};
    // The pivot point stays put under scaling: 200 wide, pivot 0.5, scale 0.5 gives 100 wide,
    // starting 50 further right.
    const float cx = r.x + r.w * pivot.x, cy = r.y + r.h * pivot.y;
    r = {cx - r.w * pivot.x * s.x, cy - r.h * pivot.y * s.y, r.w * s.x, r.h * s.y};
    r.x += offset.x;
    r.y += offset.y;
    return r;
  }
  const float ax = parent.x + parent.w * anchor.x + offset.x;
  const float ay = parent.y + parent.h * anchor.y + offset.y;
  const float w = size.x * s.x, h = size.y * s.y;
  return {ax - w * pivot.x, ay - h * pivot.y, w, h};
}

float UiRect::effectiveAlpha() const {
  float a = alpha;
  // A parent without a UiRect is skipped here, whereas screenRect() falls back to the whole canvas
  // at one.
  for (const Transform* p = transform().parent(); p; p = p->parent())
    if (auto* pr = p->gameObject().getComponent<UiRect>()) a *= pr->alpha;
  return a;
}

ENGINE_NAMES(UiRect) {
  ENGINE_FIELD(alpha);
  bind.computed("rect", [](UiRect& self) {
    Rect r = self.screenRect();
    return toText(Vec3{r.x, r.y, r.w}) + " " + toText(r.h);
  });
}

}  // namespace engine
