/*
 * Turns key, pointer and analog events into held state plus one-frame edges. Setters record an
 * edge only when the held state changes, and queries change nothing. endFrame() drops the edges
 * but keeps held state, so it must run after the frame's readers.
 */
#include "engine/platform/input.hpp"

#include <algorithm>

namespace engine {

void Input::setKey(const std::string& key, bool down) {
  if (down) {
    // A repeated down event for a held key inserts nothing, so it makes no second press.
    if (m_held.insert(key).second) m_pressed.insert(key);
  } else if (m_held.erase(key)) {
    m_released.insert(key);
  }
}

bool Input::key(const std::string& k) const { return m_held.count(k) != 0; }
bool Input::keyDown(const std::string& k) const { return m_pressed.count(k) != 0; }
bool Input::keyUp(const std::string& k) const { return m_released.count(k) != 0; }

void Input::setPointer(Vec2 position, bool down) {
  m_pointer = position;
  if (down && !m_pointerHeld) m_pointerPressed = true;
  if (!down && m_pointerHeld) m_pointerReleased = true;
  m_pointerHeld = down;
}

void Input::setAnalog(const std::string& axisName, float value) { m_analog[axisName] = std::clamp(value, -1.0f, 1.0f); }

float Input::axis(const std::string& name) const {
  float v = 0;
  auto it = m_analog.find(name);
  if (it != m_analog.end()) v = it->second;
  if (name == "Horizontal") {
    // Keys add to the stick before the clamp: stick 0.5 with "d" gives 1.5, returned as 1.
    if (key("d") || key("right")) v += 1;
    if (key("a") || key("left")) v -= 1;
  } else if (name == "Vertical") {
    if (key("w") || key("up")) v += 1;
    if (key("s") || key("down")) v -= 1;
  }
  return std::clamp(v, -1.0f, 1.0f);
}

Vec3 Input::acceleration() const {
  float x = 0;
  auto it = m_analog.find("Tilt");
  if (it != m_analog.end()) x = it->second;
  if (key("e")) x += 1;
  if (key("q")) x -= 1;
  return {std::clamp(x, -1.0f, 1.0f), -1.0f, 0.0f};
}

void Input::resetInputAxes() {
  // No release is recorded here, and the key's later up event finds nothing to erase, so keyUp()
  // misses it.
  m_held.clear();
  m_analog.clear();
  m_pointerHeld = false;
}

void Input::endFrame() {
  m_pressed.clear();
  m_released.clear();
  m_pointerPressed = false;
  m_pointerReleased = false;
}

}  // namespace engine
