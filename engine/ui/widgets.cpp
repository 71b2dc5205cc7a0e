// Small widget behaviours: text, image, slider, button, input field.
#include <cmath>

#include "engine/core/math_util.hpp"
#include "engine/core/text_format.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"

namespace engine {

ENGINE_NAMES(Text) {
  ENGINE_FIELD(text);
  ENGINE_FIELD(fontSize);
}

// NaN counts as empty, so the stored fill is never NaN.
void Image::setFillAmount(float v) { m_fill = std::isnan(v) ? 0.0f : clamp01(v); }

ENGINE_NAMES(Image) {
  ENGINE_FIELD(sprite);
  bind.computed("fillAmount", [](Image& self) { return toText(self.m_fill); });
  bind.op("SetFillAmount", &Image::setFillAmount);
}

// Bounds given the wrong way round are accepted, and NaN becomes the lower one, which keeps the
// comparison in setValue() meaningful.
float Slider::clampValue(float v) const {
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (std::isnan(v)) v = lo;
  v = clamp(v, lo, hi);
  if (wholeNumbers) v = std::nearbyint(v);  // halves to even, like every rounding in the game
  return v;
}

void Slider::setValue(float v) {
  const float next = clampValue(v);
  // Compared after clamping: with range 0 to 1 and the value at 1, setting 5 runs no bindings.
  if (next == m_value) return;
  m_value = next;
  invokeAll(onValueChanged, {toText(m_value)});
}

void Slider::setValueWithoutNotify(float v) { m_value = clampValue(v); }

// Equal bounds give 0 instead of dividing by zero. From 10 to 30, a value of 15 gives 0.25; with
// the bounds swapped it gives 0.75.
float Slider::normalizedValue() const {
  return maxValue == minValue ? 0.0f : (m_value - minValue) / (maxValue - minValue);
}

ENGINE_NAMES(Slider) {
  ENGINE_FIELD(minValue);
  ENGINE_FIELD(maxValue);
  bind.computed("value", [](Slider& self) { return toText(self.m_value); });
  bind.op("SetValue", &Slider::setValue);
}

bool Button::usable() const { return interactable && isActiveAndEnabled(); }

void Button::press() {
  if (!usable()) return;
  pressing = true;
  invokeAll(onDown);
  if (downListener) downListener();
}

void Button::release(bool click) {
  const bool wasPressing = pressing;
  // Cleared before any binding runs, so they see the button as already released. A release without
  // an accepted press does nothing.
  pressing = false;
  if (!wasPressing) return;
  invokeAll(onUp);
  if (upListener) upListener();
  // Checked again because the release bindings or listener may just have disabled the button; then
  // no click follows.
  if (click && usable()) {
    invokeAll(onClick);
    if (clickListener) clickListener();
  }
}

std::string Button::describeBindings() const {
  std::string out;
  for (auto* list : {&onClick, &onDown, &onUp})
    for (auto& b : *list) {
      if (!out.empty()) out += ", ";
      out += b.describe();
    }
  return out.empty() ? gameObject().name() : out;
}

ENGINE_NAMES(Button) {
  ENGINE_FIELD(interactable);
  ENGINE_FIELD(pressing);
  bind.op("Tap", &Button::tap);
}

// Text that is unchanged after the cut notifies nobody: at limit 3, typing "d" after "abc" leaves
// "abc". This works on a non-interactable field too; only typeText() checks that.
void InputField::setText(const std::string& t) {
  const std::string cut = characterLimit > 0 ? truncateUtf8(t, static_cast<std::size_t>(characterLimit)) : t;
  if (cut == m_text) return;
  m_text = cut;
  invokeAll(onValueChanged, {m_text});
}

void InputField::typeText(const std::string& t) {
  if (!interactable) return;
  setText(m_text + t);
}

void InputField::backspace() {
  if (m_text.empty()) return;
  // UTF-8 continuation bytes look like 10xxxxxx. For the two bytes C3 A9 the index steps from A9
  // back to C3, so both go together.
  std::size_t i = m_text.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(m_text[i]) & 0xC0) == 0x80) --i;  // start of the last character
  setText(m_text.substr(0, i));
}

void InputField::endEdit() {
  // Unfocused first, so a binding that focuses the field again is not overridden.
  focused = false;
  invokeAll(onEndEdit, {m_text});
}

ENGINE_NAMES(InputField) {
  bind.computed("text", [](InputField& self) { return self.m_text; });
  ENGINE_FIELD(characterLimit);
  bind.op("SetText", &InputField::setText);
}

}  // namespace engine
