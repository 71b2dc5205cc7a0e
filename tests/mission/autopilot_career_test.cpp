// End to end: from a fresh save the autopilot plays career level 1 through the real physics, the
// way a player would, and the level pays what its completion panel says.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ui/slider.hpp"
#include "mission/mission_manager.hpp"
#include "scenes/autopilot_play_through.hpp"
#include "scenes/level_data.hpp"
#include "scenes/vehicle_catalog.hpp"
#include "tests/mission/console_play_fixture.hpp"

namespace test {
namespace {

using AutopilotCareerTest = ConsolePlayTest;

TEST_F(AutopilotCareerTest, FirstLevelFromAFreshSavePaysItsRewardAndOpensTheNext) {
  const auto lines = scenes::autopilotPlayThrough(console);
  ASSERT_FALSE(lines.empty());
  ASSERT_EQ(lines[0], "CompleteHeadText: LEVEL COMPLETE") << lines[0];
  const MissionManager* mm = MissionManager::instance;
  ASSERT_NE(mm, nullptr);
  ASSERT_NE(mm->FireSlider, nullptr);

  // The panel's lines follow the reward formula: base + health bonus + time bonus.
  const int base = askInt("text MissionManager.CompleteCoinText");
  const int tb = askInt("text MissionManager.CompleteBonusText");
  const int hb = askInt("text MissionManager.CompleteHealthText");
  const int total = askInt("text MissionManager.CompleteTotalText");
  EXPECT_EQ(base, scenes::LevelTable::standard().levels[0].MissionCoin);
  EXPECT_EQ(hb, static_cast<int>(mm->FireSlider->value() * mm->HealthBonusCoin));
  EXPECT_EQ(tb, static_cast<int>(mm->MissionTime));
  EXPECT_GT(tb, 0) << "finished within its time";
  EXPECT_EQ(total, base + hb + tb);
  EXPECT_EQ(ask("text MissionManager.CompleteLevelText"), "LEVEL 1");

  // The first bus was bought from the first start's coins; the level paid its total.
  const int price = scenes::VehicleCatalog::standard().vehicles[0].price;
  EXPECT_EQ(ask("pref money"), "int " + std::to_string(10500 - price + total));
  EXPECT_EQ(ask("pref lvlcomplete0"), "int 1");

  // Doubling pays the total once more; the next level is level 2.
  EXPECT_EQ(ask("call MissionManager.DoubleRewards"), "ok");
  EXPECT_EQ(ask("pref money"), "int " + std::to_string(10500 - price + 2 * total));
  EXPECT_EQ(ask("tap CompleteLevelObjGo"), "ok");
  ask("advance 3");
  EXPECT_EQ(ask("scene"), "play");
  EXPECT_EQ(ask("pref levelnumber"), "int 1");
  EXPECT_EQ(ask("field MissionManager.LvlNumver"), "1");
}

// Every career level can be finished in its time: the autopilot drives each through the real town
// and physics, reaching every pick-up stop and then the finish with time left on the clock.
class AutopilotEveryLevelTest : public ConsolePlayTest, public ::testing::WithParamInterface<int> {};

TEST_P(AutopilotEveryLevelTest, FinishesInTime) {
  const int level = GetParam();
  startLevel(level);
  ask("autopilot on");
  for (int i = 0; i < 100 && ask("field MissionManager.MissionComplete") != "true"; ++i) ask("advance 5");
  const MissionManager* mm = MissionManager::instance;
  ASSERT_NE(mm, nullptr);
  EXPECT_TRUE(mm->MissionComplete) << "autopilot " << ask("field Autopilot.phase");
  EXPECT_EQ(mm->MissionNum, mm->MissionCount);
  EXPECT_EQ(mm->MissionCount, scenes::LevelTable::standard().levels[static_cast<std::size_t>(level)].LevelPick + 1);
  EXPECT_GT(mm->MissionTime, 0.0f) << "time left";
}

INSTANTIATE_TEST_SUITE_P(Career, AutopilotEveryLevelTest, ::testing::Range(0, 20));

}  // namespace
}  // namespace test
