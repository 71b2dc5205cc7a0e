#include "engine/vehicles/gearbox.hpp"

#include <utility>

namespace engine {

namespace {
constexpr float kDownshiftShare = 0.8f;  // shift down below 80 % of the gear's upshift speed
}

void Gearbox::configure(std::vector<float> upshiftAt, float topSpeed, float shiftTime) {
  m_upshift.clear();
  for (float share : upshiftAt) m_upshift.push_back(share * topSpeed);
  m_shiftTime = shiftTime;
  reset();
}

void Gearbox::reset() {
  m_gear = 0;
  m_shiftLeft = 0;
}

void Gearbox::update(float dt, float speed) {
  if (m_shiftLeft > 0) {
    m_shiftLeft -= dt;
    if (m_shiftLeft < 0) m_shiftLeft = 0;
    return;
  }
  const int last = static_cast<int>(m_upshift.size());
  if (m_gear < last && speed > m_upshift[static_cast<std::size_t>(m_gear)]) {
    ++m_gear;
    m_shiftLeft = m_shiftTime;
  } else if (m_gear > 0 && speed < m_upshift[static_cast<std::size_t>(m_gear - 1)] * kDownshiftShare) {
    --m_gear;  // down without a pause: the driver has let the bus slow
  }
}

}  // namespace engine
