/*
 * Builds the run's services, giving settings and application the shared log.
 */
#include "engine/services/services.hpp"

namespace engine {

Services::Services() : m_prefs(&m_log), m_app(m_log) {}

Services::~Services() = default;

}  // namespace engine
