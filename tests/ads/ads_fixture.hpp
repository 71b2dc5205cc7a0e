#pragma once
// The shell's stand-in scene with the rewarded-video requester and its mediation bridge, the
// shell's requests wired to it and the mission's rewards counted through the hook slots.

#include <string>

#include "ads/nimbus_ads_example.hpp"
#include "ads/show_rewarded_video_script.hpp"
#include "tests/shell/shell_fixture.hpp"

namespace test {

class AdsTest : public ShellTest {
 protected:
  static constexpr const char* kKey = "1f2e3d4c";
  static constexpr int kVideoFrames = 300;  // a 5 s video at 60 frames a second

  void SetUp() override {
    ShellTest::SetUp();
    build = [this](engine::Scene& s) {
      buildShell(s);
      engine::GameObject& obj = s.createObject("NimbusAds");
      nimbus = &obj.addComponent<NimbusAdsExample>();
      nimbus->rewardedVideo = &obj.addComponent<ShowRewardedVideoScript>();
      nimbus->missionHooks.ContinueByAds = [this] { ++continues; };
      nimbus->missionHooks.DoubleRewards = [this] { ++doublings; };
      gm->hooks.buttonIndexShow = [this](int i) {
        videoRequests.push_back(i);
        nimbus->buttonIndexShow(i);
      };
    };
  }

  // Which network has a video: the mediation network (started with a good key) or the video one.
  void useMediation(bool duplicateReward = false) {
    engine.ads().mediation().init(kKey);
    engine.ads().settings().mediationAvailable = true;
    engine.ads().settings().duplicateReward = duplicateReward;
  }
  void setVideo(const std::string& result) {
    std::string error;
    ASSERT_TRUE(engine.ads().settings().apply("video", result, error)) << error;
  }
  // Plays the showing video to its end (and a little more).
  void watch() { frames(kVideoFrames + 2); }

  NimbusAdsExample* nimbus = nullptr;
  int continues = 0;
  int doublings = 0;
};

}  // namespace test
