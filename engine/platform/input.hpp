#pragma once
// Keyboard, pointer (mouse or first touch), gamepad and tilt, as one frame sees them.
// The window layer or the console feeds events; game code reads them.

#include <map>
#include <set>
#include <string>

#include "engine/core/vec3.hpp"

namespace engine {

class Input {
 public:
  // Keys by lower-case name: "w", "a", "up", "left", "space", "escape", "c", "h", ...
  void setKey(const std::string& key, bool down);
  bool key(const std::string& key) const;      // held
  bool keyDown(const std::string& key) const;  // went down this frame
  bool keyUp(const std::string& key) const;    // went up this frame

  // Pointer in canvas pixels (the widget layer's reference resolution), origin top-left.
  void setPointer(Vec2 position, bool down);
  Vec2 pointerPosition() const { return m_pointer; }
  bool pointerHeld() const { return m_pointerHeld; }
  bool pointerPressed() const { return m_pointerPressed; }    // went down this frame
  bool pointerReleased() const { return m_pointerReleased; }  // went up this frame

  // Analog values in [-1, 1] from a gamepad stick or tilt; keys add to them in axis().
  void setAnalog(const std::string& axis, float value);
  // "Horizontal" (a/d, left/right, stick x) and "Vertical" (w/s, up/down, stick y), in [-1, 1].
  float axis(const std::string& name) const;
  // Device tilt: x is the sideways tilt in [-1, 1] (on a desktop from the stick or q/e keys).
  Vec3 acceleration() const;

  // Forgets every held key and analog value (the game calls this when panels change).
  void resetInputAxes();
  // Clears this frame's presses and releases; called by the engine at the end of a frame.
  void endFrame();

 private:
  std::set<std::string> m_held, m_pressed, m_released;
  std::map<std::string, float> m_analog;
  Vec2 m_pointer;
  bool m_pointerHeld = false, m_pointerPressed = false, m_pointerReleased = false;
};

}  // namespace engine
