#pragma once
// A button: usable (`interactable`) or not, with operations bound to its click, press and release.
// `pressing` is true while the pointer (or the console's `down`) holds it.

#include <functional>
#include <vector>

#include "engine/ui/binding.hpp"
#include "engine/ui/ui_rect.hpp"

namespace engine {

class Button : public Component {
  ENGINE_COMPONENT(Button)
 public:
  bool interactable = true;
  bool pressing = false;
  std::vector<Binding> onClick;
  std::vector<Binding> onDown;
  std::vector<Binding> onUp;
  // Code listeners (engine-made controls), run after the bindings.
  std::function<void()> clickListener, downListener, upListener;

  // Active in the hierarchy, enabled and interactable.
  bool usable() const;
  void press();          // pointer down on it
  void release(bool click);  // pointer up; `click` when still over it
  void tap() { press(); release(true); }
  // "GameManager.SetPanel 2; GameManager.Sound" or the object's name when nothing is bound.
  std::string describeBindings() const;
  ENGINE_NAMED(Button);
};

}  // namespace engine
