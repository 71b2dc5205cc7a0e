#pragma once
// A button's own little animation: its click restarts one tween from the beginning.

#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"

namespace engine {
class Tween;
}

class DoAnimationAnimate : public engine::Component {
  ENGINE_COMPONENT(DoAnimationAnimate)
 public:
  engine::Tween* animate = nullptr;  // the tween to restart

  // Restarts `animate` from its beginning.
  void OnButtonClick();
  ENGINE_NAMED(DoAnimationAnimate);
};
