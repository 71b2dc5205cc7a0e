#pragma once
// Requests rewarded videos (mediation network first, then the video network), takes the video
// network's result and pays the reward of the reward index stored under "btnindex" when the
// video was watched to the end. One per scene; the live one is `instance`.

#include "ads/ad_reward_hooks.hpp"
#include "engine/ads/ad_settings.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"

class ShowRewardedVideoScript;

class NimbusAdsExample : public engine::Component {
  ENGINE_COMPONENT(NimbusAdsExample)
 public:
  ~NimbusAdsExample() override;

  static NimbusAdsExample* instance;  // the live component, or null

  // True while the video being shown came from the mediation network, so that its reward event
  // pays exactly once.
  bool calledFromMediation = false;
  // The bridge to the mediation network's videos (set in the scene); without it only the video
  // network serves.
  ShowRewardedVideoScript* rewardedVideo = nullptr;
  // The mission controller's rewards (play scene).
  AdRewardHooks missionHooks;

  // Stores "btnindex" = index (any value) and requests a video.
  void buttonIndexShow(int index);
  // Requests a video for the reward index already stored; errors of the services are logged.
  void ShowRewardedAd();
  // Shows the video network's rewarded placement if it is ready; nothing otherwise.
  void ShowVideoNetworkRewardedAd();
  // The video network's result: finished pays, skipped and failed are logged.
  void HandleShowResult(engine::AdResult result);
  // Pays the reward of the stored "btnindex": 1 → 1000 coins, 2 → the level reward again, 5 → 500
  // coins and the picked level starts, 8 → 500 coins, 3/4/6/7/9/10 → the failed level goes on,
  // anything else nothing.
  void ShowRewards();

  void awake() override;
  ENGINE_NAMED(NimbusAdsExample);

 private:
  void showRewardedVideo();
};
