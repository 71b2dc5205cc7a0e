#include "ambient/turn_limit.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace test {
namespace {

bool sameFloat(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// Every cosine near the limit's, and a coarse sweep of all of them, is judged as the arc cosine
// judges it: the turn test gives the same answer whether or not it takes the root.
TEST(TurnLimitTest, ExceedsAgreesWithTheArcCosineEverywhere) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const float limit : {0.04f, 0.0f, 1e-4f, 0.5f, 1.0f, 2.5f, 3.0f, 3.1415927f, 4.0f, -0.1f, nan}) {
    SCOPED_TRACE(limit);
    TurnLimit turn;
    turn.set(limit);
    EXPECT_TRUE(sameFloat(turn.cosine(), std::cos(limit)));
    EXPECT_TRUE(sameFloat(turn.sine(), std::sin(limit)));
    const float c0 = std::isnan(limit) ? 0.5f : std::cos(limit);
    float c = c0;
    for (int i = 0; i < 4000; ++i) c = std::nextafter(c, -2.0f);
    for (int i = 0; i < 8000; ++i, c = std::nextafter(c, 2.0f)) {
      if (c < -1 || c > 1) continue;
      ASSERT_EQ(turn.exceeds(c), std::acos(c) > limit) << c;
    }
    for (int i = 0; i <= 20000; ++i) {
      const float swept = -1.0f + static_cast<float>(i) / 10000.0f;
      ASSERT_EQ(turn.exceeds(swept), std::acos(swept) > limit) << swept;
    }
    EXPECT_FALSE(turn.exceeds(nan));
  }
}

TEST(TurnLimitTest, ANewLimitReplacesTheOld) {
  TurnLimit turn;
  turn.set(0.04f);
  turn.set(1.0f);
  EXPECT_EQ(turn.radians(), 1.0f);
  EXPECT_EQ(turn.cosine(), std::cos(1.0f));
  EXPECT_TRUE(turn.exceeds(0.5f));  // acos 0.5 is about 1.05
  EXPECT_FALSE(turn.exceeds(0.6f));
}

}  // namespace
}  // namespace test
