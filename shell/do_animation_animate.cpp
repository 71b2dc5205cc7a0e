#include "shell/do_animation_animate.hpp"

#include "engine/ui/tween.hpp"

void DoAnimationAnimate::OnButtonClick() {
  if (animate) animate->restart();
}

void DoAnimationAnimate::inspect(engine::NameTable& in) {
  in.field("animate", animate);
  in.op("OnButtonClick", this, &DoAnimationAnimate::OnButtonClick);
}
