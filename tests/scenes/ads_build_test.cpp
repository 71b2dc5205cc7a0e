// The rewarded-video pieces of the real play scene: the shell's requests reach the requester, the
// mission's rewards go through its hook slots, and the overlay shows while a video plays.
#include "scenes/ads_build.hpp"

#include <gtest/gtest.h>

#include "ads/nimbus_ads_example.hpp"
#include "engine/engine.hpp"
#include "scenes/scene_registry.hpp"
#include "shell/game_manager.hpp"

namespace test {

namespace {

class PlayAdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.prefs().openInMemory();
    engine.prefs().setInt("money", 1000);
    scenes::registerGameScenes(engine);
    engine.scenes().loadScene(1);
    engine.frame(1.0 / 60);
    ads = NimbusAdsExample::instance;
    gm = GameManager::instance;
    ASSERT_NE(ads, nullptr);
    ASSERT_NE(gm, nullptr);
    ads->missionHooks.ContinueByAds = [this] { ++continues; };
    ads->missionHooks.DoubleRewards = [this] { ++doublings; };
  }
  void watch() { engine.advance(5.1); }

  engine::Engine engine;
  NimbusAdsExample* ads = nullptr;
  GameManager* gm = nullptr;
  int continues = 0;
  int doublings = 0;
};

TEST_F(PlayAdsTest, TheShellsRequestsPayCoinsAndTheMissionsRewardsThroughTheHooks) {
  ASSERT_TRUE(gm->hooks.buttonIndexShow);
  gm->hooks.buttonIndexShow(8);
  engine.frame(1.0 / 60);
  engine::GameObject* screen = engine.activeScene()->findAny("AdScreen");
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->activeSelf());
  watch();
  EXPECT_FALSE(screen->activeSelf());
  EXPECT_EQ(engine.prefs().getInt("money"), 1500);

  for (int reason : {3, 6, 7, 9, 10}) {
    gm->hooks.buttonIndexShow(reason);
    watch();
  }
  EXPECT_EQ(continues, 5);
  gm->hooks.buttonIndexShow(2);
  watch();
  EXPECT_EQ(doublings, 1);
  EXPECT_EQ(engine.prefs().getInt("money"), 1500);
}

}  // namespace

}  // namespace test
