#include "engine/platform/quality_settings.hpp"

#include <algorithm>

namespace engine {

QualitySettings::QualitySettings()
    : m_levels{{"Very Low", 0.5f, false, 150, 0}, {"Low", 0.7f, false, 250, 0},  {"Medium", 0.85f, false, 400, 0},
               {"High", 1.0f, true, 600, 0},      {"Very High", 1.0f, true, 800, 2}, {"Ultra", 1.0f, true, 1200, 4}} {}

void QualitySettings::setLevel(int level) { m_level = std::clamp(level, 0, count() - 1); }

}  // namespace engine
