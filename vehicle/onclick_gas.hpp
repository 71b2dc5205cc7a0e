#pragma once
// The press hook of an on-screen pedal: a press asks the mission for its start prompt and, on the
// reverse pedal with the engine running, starts the reversing beep; releasing the reverse pedal
// stops it. Bound in the scene to the pedal button's down and up.

#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"

class OnclickGas : public engine::Component {
  ENGINE_COMPONENT(OnclickGas)
 public:
  bool ForReverce = false;  // true on the reverse pedal

  void OnPointerDown();
  void OnPointerUp();
  ENGINE_NAMED(OnclickGas);
};
