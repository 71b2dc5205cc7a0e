/*
 * Connects the mediation network's events to the payout in NimbusAdsExample. A click marks
 * calledFromMediation there before showing a mediation video, and the rewarded event pays only
 * while that mark is set, then clears it. Without an available mediation video the mark is cleared
 * and the video network takes over. The remaining events are only logged.
 */
#include "ads/show_rewarded_video_script.hpp"

#include "ads/nimbus_ads_example.hpp"
#include "engine/ads/mediation_network.hpp"
#include "engine/services/services.hpp"

// Leaves m_listener at 0 instead of copying it: a copy holding the same handle would skip
// subscribing in start, and its destruction would remove the original's listener.
ShowRewardedVideoScript::ShowRewardedVideoScript(const ShowRewardedVideoScript& other) : Component(other) {}

ShowRewardedVideoScript::~ShowRewardedVideoScript() { unsubscribe(); }

void ShowRewardedVideoScript::ShowRewardedVideoButtonClicked() {
  NimbusAdsExample* ads = NimbusAdsExample::instance;
  engine::MediationNetwork& mediation = engine().ads().mediation();
  if (mediation.isRewardedVideoAvailable()) {
    // Marked before the show call, so that a reward reported at any time after it finds the mark
    // set.
    if (ads) ads->calledFromMediation = true;
    mediation.showRewardedVideo();
    return;
  }
  if (!ads) return;
  ads->calledFromMediation = false;
  ads->ShowVideoNetworkRewardedAd();
}

void ShowRewardedVideoScript::OnRewarded() {
  NimbusAdsExample* ads = NimbusAdsExample::instance;
  if (!ads || !ads->calledFromMediation) return;  // a second report of the same video pays nothing
  // Cleared before paying, so a repeated report arriving during the payout is already refused.
  ads->calledFromMediation = false;
  ads->ShowRewards();
}

void ShowRewardedVideoScript::start() {
  if (m_listener) return;
  engine::Log& log = engine().log();
  auto note = [&log](const std::string& what) { return [&log, what] { log.line("rewarded video: " + what); }; };
  auto noteInstance = [&log](const std::string& what) {
    return [&log, what](const std::string& id) { log.line("rewarded video: " + what + " (instance " + id + ")"); };
  };
  engine::MediationListener l;
  l.onAdOpened = note("opened");
  l.onAdClosed = note("closed");
  l.onAdStarted = note("started");
  l.onAdEnded = note("ended");
  l.onAdClicked = note("clicked");
  l.onAvailabilityChanged = [&log](bool available) {
    log.line(std::string("rewarded video: availability ") + (available ? "on" : "off"));
  };
  l.onAdShowFailed = [&log](const std::string& error) { log.line("rewarded video: show failed: " + error); };
  // The one callback that captures this, so the listener must be removed before the component goes
  // away.
  l.onAdRewarded = [this, &log](const engine::AdPlacement& p) {
    log.line("rewarded video: rewarded " + std::to_string(p.rewardAmount) + " " + p.rewardName);
    OnRewarded();
  };
  l.onInstanceOpened = noteInstance("opened");
  l.onInstanceClosed = noteInstance("closed");
  l.onInstanceClicked = noteInstance("clicked");
  // Logs only: paying here as well would compete with onAdRewarded over the same video.
  l.onInstanceRewarded = [&log](const std::string& id, const engine::AdPlacement& p) {
    log.line("rewarded video: instance " + id + " rewarded " + p.name);
  };
  l.onInstanceShowFailed = [&log](const std::string& id, const std::string& error) {
    log.line("rewarded video: instance " + id + " show failed: " + error);
  };
  m_listener = engine().ads().mediation().addListener(std::move(l));
}

void ShowRewardedVideoScript::onDestroy() { unsubscribe(); }

void ShowRewardedVideoScript::unsubscribe() {
  if (!m_listener) return;
  engine().ads().mediation().removeListener(m_listener);
  // Zeroing the handle makes a second call harmless, since both onDestroy and the destructor
  // unsubscribe.
  m_listener = 0;
}

ENGINE_NAMES(ShowRewardedVideoScript) {
  ENGINE_OP(ShowRewardedVideoButtonClicked);
  ENGINE_OP(OnRewarded);
}
