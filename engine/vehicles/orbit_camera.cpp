/*
 * Places the camera around the target once per frame. A press while no button is held starts a
 * drag, which turns pointer movement into yaw and pitch; without a drag, drift and tilt change the
 * yaw alone. The position is then kept out of obstacles, and the camera looks back at the focus
 * point from there.
 */
#include "engine/vehicles/orbit_camera.hpp"

#include "engine/core/math_util.hpp"
#include "engine/services/services.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/vehicles/camera_obstacles.hpp"

namespace engine {

void OrbitCamera::lateUpdate() {
  if (!target) return;
  const Input& in = engine().input();
  const float dt = engine().time().unscaledDeltaTime();
  if (in.pointerPressed() && !buttonHeld()) {  // a press on a pedal is not a drag of the view
    m_dragging = true;
    // Starting at the press point keeps the first drag step from jumping by the distance since the
    // last drag.
    m_lastPointer = in.pointerPosition();
  }
  if (m_dragging && in.pointerHeld()) {
    const Vec2 d = in.pointerPosition() - m_lastPointer;
    m_lastPointer = in.pointerPosition();
    yaw += d.x * dragSpeed;
    pitch = clamp(pitch + d.y * dragSpeed, 5, 80);
  } else {
    m_dragging = false;
    // A tilt of 1 adds 90 degrees per second, so with the default drift the view turns at 100.
    yaw += (drift + in.acceleration().x * 90) * dt;
  }
  const Quat q = Quat::euler(pitch, yaw, 0);
  const Vec3 focus = target->position() + Vec3::up() * 1.5f;
  const Vec3 pos = keepOutOfObstacles(scene(), focus, focus - q * Vec3::forward() * distance, obstacleMask);
  transform().setPose(pos, lookRotation(focus - pos));
}

bool OrbitCamera::buttonHeld() const {
  for (const Button* b : scene().findComponents<Button>())
    if (b->pressing) return true;
  return false;
}

ENGINE_NAMES(OrbitCamera) {
  ENGINE_FIELD(target);
  ENGINE_FIELD(distance);
}

}  // namespace engine
