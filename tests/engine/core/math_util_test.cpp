/*
 * Checks the vector, scalar and quaternion helpers against values worked out by hand, chiefly at
 * their edges: thresholds, clamped parameters, ties, zero vectors and sign flips. Results that
 * pick up rounding are compared within a tolerance, and rotations mostly by the angle between them
 * through one shared helper. That helper rests on the quaternion angleBetween, so a change there
 * can move several tests at once. The tests share no state and can run in any order.
 */
#include "engine/core/math_util.hpp"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace engine::test {
namespace {

constexpr float kTol = 1e-5f;

TEST(MathUtil, NormalizeGivesZeroAtOrBelowTheThreshold) {
  struct Case {
    Vec3 v;
    bool zero;  // expected to normalise to the zero vector
  };
  const Case cases[] = {
      {{0, 0, 0}, true},
      {{0.00001f, 0, 0}, true},   // exactly the threshold
      {{0.000005f, 0.000005f, 0}, true},
      {{0.00002f, 0, 0}, false},  // just above
      {{3, 4, 0}, false},
  };
  for (const Case& c : cases) {
    const Vec3 n = normalize(c.v);
    if (c.zero) {
      EXPECT_EQ(n, Vec3::zero()) << c.v.x;
    } else {
      EXPECT_NEAR(n.length(), 1.0f, kTol) << c.v.x;
    }
  }
  const Vec3 n = normalize(Vec3{3, 4, 0});
  EXPECT_NEAR(n.x, 0.6f, kTol);
  EXPECT_NEAR(n.y, 0.8f, kTol);
}

TEST(MathUtil, ApproxEqualUsesTheSquaredDistance) {
  EXPECT_TRUE(approxEqual({1, 2, 3}, {1, 2, 3}));
  // The spacing of floats near 1 is about 1.2e-7, so the 5e-6 offset survives being added.
  EXPECT_TRUE(approxEqual({1, 2, 3}, {1 + 5e-6f, 2, 3}));   // 2.5e-11 squared: equal
  EXPECT_FALSE(approxEqual({0, 0, 0}, {2e-5f, 0, 0}));      // 4e-10 squared: different
  EXPECT_FALSE(approxEqual({0, 0, 0}, {0, 0, 0.01f}));
}

TEST(MathUtil, LerpClampsItsParameter) {
  struct Case {
    float t, expected;
  };
  // Unclamped, t = -1 would extrapolate to 0 and t = 2 to 30.
  for (const Case& c : {Case{-1, 10}, Case{0, 10}, Case{0.25f, 12.5f}, Case{1, 20}, Case{2, 20}}) {
    EXPECT_NEAR(lerp(10.0f, 20.0f, c.t), c.expected, kTol) << c.t;
    EXPECT_NEAR(lerp(Vec3{10, 0, 0}, Vec3{20, 0, 0}, c.t).x, c.expected, kTol) << c.t;
  }
  EXPECT_NEAR(clamp01(1.5f), 1.0f, 0.0f);
  EXPECT_EQ(clampInt(-3, 0, 5), 0);
  EXPECT_EQ(clampInt(9, 0, 5), 5);
}

TEST(MathUtil, RoundToIntHalvesToEven) {
  struct Case {
    float v;
    int expected;
  };
  const Case cases[] = {
      {0.5f, 0},   {1.5f, 2},   {2.5f, 2},   {3.5f, 4},  {-0.5f, 0}, {-1.5f, -2},
      {-2.5f, -2}, {2.4999f, 2}, {2.5001f, 3}, {49.5f, 50}, {50.5f, 50}, {0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(roundToInt(c.v), c.expected) << c.v;
}

TEST(MathUtil, MoveTowardsStopsAtTheTarget) {
  EXPECT_NEAR(moveTowards(0.0f, 10.0f, 3.0f), 3.0f, kTol);
  // A full step would reach 12, so the result stops at 10.
  EXPECT_NEAR(moveTowards(9.0f, 10.0f, 3.0f), 10.0f, kTol);
  EXPECT_NEAR(moveTowards(0.0f, -10.0f, 3.0f), -3.0f, kTol);
  const Vec3 p = moveTowards(Vec3{0, 0, 0}, Vec3{0, 0, 10}, 4);
  EXPECT_NEAR(p.z, 4, kTol);
  EXPECT_EQ(moveTowards(Vec3{0, 0, 9}, Vec3{0, 0, 10}, 4), (Vec3{0, 0, 10}));
}

TEST(MathUtil, AngleBetweenVectors) {
  EXPECT_NEAR(angleBetween(Vec3{1, 0, 0}, Vec3{0, 0, 1}), 90, 1e-3f);
  EXPECT_NEAR(angleBetween(Vec3{1, 0, 0}, Vec3{-2, 0, 0}), 180, 1e-3f);
  // Near a cosine of 1 the angle is very sensitive to rounding: an error of 6e-8 there already
  // reads as 0.02 degrees, so the bound is looser than above.
  EXPECT_NEAR(angleBetween(Vec3{1, 1, 0}, Vec3{1, 1, 0}), 0, 0.05f);
  EXPECT_NEAR(angleBetween(Vec3{0, 0, 0}, Vec3{1, 0, 0}), 0, 0.0f);  // no direction: 0
}

// Compares by angle, not by component, because q and -q are the same rotation although their
// components differ in sign.
void expectSameRotation(Quat a, Quat b, float degrees = 0.05f) { EXPECT_LE(angleBetween(a, b), degrees); }

TEST(MathUtil, SlerpTakesTheShortArcAndClamps) {
  const Quat a = Quat::identity();
  const Quat b = Quat::angleAxis(90, Vec3::up());
  expectSameRotation(slerp(a, b, 0.5f), Quat::angleAxis(45, Vec3::up()));
  expectSameRotation(slerp(a, b, 0), a);
  expectSameRotation(slerp(a, b, 1), b);
  expectSameRotation(slerp(a, b, 2), b);  // t is clamped
  // The same rotation written with the opposite sign still takes the short way.
  const Quat negB{-b.x, -b.y, -b.z, -b.w};
  // The long way round spans 270 degrees, and its midpoint would be -135 degrees instead of 45.
  expectSameRotation(slerp(a, negB, 0.5f), Quat::angleAxis(45, Vec3::up()));
  // Nearly equal rotations (the linear branch) stay unit length.
  const Quat c = slerp(a, Quat::angleAxis(0.5f, Vec3::up()), 0.5f);
  EXPECT_NEAR(c.dot(c), 1.0f, 1e-5f);
}

TEST(MathUtil, RotateTowardsLimitsTheStep) {
  const Quat from = Quat::identity();
  const Quat to = Quat::angleAxis(90, Vec3::up());
  const Quat step = rotateTowards(from, to, 30);
  // Together the two angles, 30 and 60, add up to the full 90, so the step lies on the direct arc
  // and not merely 30 degrees off in some direction.
  EXPECT_NEAR(angleBetween(from, step), 30, 0.05f);
  EXPECT_NEAR(angleBetween(step, to), 60, 0.05f);
  expectSameRotation(rotateTowards(from, to, 120), to);  // never beyond the target
  // No angle is left to cover here, so a step fraction taken as 5 / 0 must not leak into the
  // result.
  expectSameRotation(rotateTowards(to, to, 5), to);
}

TEST(MathUtil, LookRotationPointsForwardAndKeepsUp) {
  struct Case {
    Vec3 forward;
  };
  // Includes straight up and straight down, where forward is parallel to world up and their cross
  // product vanishes, and lengths other than 1.
  const Vec3 dirs[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}, {1, 2, 3}, {0, 1, 0}, {0, -1, 0}, {0, -0.2f, -1}};
  for (Vec3 d : dirs) {
    const Quat q = lookRotation(d);
    const Vec3 f = q * Vec3::forward();
    const Vec3 want = normalize(d);
    EXPECT_NEAR(f.x, want.x, 1e-4f) << d.x << " " << d.y << " " << d.z;
    EXPECT_NEAR(f.y, want.y, 1e-4f) << d.x << " " << d.y << " " << d.z;
    EXPECT_NEAR(f.z, want.z, 1e-4f) << d.x << " " << d.y << " " << d.z;
    EXPECT_NEAR(q.dot(q), 1.0f, 1e-5f);
    // Looking straight up or down leaves the up vector horizontal, with y = 0, so the check below
    // can't hold for those two directions.
    if (std::fabs(want.y) < 0.99f) {
      // Up stays on the world-up side and the right vector stays level.
      EXPECT_GT((q * Vec3::up()).y, 0.0f);
      EXPECT_NEAR((q * Vec3::right()).y, 0.0f, 1e-4f);
    }
  }
  EXPECT_EQ(lookRotation(Vec3::zero()), Quat::identity());
  // Pins the turning sense: a positive turn about up takes +Z to +X.
  expectSameRotation(lookRotation({1, 0, 0}), Quat::angleAxis(90, Vec3::up()));
}

TEST(MathUtil, EulerRoundTrip) {
  // A yaw of 200 must come back as 200, not as the equivalent -160.
  const Quat q = Quat::euler(10, 200, 30);
  const Vec3 e = q.eulerAngles();
  EXPECT_NEAR(e.x, 10, 0.01f);
  EXPECT_NEAR(e.y, 200, 0.01f);
  EXPECT_NEAR(e.z, 30, 0.01f);
  expectSameRotation(Quat::euler(e.x, e.y, e.z), q);
}

}  // namespace
}  // namespace engine::test
