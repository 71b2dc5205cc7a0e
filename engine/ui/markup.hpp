#pragma once
// Colour mark-up in texts: "<color=white>LEVEL:</color> 1", "<color=#ff8800>..</color>".
// Tags nest; an unknown or unclosed tag is shown as written.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/vec3.hpp"

namespace engine {

struct TextRun {
  std::string text;
  Color color;
  bool colored = false;  // false: the widget's own colour
};

std::vector<TextRun> parseMarkup(std::string_view text);
// The text without mark-up, as a reader sees it.
std::string stripMarkup(std::string_view text);
// "white", "red", "#rrggbb", "#rrggbbaa"; nothing for anything else.
std::optional<Color> parseColor(std::string_view name);

}  // namespace engine
