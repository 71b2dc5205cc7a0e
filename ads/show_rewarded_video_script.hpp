#pragma once
// The bridge to the mediation network's rewarded videos: shows one when the network has it
// (otherwise hands the request to the video network), listens to the network's video events from
// its first frame until it is destroyed, and hands an earned reward to NimbusAdsExample once.

#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"

class ShowRewardedVideoScript : public engine::Component {
  ENGINE_COMPONENT(ShowRewardedVideoScript)
 public:
  ShowRewardedVideoScript() = default;
  ShowRewardedVideoScript(const ShowRewardedVideoScript& other);
  ~ShowRewardedVideoScript() override;

  // Shows a rewarded video, mediation network first, marking where it came from.
  void ShowRewardedVideoButtonClicked();
  // The mediation network reported a reward: pays it when the showing video came from there.
  void OnRewarded();

  void start() override;
  void onDestroy() override;
  ENGINE_NAMED(ShowRewardedVideoScript);

 private:
  void unsubscribe();
  int m_listener = 0;  // the mediation network's listener handle, 0 when not listening
};
