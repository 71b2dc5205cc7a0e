/*
 * Checks the seeded generator: repeatable sequences, the bounds of its float and int ranges, and
 * points inside the unit circle and sphere. Seeds are fixed, so the statistical checks draw the
 * same numbers on each run.
 */
#include "engine/core/random.hpp"

#include <vector>

#include <gtest/gtest.h>

namespace engine::test {
namespace {

TEST(Random, SameSeedSameSequence) {
  Random a(42), b(42), c(43);
  std::vector<float> fa, fb, fc;
  for (int i = 0; i < 20; ++i) {
    fa.push_back(a.range(0.0f, 1.0f));
    fb.push_back(b.range(0.0f, 1.0f));
    fc.push_back(c.range(0.0f, 1.0f));
    // Both must draw, and in the same order, or their later floats could fall out of step.
    EXPECT_EQ(a.range(0, 100), b.range(0, 100));
  }
  EXPECT_EQ(fa, fb);
  EXPECT_NE(fa, fc);
  a.seed(7);
  b.seed(7);
  EXPECT_EQ(a.range(0.0f, 5.0f), b.range(0.0f, 5.0f));
}

TEST(Random, FloatRangeStaysWithinBothEnds) {
  Random r(3);
  // Each starts at the opposite end, so the draws themselves have to move them.
  float lo = 1, hi = 0;
  for (int i = 0; i < 20000; ++i) {
    const float v = r.range(0.0f, 1.0f);
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  // For uniform draws the chance that 20000 all miss the lowest hundredth is 0.99^20000,
  // practically nil.
  EXPECT_LT(lo, 0.01f);  // spread over the whole range
  EXPECT_GT(hi, 0.99f);
  EXPECT_EQ(r.range(2.0f, 2.0f), 2.0f);  // a degenerate range gives its only value
  for (int i = 0; i < 1000; ++i) {
    const float v = r.range(-3.0f, -1.0f);
    ASSERT_GE(v, -3.0f);
    ASSERT_LE(v, -1.0f);
  }
}

TEST(Random, IntRangeExcludesTheUpperEnd) {
  Random r(5);
  int counts[3] = {0, 0, 0};
  for (int i = 0; i < 3000; ++i) {
    const int v = r.range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    ++counts[v];
  }
  // An even spread gives about 1000 each; 800 leaves wide room for chance.
  for (int c : counts) EXPECT_GT(c, 800);  // every value comes up
  struct Case {
    int lo, hi, expected;
  };
  // An empty or reversed range gives its lower end, so {5, 2} yields 5.
  for (const Case& c : {Case{4, 4, 4}, Case{5, 2, 5}, Case{-1, -1, -1}}) EXPECT_EQ(r.range(c.lo, c.hi), c.expected);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(r.range(7, 8), 7);
  for (int i = 0; i < 1000; ++i) {
    // The span is 4294967295, too large for an int but within 32 unsigned bits.
    const int v = r.range(-2147483647 - 1, 2147483647);  // the widest span does not overflow
    ASSERT_LT(v, 2147483647);
  }
}

TEST(Random, InsideUnitCircleAndSphere) {
  Random r(9);
  float longest = 0;
  for (int i = 0; i < 5000; ++i) {
    const float c = r.insideUnitCircle().length();
    const float s = r.insideUnitSphere().length();
    ASSERT_LE(c, 1.0f + 1e-6f);
    ASSERT_LE(s, 1.0f + 1e-6f);
    longest = std::max(longest, std::max(c, s));
  }
  // About a tenth of a unit disc's area lies beyond 0.95, so evenly spread points reach it easily.
  EXPECT_GT(longest, 0.95f);
}

}  // namespace
}  // namespace engine::test
