#pragma once
// A text widget; its text may carry colour mark-up.

#include <string>

#include "engine/ui/ui_rect.hpp"

namespace engine {

enum class TextAlign { Left, Center, Right };

class Text : public Component {
  ENGINE_COMPONENT(Text)
 public:
  std::string text;
  Color color = Color::white();
  float fontSize = 28;  // canvas pixels
  bool bold = false;
  TextAlign align = TextAlign::Center;
  ENGINE_NAMED(Text);
};

}  // namespace engine
