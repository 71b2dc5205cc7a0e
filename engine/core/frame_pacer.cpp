#include "engine/core/frame_pacer.hpp"

#include <algorithm>

namespace engine {

double FramePacer::sleepBefore(double now) {
  if (m_interval <= 0) return 0;
  // One interval after the last frame's start; a late frame starts the next one at once and the
  // schedule starts again from there.
  const double start = m_lastStart < 0 ? now : std::max(now, m_lastStart + m_interval);
  m_lastStart = start;
  return start - now;
}

}  // namespace engine
