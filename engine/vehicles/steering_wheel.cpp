/*
 * Turns a pointer drag around the wheel's centre into a steering angle. A press inside the
 * rectangle starts the drag, the change in pointer angle is added to the wheel angle each frame,
 * and after release the angle runs back to zero. Both cases go through setAngle(), which keeps the
 * limit and moves the knob.
 */
#include "engine/vehicles/steering_wheel.hpp"

#include <cmath>

#include "engine/core/math_util.hpp"
#include "engine/services/services.hpp"
#include "engine/ui/ui_rect.hpp"

namespace engine {

namespace {
// Pointer angle around `centre` in degrees, clockwise from straight up (canvas y points down).
float pointerAngle(Vec2 centre, Vec2 p) { return std::atan2(p.x - centre.x, centre.y - p.y) * kRadToDeg; }
}  // namespace

void SteeringWheel::setAngle(float degrees) {
  m_angle = clamp(degrees, -maxAngle, maxAngle);
  placeKnob();
}

void SteeringWheel::update() {
  const Input& in = engine().input();
  const UiRect* rect = gameObject().getComponent<UiRect>();
  if (!rect) return;
  const Rect r = rect->screenRect();
  const Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
  if (in.pointerPressed() && r.contains(in.pointerPosition())) {
    m_dragging = true;
    m_lastPointerAngle = pointerAngle(centre, in.pointerPosition());
  }
  if (m_dragging && in.pointerHeld()) {
    const float a = pointerAngle(centre, in.pointerPosition());
    float delta = a - m_lastPointerAngle;
    // The pointer angle wraps at straight down: from 170 to -170 the difference is -340, and
    // adding 360 gives the real 20 degrees clockwise.
    if (delta > 180) delta -= 360;
    if (delta < -180) delta += 360;
    m_lastPointerAngle = a;
    setAngle(m_angle + delta);
    return;
  }
  m_dragging = false;
  setAngle(moveTowards(m_angle, 0, returnSpeed * engine().time().unscaledDeltaTime()));
}

void SteeringWheel::onDisable() {
  m_dragging = false;
  m_angle = 0;
}

void SteeringWheel::placeKnob() {
  if (!knob) return;
  UiRect* k = knob->getComponent<UiRect>();
  const UiRect* self = gameObject().getComponent<UiRect>();
  if (!k || !self) return;
  const float radius = self->size.x * 0.38f;
  const float a = m_angle * kDegToRad;
  k->anchor = {0.5f, 0.5f};
  // The minus sign puts the knob at the top for angle 0; at 90 degrees it sits at the right.
  k->offset = {std::sin(a) * radius, -std::cos(a) * radius};
}

ENGINE_NAMES(SteeringWheel) {
  bind.computed("angle", [](SteeringWheel& self) { return toText(self.m_angle); });
  bind.op("SetAngle", &SteeringWheel::setAngle);
}

}  // namespace engine
