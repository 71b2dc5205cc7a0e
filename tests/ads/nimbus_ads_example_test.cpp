// Rewarded videos in the game: what each reward index pays when a video is watched to the end,
// through either network, and what a skipped, failed, unavailable or duplicated one pays.
#include "ads/nimbus_ads_example.hpp"

#include <gtest/gtest.h>

#include "tests/ads/ads_fixture.hpp"

namespace test {

namespace {

constexpr int kStart = 10500;  // coins of a first start

enum class Network { Mediation, Video };

// What a watched video of one reward index pays: coins, continues, doublings, and whether the
// picked level starts loading.
struct Pays {
  int index;
  int coins;
  int continues;
  int doublings;
  bool levelStarts;
};

const Pays kTable[] = {
    // index, coins, continues, doublings, level starts
    {0, 0, 0, 0, false},  {1, 1000, 0, 0, false}, {2, 0, 0, 1, false},  {3, 0, 1, 0, false},   {4, 0, 1, 0, false},
    {5, 500, 0, 0, true}, {6, 0, 1, 0, false},    {7, 0, 1, 0, false},  {8, 500, 0, 0, false}, {9, 0, 1, 0, false},
    {10, 0, 1, 0, false}, {11, 0, 0, 0, false},   {12, 0, 0, 0, false}, {-1, 0, 0, 0, false},
};

TEST_F(AdsTest, EachRewardIndexPaysItsRewardOnceThroughEitherNetwork) {
  for (Network network : {Network::Video, Network::Mediation}) {
    for (const Pays& p : kTable) {
      SCOPED_TRACE(std::string(network == Network::Video ? "video network" : "mediation") + ", index " +
                   std::to_string(p.index));
      engine.prefs().deleteAll();
      startScene();
      continues = doublings = 0;
      if (network == Network::Mediation) useMediation(/*duplicateReward=*/true);
      run("SetLevel", {"1"});  // the level that index 5 starts
      nimbus->buttonIndexShow(p.index);
      EXPECT_EQ(pref("btnindex"), p.index);
      EXPECT_EQ(nimbus->calledFromMediation, network == Network::Mediation);
      frames(kVideoFrames - 2);
      EXPECT_EQ(pref("money"), kStart);  // nothing before the end
      frames(3);  // the video ends; a level it starts is still loading, this scene still live
      EXPECT_EQ(pref("money"), kStart + p.coins);
      EXPECT_EQ(gm->coinval, kStart + p.coins);
      EXPECT_EQ(continues, p.continues);
      EXPECT_EQ(doublings, p.doublings);
      EXPECT_EQ(gm->issceneloading, p.levelStarts);
      EXPECT_EQ(pref("btnindex"), p.index);  // kept until the next request
      EXPECT_FALSE(nimbus->calledFromMediation);
    }
  }
}

TEST_F(AdsTest, ADuplicatedMediationRewardPaysOnce) {
  startScene();
  useMediation(/*duplicateReward=*/true);
  engine.prefs().setInt("btnindex", 6);  // a fall
  call(*gm, "PlayLevelPanel");
  nimbus->ShowRewardedAd();
  watch();
  EXPECT_EQ(continues, 1);
  EXPECT_EQ(engine.ads().rewardsPaid(), 1);
  EXPECT_TRUE(engine.log().contains("rewarded video: rewarded 1 Virtual Item"));
}

TEST_F(AdsTest, IndexFiveSkippedFailedOrUnavailableStartsNothing) {
  for (const char* how : {"skipped", "failed", "unavailable"}) {
    SCOPED_TRACE(how);
    engine.prefs().deleteAll();
    startScene();
    setVideo(how);
    run("SetLevel", {"1"});
    run("FeeCointPromptActive", {"true"});
    watch();
    EXPECT_EQ(videoRequests.back(), 5);
    EXPECT_EQ(pref("money"), kStart);
    EXPECT_FALSE(gm->issceneloading);
    EXPECT_FALSE(engine.prefs().hasKey("levelnumber"));
  }
  EXPECT_TRUE(engine.log().contains("The ad was skipped before reaching the end."));
  EXPECT_TRUE(engine.log().contains("error: The ad failed to be shown."));
}

TEST_F(AdsTest, ClosingTheVideoPaysNothingOnEitherNetwork) {
  for (Network network : {Network::Video, Network::Mediation}) {
    engine.prefs().deleteAll();
    startScene();
    if (network == Network::Mediation) useMediation();
    nimbus->buttonIndexShow(7);
    frames(60);
    engine.ads().closeVideo();
    watch();
    EXPECT_EQ(continues, 0);
    EXPECT_EQ(engine.ads().rewardsPaid(), 0);
  }
}

TEST_F(AdsTest, FreeModeOpensItsPanelWhetherOrNotAVideoIsAvailable) {
  for (const char* video : {"finished", "unavailable"}) {
    SCOPED_TRACE(video);
    engine.prefs().deleteAll();
    startScene();
    setVideo(video);
    run("SetMode", {"1"});
    EXPECT_EQ(videoRequests.back(), 0);
    EXPECT_EQ(pref("btnindex"), 0);
    EXPECT_EQ(activePanel(), 8);
    watch();
    EXPECT_EQ(activePanel(), 8);
    EXPECT_EQ(pref("money"), kStart);
  }
}

TEST_F(AdsTest, ARewardReachesTheLiveRequesterAfterTheSceneWasReplaced) {
  startScene();
  nimbus->buttonIndexShow(8);
  engine.scenes().loadScene(0);  // a new copy of the scene while the video plays
  frames(1);
  NimbusAdsExample* live = NimbusAdsExample::instance;
  ASSERT_NE(live, nullptr);
  watch();
  EXPECT_EQ(pref("money"), kStart + 500);
}

TEST_F(AdsTest, ARequestWhileAVideoPlaysIsIgnored) {
  startScene();
  nimbus->buttonIndexShow(1);
  frames(10);
  nimbus->buttonIndexShow(8);  // nothing ready: nothing shown, but the index is stored
  watch();
  EXPECT_EQ(pref("money"), kStart + 500);  // the reward follows the index stored when it ends
  EXPECT_EQ(engine.ads().videosShown(), 1);
}

TEST_F(AdsTest, VideoNetworkResultsByName) {
  startScene();
  engine.prefs().setInt("btnindex", 1);
  EXPECT_TRUE(call(*nimbus, "HandleShowResult", {"skipped"}).ok);
  EXPECT_EQ(pref("money"), kStart);
  EXPECT_TRUE(call(*nimbus, "HandleShowResult", {"finished"}).ok);
  EXPECT_EQ(pref("money"), kStart + 1000);
  EXPECT_FALSE(call(*nimbus, "HandleShowResult", {"later"}).ok);
}

}  // namespace

}  // namespace test
