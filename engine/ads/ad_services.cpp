#include "engine/ads/ad_services.hpp"

namespace engine {

AdServices::AdServices(Log& log)
    : m_mediation(m_settings, m_screen, m_queue, log), m_video(m_settings, m_screen, m_queue) {}

void AdServices::advance(double realSeconds) {
  // A video that ends in this advance posts its report, which runs below, in the same frame.
  m_screen.advance(realSeconds);
  m_queue.deliver();
}

std::string AdServices::describe() const {
  return m_settings.describe() + "; shown " + std::to_string(videosShown()) + ", rewards paid " +
         std::to_string(m_paid);
}

}  // namespace engine
