/*
 * Keeps no flag of its own: Show() switches up to three optional objects, and Shown() reads the
 * view's active flag, so without a view it stays false.
 */
#include "ambient/top_down_view.hpp"

#include "engine/scene/game_object.hpp"

void TopDownView::Show(bool on) {
  if (view) view->setActive(on);
  if (enterControl) enterControl->setActive(!on);
  if (leaveControl) leaveControl->setActive(on);
}

bool TopDownView::Shown() const { return view && view->activeSelf(); }

ENGINE_NAMES(TopDownView) {
  ENGINE_FIELD(view);
  ENGINE_FIELD(enterControl);
  ENGINE_FIELD(leaveControl);
  ENGINE_OP(Show);
  bind.computed("Shown", [](TopDownView& self) { return engine::toText(self.Shown()); });
}
