#include "engine/core/fixed_clock.hpp"

#include <algorithm>

namespace engine {

int FixedClock::advance(double realSeconds, double timeScale) {
  const double real = std::clamp(realSeconds, 0.0, kMaxFrame);
  m_accumulator += real * std::max(timeScale, 0.0);
  // A small tolerance so that 1/60 s frames give exactly 50 steps a second despite rounding.
  const double eps = 1e-9;
  int n = static_cast<int>((m_accumulator + eps) / kStep);
  if (n > kMaxStepsPerFrame) {
    n = kMaxStepsPerFrame;
    m_accumulator = 0;  // drop the backlog rather than run ever later
  } else {
    m_accumulator = std::max(0.0, m_accumulator - n * kStep);
  }
  m_steps += n;
  return n;
}

}  // namespace engine
