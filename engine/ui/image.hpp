#pragma once
// An image widget: a sprite (by name in the sprite library, empty for a plain rectangle), a
// colour, and a fill amount for bars; `enabled` (the component's flag) shows or hides it.

#include <string>

#include "engine/ui/ui_rect.hpp"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical, Radial };

class Image : public Component {
  ENGINE_COMPONENT(Image)
 public:
  std::string sprite;
  Color color = Color::white();
  FillMethod fillMethod = FillMethod::None;
  float cornerRadius = 0;  // canvas pixels, for plain rectangles

  float fillAmount() const { return m_fill; }
  void setFillAmount(float v);  // kept in [0, 1]
  ENGINE_NAMED(Image);

 private:
  float m_fill = 1;
};

}  // namespace engine
