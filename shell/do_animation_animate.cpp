/*
 * Restarts one tween per button click; without a tween, nothing happens.
 */
#include "shell/do_animation_animate.hpp"

#include "engine/ui/tween.hpp"

void DoAnimationAnimate::OnButtonClick() {
  if (animate) animate->restart();
}

ENGINE_NAMES(DoAnimationAnimate) {
  ENGINE_FIELD(animate);
  ENGINE_OP(OnButtonClick);
}
