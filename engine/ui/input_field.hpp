#pragma once
// A single-line text input. `characterLimit` counts characters (0: no limit) and never splits one.

#include <string>
#include <vector>

#include "engine/ui/binding.hpp"
#include "engine/ui/ui_rect.hpp"

namespace engine {

class InputField : public Component {
  ENGINE_COMPONENT(InputField)
 public:
  std::string placeholder;
  int characterLimit = 0;
  bool interactable = true;
  bool focused = false;
  std::vector<Binding> onValueChanged;
  std::vector<Binding> onEndEdit;

  const std::string& text() const { return m_text; }
  // Replaces the text (cut to the limit) and runs onValueChanged.
  void setText(const std::string& t);
  // Appends typed text (from the keyboard) within the limit.
  void typeText(const std::string& t);
  void backspace();
  // Ends editing: unfocuses and runs onEndEdit with the text.
  void endEdit();
  ENGINE_NAMED(InputField);

 private:
  std::string m_text;
};

}  // namespace engine
