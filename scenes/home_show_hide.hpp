#pragma once
// A menu control's helper: shows or hides one object (a confirmation box, a thank-you note), for
// controls whose only job is to open or close something.

#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"

namespace scenes {

class HomeShowHide : public engine::Component {
  ENGINE_COMPONENT(HomeShowHide)
 public:
  engine::GameObject* target = nullptr;  // the object shown and hidden

  void Show();
  void Hide();
  ENGINE_NAMED(HomeShowHide);
};

}  // namespace scenes
