#include "engine/platform/quality_settings.hpp"

#include <algorithm>

namespace engine {

QualitySettings::QualitySettings()
    // Each level draws more than the one below: more pixels, then shadows (coarse, then sharper,
    // then soft-edged) and farther. The costs are set for a software rasteriser on two cores, where
    // multisampling costs four times the frame and so is left out.
    : m_levels{{"Very Low", 0.5f, false, 150, 0, 1024, 1},   {"Low", 0.65f, false, 250, 0, 1024, 1},
               {"Medium", 0.75f, false, 400, 0, 1024, 1},    {"High", 1.0f, true, 600, 0, 1024, 1},
               {"Very High", 1.0f, true, 800, 0, 2048, 1},   {"Ultra", 1.0f, true, 1200, 0, 2048, 4}} {}

void QualitySettings::setLevel(int level) { m_level = std::clamp(level, 0, count() - 1); }

}  // namespace engine
