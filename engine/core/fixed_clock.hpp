#pragma once
// The fixed-step clock: turns real frame time and the time scale into a whole number of physics
// steps. Game time is a step count, so it never drifts.

#include <cstdint>

namespace engine {

class FixedClock {
 public:
  static constexpr double kStep = 0.02;          // seconds of game time per physics step
  static constexpr double kMaxFrame = 0.25;      // longer real frames are clamped (no spiral)
  static constexpr int kMaxStepsPerFrame = 12;   // cap on steps run in one frame

  // Adds a real frame of `realSeconds` at `timeScale`; returns the steps to run now.
  int advance(double realSeconds, double timeScale);
  // Fraction of a step left in the accumulator, [0, 1), for drawing interpolated poses.
  double interpolation() const { return m_accumulator / kStep; }
  std::int64_t steps() const { return m_steps; }  // steps taken since start
  double gameTime() const { return static_cast<double>(m_steps) * kStep;  }

 private:
  double m_accumulator = 0;
  std::int64_t m_steps = 0;
};

}  // namespace engine
