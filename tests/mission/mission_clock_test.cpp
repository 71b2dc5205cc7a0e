// The level clock, its text, the time-out, the frame-rate text, reload and reset.
#include "tests/mission/mission_fixture.hpp"

namespace test {
namespace {

// Checks how seconds become clock text, then how the running clock behaves in a career level, in a
// free drive, when paused, when switched off and at zero. Loading a level already runs one fixed
// step, so expected times count that step as well as the ones a test asks for. Values written to
// the manager after loading take effect from the next step, which lets a test jump straight to the
// moment it needs.
TEST(ClockFormat, MinutesAndSeconds) {
  struct Case {
    float seconds;
    const char* text;
  };
  // Fractions are cut off, not rounded, so 59.99 stays at 00:59. Minutes never roll over into
  // hours: 3725 s is 62 * 60 + 5, shown as 62:05.
  const Case cases[] = {
      {0, "00:00"},    {9, "00:09"},     {45.9f, "00:45"},  {59.99f, "00:59"}, {60, "01:00"},    {65, "01:05"},
      {599, "09:59"},  {599.9f, "09:59"}, {600, "10:00"},   {610, "10:10"},    {3725, "62:05"},  {6000, "100:00"},
  };
  for (const Case& k : cases) EXPECT_EQ(MissionManager::ConvertSecToMin(k.seconds), k.text) << k.seconds;
}

TEST_F(MissionTest, TheClockCountsDownEveryStepAndTheTextFollowsOnceASecond) {
  load(1);
  const float start = mm->MissionTime;
  ticks(49);  // 50 steps in all since the start
  // The start value was read after the loading step, so only 49 steps of 0.02 s show here, while
  // GameTimer has counted all 50.
  EXPECT_NEAR(mm->MissionTime, start - 0.98f, 1e-3f);
  EXPECT_NEAR(mm->GameTimer, 1.0f, 1e-3f);
  ticks(1);
  EXPECT_EQ(text(mm->TimeText), MissionManager::ConvertSecToMin(mm->MissionTime));
  EXPECT_EQ(text(mm->SpeedText), engine::formatNumber(vm->VehicleSpeed(), "F1"));
  // Paused, nothing moves.
  engine.time().setTimeScale(0);
  const float paused = mm->MissionTime;
  const std::string shown = text(mm->TimeText);
  engine.advance(3);
  EXPECT_FLOAT_EQ(mm->MissionTime, paused);
  EXPECT_EQ(text(mm->TimeText), shown);
}

TEST_F(MissionTest, FreeModeCountsUpAndShowsTheTimeDriven) {
  load(0, 1, [](MissionManager& m) { m.MissionTime = 5; });
  seconds(2);
  // 2 s is 100 steps, plus the one from loading: 101 * 0.02 = 2.02. The text below leaves out the
  // 5 s set beforehand.
  EXPECT_NEAR(mm->MissionTime, 5 + 2.02f, 1e-3f);
  EXPECT_EQ(text(mm->TimeText), "00:02");
  EXPECT_FALSE(gm->GamePanel[2]->activeSelf());
}

TEST_F(MissionTest, WithoutTheClockInUseNothingMovesAndNothingTimesOut) {
  load(1, 0, [](MissionManager& m) { m.IsTimeInUse = false; });
  // Short enough to run out within the 2 s below if the clock were moving.
  mm->MissionTime = 0.5f;
  seconds(2);
  EXPECT_FLOAT_EQ(mm->MissionTime, 0.5f);
  EXPECT_FALSE(gm->GamePanel[2]->activeSelf());
  EXPECT_EQ(text(mm->TimeText), "00:00");
}

TEST_F(MissionTest, TheClockReachingExactlyZeroTimesOut) {
  load(1);
  const float step = engine.time().fixedDeltaTime();
  // The first step leaves one step's worth of time and the second leaves exactly zero, so the
  // time-out must fire at zero and not wait for a negative value.
  mm->MissionTime = 2 * step;
  ticks(1);
  EXPECT_GT(mm->MissionTime, 0.0f);
  EXPECT_FALSE(gm->GamePanel[2]->activeSelf());
  ticks(1);
  EXPECT_EQ(mm->MissionTime, 0.0f);
  EXPECT_TRUE(gm->GamePanel[2]->activeSelf());
  EXPECT_EQ(text(mm->FailedTitleText), "OUT OF TIME");
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.0f);
}

TEST_F(MissionTest, TheCountdownStopsOnceTheLevelIsComplete) {
  load(1);
  mm->MissionComplete = true;
  const float left = mm->MissionTime;
  ticks(10);
  EXPECT_FLOAT_EQ(mm->MissionTime, left);
}

TEST_F(MissionTest, TheFrameRateTextSmoothsRealFrameTimeAlsoWhilePaused) {
  load();
  engine.time().setTimeScale(0);
  // About 3.3 s of real frames, enough for the smoothed value to settle at 1000 / 60 = 16.7 ms.
  for (int i = 0; i < 200; ++i) engine.frame(1.0 / 60);
  EXPECT_EQ(text(mm->FPSText), "16.7 ms (60 fps)");
}

TEST_F(MissionTest, ReloadTwiceRequestsOneSceneLoad) {
  load(2);
  mm->Reload();
  EXPECT_TRUE(gm->issceneloading);
  gm->issceneloading = false;  // a second request would start the load again
  mm->Reload();
  EXPECT_FALSE(gm->issceneloading);
}

TEST_F(MissionTest, ResetRestoresHealthAndTheClockButNotThePercentage) {
  load(2);
  mm->FireSlider->setValue(30);
  mm->MissionTime = 3;
  mm->MissionComplete = true;
  mm->Reset();
  EXPECT_FALSE(mm->MissionComplete);
  EXPECT_FLOAT_EQ(mm->FireSlider->value(), 100.0f);
  // The list is indexed by level, and level 2 was loaded.
  EXPECT_FLOAT_EQ(mm->MissionTime, mm->MissionTimeList[2]);
  EXPECT_EQ(text(mm->HealthPercentText), "100%");
}

}  // namespace
}  // namespace test
