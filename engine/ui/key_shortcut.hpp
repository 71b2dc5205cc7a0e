#pragma once
// A keyboard key for the button on the same object: the key going down taps the button, when the
// button can be used (active, enabled, interactable), so the key does exactly what a click does.

#include <string>

#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"

namespace engine {

class KeyShortcut : public Component {
  ENGINE_COMPONENT(KeyShortcut)
 public:
  KeyShortcut() { setHooks(kUpdate); }
  std::string key;  // the platform's lower-case key name ("h", "return", "f1")

  void update() override;
  ENGINE_NAMED(KeyShortcut);
};

}  // namespace engine
