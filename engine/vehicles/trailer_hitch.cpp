#include "engine/vehicles/trailer_hitch.hpp"

#include <cmath>

#include "engine/core/math_util.hpp"
#include "engine/scene/transform.hpp"

namespace engine {

void TrailerHitch::onEnable() { m_placed = false; }

void TrailerHitch::lateUpdate() {
  Transform& t = transform();
  Transform* vehicle = t.parent();
  if (!vehicle) return;
  const Vec3 hitch = t.position();
  if (!m_placed || !(t.localRotation() == m_lastLocal)) {
    // First frame, or the game straightened the trailer: the axle stands where the rotation says.
    m_axle = hitch - t.forward() * axleDistance;
    m_placed = true;
  }
  Vec3 towards = hitch - m_axle;
  towards.y = 0;
  if (towards.length() < 1e-4f) return;
  towards = normalize(towards);
  m_axle = hitch - towards * axleDistance;
  // The trailer's heading relative to the vehicle, about the vehicle's up axis.
  const Vec3 local = vehicle->inverseTransformDirection(towards);
  const float yaw = clamp(std::atan2(local.x, local.z) * kRadToDeg, -maxAngle, maxAngle);
  m_lastLocal = Quat::angleAxis(yaw, Vec3::up());
  t.setLocalRotation(m_lastLocal);
}

}  // namespace engine
