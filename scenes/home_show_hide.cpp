/*
 * Switches an optional target object on or off; both operations are registered by name for menu
 * buttons.
 */
#include "scenes/home_show_hide.hpp"

#include "engine/scene/game_object.hpp"

namespace scenes {

void HomeShowHide::Show() {
  if (target) target->setActive(true);
}

void HomeShowHide::Hide() {
  if (target) target->setActive(false);
}

ENGINE_NAMES(HomeShowHide) {
  ENGINE_FIELD(target);
  ENGINE_OP(Show);
  ENGINE_OP(Hide);
}

}  // namespace scenes
