#pragma once
// Time as the game sees it: time scale, scaled and real frame durations, game time in steps.

#include <cstdint>

#include "engine/core/fixed_clock.hpp"

namespace engine {

class Time {
 public:
  float timeScale() const { return m_timeScale; }
  void setTimeScale(float s) { m_timeScale = (s > 0) ? s : 0; }  // NaN and negatives stop time
  float deltaTime() const { return m_delta; }                  // scaled frame duration, seconds
  float unscaledDeltaTime() const { return m_unscaledDelta; }  // real frame duration, seconds
  float fixedDeltaTime() const { return static_cast<float>(FixedClock::kStep); }
  double time() const { return m_clock.gameTime(); }           // game seconds (steps x 0.02)
  double realtimeSinceStartup() const { return m_realTime; }
  std::int64_t frameCount() const { return m_frames; }
  std::int64_t stepCount() const { return m_clock.steps(); }
  double interpolation() const { return m_clock.interpolation(); }

  // Called by the engine loop once a frame; returns the number of physics steps to run.
  int beginFrame(double realSeconds) {
    m_unscaledDelta = static_cast<float>(realSeconds);
    m_delta = static_cast<float>(realSeconds * m_timeScale);
    m_realTime += realSeconds;
    ++m_frames;
    return m_clock.advance(realSeconds, m_timeScale);
  }

 private:
  FixedClock m_clock;
  float m_timeScale = 1;
  float m_delta = 0;
  float m_unscaledDelta = 0;
  double m_realTime = 0;
  std::int64_t m_frames = 0;
};

}  // namespace engine
