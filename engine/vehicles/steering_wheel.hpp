#pragma once
// The on-screen steering wheel: dragging the pointer around its centre turns it (up to
// `maxAngle` either way); released, it springs back. Its knob child shows the angle.

#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"

namespace engine {

class SteeringWheel : public Component {
  ENGINE_COMPONENT(SteeringWheel)
 public:
  SteeringWheel() { setHooks(kUpdate); }

  float maxAngle = 200;     // degrees of wheel turn for full lock
  float returnSpeed = 500;  // degrees per second back to centre when released
  GameObject* knob = nullptr;  // a marker moved around the rim, may be null

  // Steering asked for, -1 (left) .. 1 (right).
  float input() const { return m_angle / maxAngle; }
  float angle() const { return m_angle; }  // degrees, positive clockwise (right)
  // Turns the wheel as a drag would (console and tests), degrees.
  void setAngle(float degrees);
  bool dragging() const { return m_dragging; }

  void update() override;
  void onDisable() override;
  ENGINE_NAMED(SteeringWheel);

 private:
  void placeKnob();
  float m_angle = 0;
  float m_lastPointerAngle = 0;
  bool m_dragging = false;
};

}  // namespace engine
