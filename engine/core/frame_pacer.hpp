#pragma once
// Paces frames to the display's refresh when swapping does not wait for it (no vsync): tells how
// long to sleep so that frames start one refresh interval apart, and never lets a late frame
// make the next ones hurry to catch up.

namespace engine {

class FramePacer {
 public:
  // `hertz` is the display's refresh rate; 0 or less turns pacing off.
  explicit FramePacer(double hertz = 60) { setRate(hertz); }
  void setRate(double hertz) { m_interval = hertz > 0 ? 1.0 / hertz : 0; }
  // Seconds between frame starts, 0 when pacing is off.
  double interval() const { return m_interval; }
  // Given the real time `now` in seconds at the end of a frame, the seconds to sleep before the
  // next frame starts, [0, interval]; that start is remembered as the next frame's.
  double sleepBefore(double now);

 private:
  double m_interval = 0;
  double m_lastStart = -1;  // when the last paced frame started, seconds; -1 before the first
};

}  // namespace engine
