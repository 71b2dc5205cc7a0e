#pragma once
// A slider: a value kept in [minValue, maxValue]; changes run the bound operations with the value.

#include <vector>

#include "engine/ui/binding.hpp"
#include "engine/ui/ui_rect.hpp"

namespace engine {

class Slider : public Component {
  ENGINE_COMPONENT(Slider)
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;
  bool showHandle = true;               // false: drawn as a plain bar (a gauge, not a control)
  Color fillColor{0.22f, 0.62f, 1.0f, 1};  // the filled part of the track
  std::vector<Binding> onValueChanged;  // called with the new value when it changes

  float value() const { return m_value; }
  // Clamps (and rounds with wholeNumbers); runs onValueChanged when the value changed.
  void setValue(float v);
  // Sets without running the bindings (loading a stored value).
  void setValueWithoutNotify(float v);
  float normalizedValue() const;
  ENGINE_NAMED(Slider);

 private:
  float clampValue(float v) const;
  float m_value = 0;
};

}  // namespace engine
