// The frame-rate meter and the frame pacer: pure arithmetic on given times, no clock.
#include <gtest/gtest.h>

#include "engine/core/frame_pacer.hpp"
#include "engine/core/frame_rate.hpp"

namespace engine::test {
namespace {

// Feeds `count` frames `interval` seconds apart from `start`; returns the time of the last one.
double feed(FrameRate& meter, double start, double interval, int count) {
  double t = start;
  for (int i = 0; i < count; ++i) meter.frameAt(t = start + i * interval);
  return t;
}

TEST(FrameRate, CountsTheLastSecondOnly) {
  struct Case {
    double interval;  // seconds between frames
    int frames;
    double expected;  // frames per second
  } cases[] = {{1.0 / 60, 300, 60}, {1.0 / 144, 500, 144}, {0.1, 50, 10}, {0.5, 3, 2}};
  for (const Case& c : cases) {
    FrameRate meter;
    feed(meter, 3.0, c.interval, c.frames);
    EXPECT_NEAR(meter.perSecond(), c.expected, 1e-6 * c.expected) << c.interval;
    EXPECT_LE(meter.framesInWindow(), static_cast<int>(1 / c.interval) + 2) << "old frames are dropped";
  }
  // A slow second after a fast one: only the slow second counts.
  FrameRate meter;
  const double t = feed(meter, 0, 1.0 / 120, 240);
  feed(meter, t + 0.05, 0.05, 40);
  EXPECT_NEAR(meter.perSecond(), 20, 1e-6);
}

TEST(FrameRate, NeedsTwoFramesAndForwardTime) {
  FrameRate meter;
  EXPECT_EQ(meter.perSecond(), 0);
  meter.frameAt(5);
  EXPECT_EQ(meter.perSecond(), 0) << "one frame has no rate";
  meter.frameAt(5);
  EXPECT_EQ(meter.perSecond(), 0) << "no time has passed";
  meter.frameAt(4);  // a clock running back is taken as standing still
  meter.frameAt(5.5);
  EXPECT_NEAR(meter.perSecond(), 3 / 0.5, 1e-9);
}

TEST(FramePacer, SleepsToTheRefreshAndNeverCatchesUp) {
  FramePacer pacer(50);  // 20 ms frames
  EXPECT_DOUBLE_EQ(pacer.interval(), 0.02);
  EXPECT_DOUBLE_EQ(pacer.sleepBefore(1.000), 0) << "the first frame starts at once";
  EXPECT_NEAR(pacer.sleepBefore(1.005), 0.015, 1e-12) << "a quick frame waits out its interval";
  EXPECT_NEAR(pacer.sleepBefore(1.030), 0.010, 1e-12);
  // A 50 ms frame: the next starts at once, and the one after a full interval later, not sooner.
  EXPECT_DOUBLE_EQ(pacer.sleepBefore(1.090), 0);
  EXPECT_NEAR(pacer.sleepBefore(1.091), 0.019, 1e-12);
  FramePacer off(0);
  EXPECT_DOUBLE_EQ(off.sleepBefore(1), 0);
  EXPECT_DOUBLE_EQ(off.sleepBefore(1.001), 0);
}

}  // namespace
}  // namespace engine::test
