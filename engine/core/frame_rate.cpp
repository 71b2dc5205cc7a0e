#include "engine/core/frame_rate.hpp"

namespace engine {

void FrameRate::frameAt(double seconds) {
  if (!m_times.empty() && seconds < m_times.back()) seconds = m_times.back();  // a clock never runs back
  m_times.push_back(seconds);
  // Keep one frame at or beyond the window's start, so a full second's intervals are counted.
  while (m_times.size() > 2 && m_times[1] <= seconds - kWindow) m_times.pop_front();
}

double FrameRate::perSecond() const {
  if (m_times.size() < 2) return 0;
  const double span = m_times.back() - m_times.front();
  if (span <= 0) return 0;
  // Intervals between frames over the time they took: exact for steady frames, capped or not.
  return static_cast<double>(m_times.size() - 1) / span;
}

}  // namespace engine
