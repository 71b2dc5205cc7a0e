#pragma once
// The simulated mediation ad network: client-side reward callbacks, the device's advertiser id,
// an integration check, a user id, the consent answer, start-up with the application's key,
// rewarded videos (availability, show, the events of a shown video) and the application's pause.
// Every event reaches the listeners through the callback queue, after the request returned; a
// reward may be reported twice for one video when the settings ask for it, as some networks do.

#include <functional>
#include <map>
#include <string>

#include "engine/ads/ad_callback_queue.hpp"
#include "engine/ads/ad_screen.hpp"
#include "engine/ads/ad_settings.hpp"

namespace engine {

class Log;

// The reward that a placement of the mediation network pays (the network's own naming).
struct AdPlacement {
  std::string name = "DefaultRewardedVideo";
  std::string rewardName = "Virtual Item";
  int rewardAmount = 1;
};

// Rewarded-video events; any of them may be left empty. The instance variants name the network
// instance that served the video.
struct MediationListener {
  std::function<void()> onAdOpened, onAdClosed, onAdStarted, onAdEnded, onAdClicked;
  std::function<void(bool available)> onAvailabilityChanged;
  std::function<void(const AdPlacement& placement)> onAdRewarded;
  std::function<void(const std::string& error)> onAdShowFailed;
  std::function<void(const std::string&instanceId)> onInstanceOpened, onInstanceClosed, onInstanceClicked;
  std::function<void(const std::string& instanceId, const AdPlacement& placement)> onInstanceRewarded;
  std::function<void(const std::string& instanceId, const std::string& error)> onInstanceShowFailed;
};

// Raised by a request the network cannot take (showing before start-up, or over another video).
struct AdError {
  std::string message;
};

class MediationNetwork {
 public:
  static constexpr int kAppKeyDigits = 8;  // hexadecimal digits of an application key

  MediationNetwork(const AdSettings& settings, AdScreen& screen, AdCallbackQueue& queue, Log& log);

  // Reward events come back to the game's code rather than to a server.
  void setClientSideCallbacks(bool on);
  bool clientSideCallbacks() const { return m_clientSide; }
  // The device's advertiser id (fixed for this simulated device).
  std::string advertiserId() const;
  // Checks the integration and writes the result to the log.
  void validateIntegration();
  void setUserId(const std::string& id);
  const std::string& userId() const { return m_userId; }
  // The player's data-protection consent: true given, false refused.
  void setConsent(bool given);
  bool consentGiven() const { return m_consent; }
  int consentCalls() const { return m_consentCalls; }  // how often consent was passed
  // Starts the network under `appKey` (8 hexadecimal digits); a bad key leaves it without videos
  // (logged, the key never in full). May be called again.
  void init(const std::string& appKey);
  bool initialised() const { return m_initialised; }
  int initCalls() const { return m_initCalls; }
  // A rewarded video can be shown now.
  bool isRewardedVideoAvailable() const;
  // Shows a rewarded video; its events follow through the queue. Throws AdError before start-up
  // or while a video is showing; with no video available only a show-failed event follows.
  void showRewardedVideo();
  // The application went to (true) or came back from the background: a showing video holds.
  void onApplicationPause(bool paused);
  bool paused() const { return m_paused; }

  // Listeners by handle; a removed one gets nothing more, even what was already posted.
  int addListener(MediationListener listener);
  void removeListener(int handle);

  // The key as it may appear in a log: all but its last two characters masked.
  static std::string maskedKey(const std::string& appKey);
  static bool validKey(const std::string& appKey);

 private:
  template <class Event>
  void postToListeners(Event event);
  void ended(bool watchedToEnd);

  const AdSettings* m_settings;
  AdScreen* m_screen;
  AdCallbackQueue* m_queue;
  Log* m_log;
  std::map<int, MediationListener> m_listeners;
  int m_nextHandle = 1;
  bool m_clientSide = false;
  bool m_consent = true;
  int m_consentCalls = 0;
  bool m_initialised = false;
  int m_initCalls = 0;
  bool m_paused = false;
  std::string m_userId;
};

}  // namespace engine
