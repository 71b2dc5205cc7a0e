#pragma once
// The one video that the ad services are showing: it plays for a number of real seconds (game
// time may stand still meanwhile), can be closed early, and holds while the application is in the
// background. Whoever started it learns how it ended, once.

#include <functional>
#include <string>

namespace engine {

class AdScreen {
 public:
  // Told once when the video ends: true when it played to the end, false when it was closed.
  using OnEnd = std::function<void(bool watchedToEnd)>;

  bool showing() const { return m_showing; }
  double secondsLeft() const { return m_showing ? m_left : 0; }  // real seconds, >= 0
  const std::string& network() const { return m_network; }       // the network showing, empty when none
  int started() const { return m_started; }                      // videos started so far

  // Starts a video of `seconds` real seconds for `network`; the caller makes sure none is showing.
  void start(const std::string& network, double seconds, OnEnd onEnd);
  // Counts `realSeconds` off the video; tells its owner when it ends.
  void advance(double realSeconds);
  // Closes the showing video before its end (the close button); nothing when none is showing.
  void close();
  // While paused the countdown holds.
  void setPaused(bool paused) { m_paused = paused; }

 private:
  void finish(bool watchedToEnd);

  bool m_showing = false;
  bool m_paused = false;
  double m_left = 0;
  int m_started = 0;
  std::string m_network;
  OnEnd m_onEnd;
};

}  // namespace engine
