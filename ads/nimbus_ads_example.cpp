/*
 * Turns a button's reward index into a video request and, once the video has earned it, into a
 * payout. The index travels through the preferences, not as an argument: buttonIndexShow stores it
 * and ShowRewards reads it back, whichever network showed the video. Requests go through the
 * mediation bridge when one is set, otherwise straight to the video network, whose result comes
 * back through HandleShowResult. Coins go to the GameManager, while doubling and continuing go
 * through missionHooks.
 */
#include "ads/nimbus_ads_example.hpp"

#include "ads/show_rewarded_video_script.hpp"
#include "engine/ads/mediation_network.hpp"
#include "engine/ads/video_ad_network.hpp"
#include "engine/services/services.hpp"
#include "shell/game_manager.hpp"
#include "shell/pref_keys.hpp"

NimbusAdsExample* NimbusAdsExample::instance = nullptr;

namespace {
constexpr int kCoinsBig = 1000;   // reward index 1
constexpr int kCoinsSmall = 500;  // reward indices 5 and 8

// Reward indices by what they pay.
enum RewardIndex {
  kNothing = 0,
  kCoins1000 = 1,
  kDouble = 2,
  kContinueTimeOut = 3,
  kContinue = 4,
  kCoinsThenLevel = 5,
  kContinueFall = 6,
  kContinueHealth = 7,
  kCoins500 = 8,
  kContinueLoad = 9,
  kContinueWorker = 10,
};

bool isContinue(int index) {
  switch (index) {
    case kContinueTimeOut:
    case kContinue:
    case kContinueFall:
    case kContinueHealth:
    case kContinueLoad:
    case kContinueWorker:
      return true;
    default:
      return false;
  }
}
}  // namespace

NimbusAdsExample::~NimbusAdsExample() {
  // Another component's awake may already have claimed the pointer, so it is cleared only while it
  // still names this one.
  if (instance == this) instance = nullptr;
}

void NimbusAdsExample::awake() { instance = this; }

void NimbusAdsExample::buttonIndexShow(int index) {
  // Has to be stored before the request, because the payout reads this preference: 8 stored here
  // later pays 500 coins.
  engine().prefs().setInt(prefkey::kBtnIndex, index);
  showRewardedVideo();
}

void NimbusAdsExample::ShowRewardedAd() { showRewardedVideo(); }

void NimbusAdsExample::showRewardedVideo() {
  try {
    if (rewardedVideo) {
      rewardedVideo->ShowRewardedVideoButtonClicked();
    } else {
      // Drops a mark left by an earlier mediation video, so that a late reward event from there
      // cannot pay on top of this video's own result.
      calledFromMediation = false;
      ShowVideoNetworkRewardedAd();
    }
  } catch (const engine::AdError& e) {
    engine().log().line("error: rewarded video request: " + e.message);
  }
}

void NimbusAdsExample::ShowVideoNetworkRewardedAd() {
  engine::VideoAdNetwork& video = engine().ads().video();
  // A placement that is not ready ends the request without a result, so nothing is paid; the index
  // stays stored for the next request.
  if (!video.isReady(engine::VideoAdNetwork::kRewardedPlacement)) return;
  try {
    // The result may come after this scene was replaced: it goes to the live component then.
    video.show(engine::VideoAdNetwork::kRewardedPlacement, [](engine::AdResult result) {
      if (instance) instance->HandleShowResult(result);
    });
  } catch (const engine::AdError& e) {
    engine().log().line("error: rewarded video: " + e.message);
  }
}

void NimbusAdsExample::HandleShowResult(engine::AdResult result) {
  switch (result) {
    case engine::AdResult::Finished:
      ShowRewards();
      break;
    case engine::AdResult::Skipped:
      engine().log().line("The ad was skipped before reaching the end.");
      break;
    case engine::AdResult::Failed:
      engine().log().line("error: The ad failed to be shown.");
      break;
  }
}

void NimbusAdsExample::ShowRewards() {
  // The index is not cleared by paying, so each call pays again. Paying once per video is up to
  // the callers, as OnRewarded does with its mark.
  const int index = engine().prefs().getInt(prefkey::kBtnIndex);
  GameManager* gm = GameManager::instance;
  // Decided by the index alone: index 1 without a GameManager adds no coins but still counts as
  // paid.
  bool paid = true;
  if (index == kCoins1000) {
    if (gm) gm->AddCoins(kCoinsBig);
  } else if (index == kDouble) {
    if (missionHooks.DoubleRewards) missionHooks.DoubleRewards();
  } else if (index == kCoinsThenLevel) {
    if (gm) {
      gm->AddCoins(kCoinsSmall);
      gm->OnAdCompleteLevel();
    }
  } else if (index == kCoins500) {
    if (gm) gm->AddCoins(kCoinsSmall);
  } else if (isContinue(index)) {
    if (missionHooks.ContinueByAds) missionHooks.ContinueByAds();
  } else {
    paid = false;  // 0 and any unknown index pay nothing
  }
  if (paid) engine().ads().recordRewardPaid();
}

ENGINE_NAMES(NimbusAdsExample) {
  ENGINE_FIELD(calledFromMediation);
  ENGINE_FIELD(rewardedVideo);
  ENGINE_OP(buttonIndexShow);
  ENGINE_OP(ShowRewardedAd);
  ENGINE_OP(ShowVideoNetworkRewardedAd);
  ENGINE_OP(ShowRewards);
  // Bound by hand because the argument must first be matched to a result by name; an unknown name
  // reports failure and pays nothing.
  bind.op("HandleShowResult", {1},
          [](NimbusAdsExample& self, const engine::NameTable::Args& a) -> engine::NameTable::OpResult {
            for (engine::AdResult r : {engine::AdResult::Failed, engine::AdResult::Skipped, engine::AdResult::Finished})
              if (a[0] == engine::adResultName(r)) {
                self.HandleShowResult(r);
                return {true, "ok"};
              }
            return {false, "HandleShowResult takes failed, skipped or finished"};
          });
}
