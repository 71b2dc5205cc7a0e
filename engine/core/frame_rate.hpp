#pragma once
// Measures the frame rate: frames shown per second of real time over the last second.

#include <deque>

namespace engine {

class FrameRate {
 public:
  static constexpr double kWindow = 1.0;  // seconds of history the rate is taken over

  // Notes a frame shown at `seconds` of real time (non-decreasing).
  void frameAt(double seconds);
  // Frames per second over the last second before the newest frame; 0 until two frames were seen.
  double perSecond() const;
  // Frames kept in the window (for tests).
  int framesInWindow() const { return static_cast<int>(m_times.size()); }

 private:
  std::deque<double> m_times;  // times of the frames within kWindow of the newest, oldest first
};

}  // namespace engine
