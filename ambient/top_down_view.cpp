#include "ambient/top_down_view.hpp"

#include "engine/scene/game_object.hpp"

void TopDownView::Show(bool on) {
  if (view) view->setActive(on);
}

bool TopDownView::Shown() const { return view && view->activeSelf(); }

ENGINE_NAMES(TopDownView) {
  ENGINE_FIELD(view);
  ENGINE_OP(Show);
  bind.computed("Shown", [](TopDownView& self) { return engine::toText(self.Shown()); });
}
