// The mission's rewarded videos end to end through the console and the real play scene: a
// continue after each failure reason, and the doubling of a finished level's reward (which a
// skipped video does not pay).
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/slider.hpp"
#include "mission/mission_manager.hpp"
#include "tests/mission/console_play_fixture.hpp"

namespace test {
namespace {

using MissionRewardsTest = ConsolePlayTest;

TEST_F(MissionRewardsTest, EachFailureIsContinuedByAWatchedVideo) {
  struct Case {
    const char* event;  // the failure raised
    int reason;         // "btnindex" it stores, the continue's reward index
  };
  const Case cases[] = {{"timeout", 3}, {"fall", 6}, {"health", 7}, {"ground", 9}, {"passanger", 10}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.event);
    startLevel(0);
    if (k.reason == 3) {
      ask("advance 175");  // the parked bus's clock runs out
    } else if (k.reason == 7) {
      for (int hit = 0; hit < 50; ++hit) ask("call MissionManager.MissionTriggerEvent health");  // 2 each at rest
    } else {
      ASSERT_EQ(ask(std::string("call MissionManager.MissionTriggerEvent ") + k.event), "ok");
    }
    EXPECT_EQ(ask("pref btnindex"), "int " + std::to_string(k.reason));
    EXPECT_EQ(ask("field GameManager.GamePauseState"), "true");
    EXPECT_EQ(ask("shown LevelFailAdPanel"), "1");
    EXPECT_EQ(ask("tap ContinueButton"), "ok");
    ask("advance 7");  // the video plays its seconds in real time, then pays
    EXPECT_EQ(ask("field GameManager.GamePauseState"), "false") << "the level goes on";
    EXPECT_EQ(ask("shown FailedTitleText"), "0");
    if (k.reason == 3) {
      EXPECT_GT(MissionManager::instance->MissionTime, 55.0f);
    }
    if (k.reason == 7) {
      EXPECT_NEAR(MissionManager::instance->FireSlider->value(), 50.0f, 0.01f);
    }
  }
}

TEST_F(MissionRewardsTest, AWatchedVideoDoublesTheRewardAndASkippedOnePaysNothing) {
  startLevel(0);
  ask("autopilot on");
  for (int i = 0; i < 60 && ask("shown CompleteHeadText") != "1"; ++i) ask("advance 5");
  ASSERT_EQ(ask("shown CompleteHeadText"), "1");
  const int total = askInt("text MissionManager.CompleteTotalText");
  const std::string paid = ask("pref money");

  ASSERT_EQ(ask("ads video skipped"), "ok");
  EXPECT_EQ(ask("tap DoubleRewBtn"), "ok");
  ask("advance 7");
  EXPECT_EQ(ask("pref money"), paid) << "a skipped video pays nothing";

  ASSERT_EQ(ask("ads video finished"), "ok");
  EXPECT_EQ(ask("tap DoubleRewBtn"), "ok");
  ask("advance 7");
  EXPECT_EQ(ask("pref money"), "int " + std::to_string(std::stoi(paid.substr(4)) + total));
  EXPECT_EQ(ask("text MissionManager.CompleteTotalText"), std::to_string(2 * total));
  EXPECT_NE(ask("tap DoubleRewBtn").find("error"), std::string::npos) << "doubled once only";
}

}  // namespace
}  // namespace test
