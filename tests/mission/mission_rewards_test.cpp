// The reward of a finished level, the completion panel, the doubling and the next level.
#include "tests/mission/mission_fixture.hpp"

namespace test {
namespace {

// Checks what the end of a level pays and shows, in career, random and free mode. A test that
// needs a known base sets a coin table before the start, then ends the level through finish() or
// the shell's LeavePanel, and compares the panel texts with the coins in the save. DoubleRewards
// comes after completion because it pays that completion's total a second time.
class RewardTest : public MissionTest {
 protected:
  // Finishes the level at once with `health` left and `left` seconds on the clock.
  void finish(float health, float left) {
    // Health and clock must be set before CompleteMissionUI, which works out both bonuses from
    // them. No stop has to be reached.
    mm->FireSlider->setValue(health);
    mm->MissionTime = left;
    mm->CompleteMissionUI();
  }
  bool doubleUsable() const { return mm->DoubleRewBtn->getComponent<engine::Button>()->interactable; }
};

TEST_F(RewardTest, ACareerLevelPaysBaseHealthAndTimeAndTheVideoPaysItAgain) {
  engine.prefs().setInt("money", 1000);
  load(2, 0, [](MissionManager& m) { m.MissionCoinList[2] = 500; });
  finish(88.5f, 73.6f);
  EXPECT_EQ(text(mm->CompleteHeadText), mm->CompleteHeadString);
  // Level numbers count from 0 in the save and from 1 on the panel, so level 2 reads as 3.
  EXPECT_EQ(text(mm->CompleteLevelText), "LEVEL 3");
  EXPECT_EQ(text(mm->CompleteCoinText), "500");
  EXPECT_EQ(text(mm->CompleteBonusText), "73");
  // Health pays four coins a point: 88.5 * 4 = 354. With 73 for the 73.6 seconds left and the base
  // of 500, the total is 927.
  EXPECT_EQ(text(mm->CompleteHealthText), "354");
  EXPECT_EQ(text(mm->CompleteTotalText), "927");
  EXPECT_EQ(text(mm->CompleteTotalRewardText), "927");
  EXPECT_EQ(text(mm->CompleteTimeText), "<color=white>TIME:</color> " + MissionManager::ConvertSecToMin(mm->GameTimer));
  EXPECT_EQ(money(), 1927);
  EXPECT_EQ(engine.prefs().getInt("lvlcomplete2"), 1);
  EXPECT_TRUE(mm->LevelCompAdPanel->activeSelf());
  EXPECT_TRUE(doubleUsable());
  mm->DoubleRewards();
  EXPECT_EQ(text(mm->CompleteCoinText), "500 X2");
  EXPECT_EQ(text(mm->CompleteBonusText), "73 X2");
  EXPECT_EQ(text(mm->CompleteHealthText), "354 X2");
  EXPECT_EQ(text(mm->CompleteTotalText), "1854");
  EXPECT_EQ(text(mm->CompleteTotalRewardText), "1854");
  // The video adds the same 927 once more: 1927 + 927 = 2854.
  EXPECT_EQ(money(), 2854);
  EXPECT_FALSE(mm->LevelCompAdPanel->activeSelf());
  EXPECT_FALSE(doubleUsable());
}

TEST_F(RewardTest, HealthBonusIsTruncated) {
  load(2, 0, [](MissionManager& m) { m.MissionCoinList[2] = 500; });
  // 0.24 * 4 = 0.96 gives 0, where rounding would give 1; 10.9 seconds give 10.
  finish(0.24f, 10.9f);
  EXPECT_EQ(text(mm->CompleteHealthText), "0");
  EXPECT_EQ(text(mm->CompleteBonusText), "10");
  EXPECT_EQ(text(mm->CompleteTotalText), "510");
}

TEST_F(RewardTest, RandomModePaysItsOwnBaseRecordsNothingAndDrawsTheNextLevel) {
  load(4, 2, [](MissionManager& m) { m.MissionTCoinList[4] = 700; });
  finish(50, 20);
  EXPECT_EQ(text(mm->CompleteCoinText), "700");
  // 700 from the random mode's own table + 50 * 4 for health + 20 for time.
  EXPECT_EQ(text(mm->CompleteTotalText), "920");
  EXPECT_FALSE(engine.prefs().hasKey("lvlcomplete4"));
  mm->NextLevel();
  const int next = engine.prefs().getInt("levelnumber");
  EXPECT_GE(next, 0);
  // The draw covers 0 to 18, so the last of the 20 levels, 19, is not drawn.
  EXPECT_LE(next, 18);
  EXPECT_TRUE(gm->issceneloading);
}

TEST_F(RewardTest, FreeModeLeftAfterStopsPaysItsBaseAndTheVideoPaysItAgain) {
  load(3, 1);
  // Set by hand in place of stops reached; the count appears in the level text.
  mm->MissionNum = 3;
  mm->MissionTime = 95.5f;  // seconds driven
  gm->LeavePanel();         // the pause panel's end of the free drive
  EXPECT_TRUE(gm->GamePanel[3]->activeSelf());
  EXPECT_EQ(text(mm->CompleteHeadText), mm->CompleteChHeadString);
  EXPECT_EQ(text(mm->CompleteLevelText), "LEVEL COUNT 3");
  EXPECT_EQ(text(mm->CompleteBonusText), "95");  // shown, not paid
  EXPECT_EQ(text(mm->CompleteTotalText), "300");
  EXPECT_EQ(money(), 300);
  EXPECT_EQ(engine.prefs().getInt("lvlcomplete3"), 1);
  EXPECT_TRUE(mm->LevelCompAdPanel->activeSelf());
  mm->DoubleRewards();
  EXPECT_EQ(text(mm->CompleteTotalText), "600");
  EXPECT_EQ(money(), 600);
  mm->NextLevel();  // free mode has no next level
  EXPECT_EQ(engine.prefs().getInt("levelnumber"), 3);
}

TEST_F(RewardTest, AFreeDriveLeftBeforeAnyStopPaysNothingAndOffersNoDoubling) {
  load(0, 1);
  gm->LeavePanel();
  EXPECT_EQ(text(mm->CompleteLevelText), "LEVEL COUNT 0");
  EXPECT_EQ(text(mm->CompleteBonusText), "0");
  EXPECT_EQ(text(mm->CompleteHealthText), "0");
  EXPECT_EQ(text(mm->CompleteTotalText), "0");
  EXPECT_EQ(money(), 0);
  EXPECT_FALSE(mm->LevelCompAdPanel->activeSelf());
  EXPECT_FALSE(doubleUsable());
  mm->DoubleRewards();  // a video that got through anyway pays nothing
  EXPECT_EQ(money(), 0);
  EXPECT_EQ(text(mm->CompleteTotalText), "0");
}

TEST_F(RewardTest, NextLevelGoesOnByOneAndStopsAtTheLast) {
  load(5);
  engine.prefs().setInt("levellock", 5);  // raised by the stops of level 6
  mm->NextLevel();
  EXPECT_EQ(engine.prefs().getInt("levelnumber"), 6);
  EXPECT_TRUE(gm->issceneloading);
  // Loading again also fetches the new scene's managers, so issceneloading below is not the flag
  // NextLevel has just raised.
  load(19);
  // Level 19 is the last one only while the table holds 20 levels.
  ASSERT_EQ(mm->StartPos.size(), 20u);
  mm->NextLevel();
  EXPECT_EQ(engine.prefs().getInt("levelnumber"), 19);
  EXPECT_FALSE(gm->issceneloading);
}

TEST_F(RewardTest, UpdateCoinWritesTheCoinsOnly) {
  load();
  mm->UpdateCoin(1234);
  EXPECT_EQ(money(), 1234);
}

}  // namespace
}  // namespace test
