/*
 * Checks that comparing a squared distance with squaredBound(r) gives the same answer as comparing
 * its root with r, down to neighbouring floats and for zero, negative, NaN and infinite radii.
 */
#include "ambient/steer_math.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace test {
namespace {

// Near the bound, every float agrees: its root is below the radius exactly when it is below the bound.
TEST(SquaredBoundTest, AgreesWithTheRootAroundTheRadiusSquared) {
  const float up = std::numeric_limits<float>::infinity();
  for (const float r : {6.0f, 50.0f, 0.3f, 1.5f, 20.0f, 1e-3f, 12345.678f, 3.4e18f}) {
    SCOPED_TRACE(r);
    const float bound = ambient::squaredBound(r);
    float x = r * r;
    // Starts 3000 floats below r * r, so the 6000 upward steps cover both sides of it.
    for (int i = 0; i < 3000; ++i) x = std::nextafter(x, 0.0f);
    for (int i = 0; i < 6000; ++i, x = std::nextafter(x, up)) ASSERT_EQ(std::sqrt(x) < r, x < bound) << x;
  }
}

TEST(SquaredBoundTest, NoDistanceLiesBelowZeroAndEveryFiniteOneBelowInfinity) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float radius;
    float x;
    bool below;
  };
  // Plainly squaring radius -1 would give 1 and let 0 through, which the second row rules out.
  const Case cases[] = {
      {0, 0, false},  {-1, 0, false}, {-1, 1, false}, {std::nanf(""), 0, false}, {inf, 1e30f, true}, {inf, inf, false},
      {1, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radius);
    EXPECT_EQ(c.x < ambient::squaredBound(c.radius), c.below) << c.x;
  }
}

}  // namespace
}  // namespace test
