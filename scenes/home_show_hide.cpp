#include "scenes/home_show_hide.hpp"

#include "engine/scene/game_object.hpp"

namespace scenes {

void HomeShowHide::Show() {
  if (target) target->setActive(true);
}

void HomeShowHide::Hide() {
  if (target) target->setActive(false);
}

void HomeShowHide::inspect(engine::NameTable& in) {
  in.field("target", target);
  in.op("Show", this, &HomeShowHide::Show);
  in.op("Hide", this, &HomeShowHide::Hide);
}

}  // namespace scenes
