#include "engine/core/fixed_clock.hpp"

#include <gtest/gtest.h>

#include "engine/core/time.hpp"

namespace engine::test {
namespace {

// Steps taken by `frames` frames of `frameSeconds` at `timeScale`.
std::int64_t stepsFor(int frames, double frameSeconds, double timeScale) {
  FixedClock clock;
  std::int64_t total = 0;
  for (int i = 0; i < frames; ++i) total += clock.advance(frameSeconds, timeScale);
  EXPECT_EQ(total, clock.steps());
  return total;
}

TEST(FixedClock, StepsPerSecondOfRealTime) {
  struct Case {
    int frames;
    double frameSeconds;
    double timeScale;
    std::int64_t steps;
  };
  const Case cases[] = {
      {60, 1.0 / 60, 1, 50},     // 1/60 s frames: exactly 50 steps a second
      {600, 1.0 / 60, 1, 500},   // and no drift over ten seconds
      {30, 1.0 / 30, 1, 50},
      {144, 1.0 / 144, 1, 50},
      {50, 0.02, 1, 50},         // one step per frame
      {60, 1.0 / 60, 0, 0},      // paused: no steps
      {60, 1.0 / 60, 0.5, 25},   // half speed: half the steps
      {60, 1.0 / 60, 2, 100},
      {4, 0.25, 1, 48},          // 0.25 s frames: 12 steps each (12.5, the half carried)
      {1, 0.25, 1, 12},
      {1, 10.0, 1, 12},          // a long frame is clamped to 0.25 s
      {1, 0.25, 4, 12},          // and capped at 12 steps, the backlog dropped
      {2, 0.25, 4, 24},
      {10, -1.0, 1, 0},          // a negative frame counts as none
  };
  for (const Case& c : cases)
    EXPECT_EQ(stepsFor(c.frames, c.frameSeconds, c.timeScale), c.steps)
        << c.frames << " x " << c.frameSeconds << " at " << c.timeScale;
}

TEST(FixedClock, GameTimeAndInterpolation) {
  FixedClock clock;
  EXPECT_EQ(clock.advance(0.03, 1), 1);
  EXPECT_NEAR(clock.gameTime(), 0.02, 1e-12);
  EXPECT_NEAR(clock.interpolation(), 0.5, 1e-9);
  EXPECT_EQ(clock.advance(0.01, 1), 1);
  EXPECT_NEAR(clock.interpolation(), 0.0, 1e-6);
}

TEST(Time, ScaledAndUnscaledDeltas) {
  Time t;
  t.setTimeScale(0.5f);
  EXPECT_EQ(t.beginFrame(0.04), 1);
  EXPECT_NEAR(t.deltaTime(), 0.02f, 1e-7f);
  EXPECT_NEAR(t.unscaledDeltaTime(), 0.04f, 1e-7f);
  EXPECT_EQ(t.frameCount(), 1);
  t.setTimeScale(-3);  // a negative scale is read as paused
  EXPECT_EQ(t.timeScale(), 0.0f);
  EXPECT_EQ(t.beginFrame(0.04), 0);
  EXPECT_NEAR(t.realtimeSinceStartup(), 0.08, 1e-12);
  EXPECT_NEAR(t.time(), 0.02, 1e-12);
}

}  // namespace
}  // namespace engine::test
