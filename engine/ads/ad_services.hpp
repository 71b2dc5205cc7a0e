#pragma once
// The run's two simulated ad services and the one screen they show videos on: the mediation
// network (asked first by the game) and the video network. Their callbacks run on the main thread
// when the frame calls advance(), never inside a request. Also keeps the run's counts of videos
// shown and rewards the game paid, for the console.

#include <string>

#include "engine/ads/ad_callback_queue.hpp"
#include "engine/ads/ad_screen.hpp"
#include "engine/ads/ad_settings.hpp"
#include "engine/ads/mediation_network.hpp"
#include "engine/ads/video_ad_network.hpp"

namespace engine {

class Log;

class AdServices {
 public:
  explicit AdServices(Log& log);
  AdServices(const AdServices&) = delete;
  AdServices& operator=(const AdServices&) = delete;

  AdSettings& settings() { return m_settings; }  // takes effect at the next request
  MediationNetwork& mediation() { return m_mediation; }
  VideoAdNetwork& video() { return m_video; }

  // A video is on the screen (the game shows its overlay and mutes its sound meanwhile).
  bool showing() const { return m_screen.showing(); }
  double secondsLeft() const { return m_screen.secondsLeft(); }  // real seconds of the showing video
  // The player closed the showing video before its end: it counts as skipped.
  void closeVideo() { m_screen.close(); }
  // Counts `realSeconds` off the showing video and runs the callbacks that are due; once a frame.
  void advance(double realSeconds);

  int videosShown() const { return m_screen.started(); }  // videos that started playing in this run
  int rewardsPaid() const { return m_paid; }              // rewards the game paid in this run
  void recordRewardPaid() { ++m_paid; }                   // the game paid a reward
  // "<settings>; shown N, rewards paid M".
  std::string describe() const;

 private:
  AdSettings m_settings;
  AdCallbackQueue m_queue;
  AdScreen m_screen;
  MediationNetwork m_mediation;
  VideoAdNetwork m_video;
  int m_paid = 0;
};

}  // namespace engine
