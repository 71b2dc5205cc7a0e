#include "ambient/path_c.hpp"

#include <gtest/gtest.h>

#include "ambient/bezier.hpp"

namespace test {
namespace {

using engine::Vec2;

constexpr float kTol = 1e-5f;

void expectPoint(Vec2 actual, Vec2 expected, float tol = kTol) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
}

void expectPoints(const PathC& path, const std::vector<Vec2>& expected) {
  ASSERT_EQ(path.NumPoints(), static_cast<int>(expected.size()));
  for (int i = 0; i < path.NumPoints(); ++i) {
    SCOPED_TRACE(i);
    expectPoint(path[i], expected[static_cast<std::size_t>(i)]);
  }
}

TEST(PathCTest, NewPathIsOneOpenSegmentAroundTheCentre) {
  const PathC path({2, 3});
  expectPoints(path, {{1, 3}, {1.5f, 3.5f}, {2.5f, 2.5f}, {3, 3}});
  EXPECT_EQ(path.NumSegments(), 1);
  EXPECT_FALSE(path.IsClosed());
  EXPECT_FALSE(path.AutoSetControlPoints());
  EXPECT_EQ(path.LoopIndex(-1), 3);
  EXPECT_EQ(path.LoopIndex(4), 0);
}

TEST(PathCTest, ClosingMirrorsTheEndControlsAndOpeningRemovesThem) {
  PathC path({2, 3});
  path.IsClosed(true);
  expectPoints(path, {{1, 3}, {1.5f, 3.5f}, {2.5f, 2.5f}, {3, 3}, {3.5f, 3.5f}, {0.5f, 2.5f}});
  EXPECT_EQ(path.NumSegments(), 2);
  const auto closing = path.GetPointsInSegment(1);
  expectPoint(closing[3], {1, 3});  // the last segment wraps to anchor 0
  path.IsClosed(true);              // the same value changes nothing
  EXPECT_EQ(path.NumPoints(), 6);
  path.IsClosed(false);
  expectPoints(path, {{1, 3}, {1.5f, 3.5f}, {2.5f, 2.5f}, {3, 3}});
}

TEST(PathCTest, ClosingWithAutoSetPlacesTheJoinedAnchorsControls) {
  PathC path({0, 0});
  path.AutoSetControlPoints(true);
  path.IsClosed(true);
  // Anchors (-1, 0) and (1, 0) are each other's neighbours on both sides: the tangent cancels and
  // every control collapses onto its anchor.
  expectPoints(path, {{-1, 0}, {-1, 0}, {1, 0}, {1, 0}, {1, 0}, {-1, 0}});
}

TEST(PathCTest, TurningAutoSetOnPlacesEveryControl) {
  PathC path({0, 0});
  path.AddSegment({3, 2});
  path.AutoSetControlPoints(true);
  // Anchor (1, 0): neighbours (-1, 0) at distance 2 and (3, 2) at distance sqrt 8.
  const Vec2 dir = Vec2{-0.70710677f - 1, -0.70710677f} * (1 / 1.8477591f);  // normalise((-1,0) - (0.707,0.707))
  expectPoint(path[2], Vec2{1, 0} + dir * 1.0f);
  expectPoint(path[4], Vec2{1, 0} - dir * 1.4142135f);
  expectPoint(path[1], (path[0] + path[2]) * 0.5f);  // end controls half-way
  expectPoint(path[5], (path[6] + path[4]) * 0.5f);
  const std::vector<Vec2> before = path.points;
  path.AutoSetControlPoints(true);  // the same value changes nothing
  EXPECT_EQ(path.points, before);
}

TEST(PathCTest, AddSegmentMirrorsTheLastControl) {
  PathC path({2, 3});
  path.AddSegment({5, 3});
  expectPoints(path, {{1, 3}, {1.5f, 3.5f}, {2.5f, 2.5f}, {3, 3}, {3.5f, 3.5f}, {4.25f, 3.25f}, {5, 3}});
  EXPECT_EQ(path.NumSegments(), 2);
}

TEST(PathCTest, SplitSegmentAlwaysPlacesTheNewAnchorsControls) {
  PathC path({0, 0});
  path.SplitSegment({0, 1}, 0);
  ASSERT_EQ(path.NumPoints(), 7);
  expectPoint(path[3], {0, 1});
  // Neighbours (-1, 0) and (1, 0), both sqrt 2 away: tangent along -x.
  expectPoint(path[2], {-0.70710677f, 1});
  expectPoint(path[4], {0.70710677f, 1});
  // The old controls stay where they were without auto-set.
  expectPoint(path[1], {-0.5f, 0.5f});
  expectPoint(path[5], {0.5f, -0.5f});

  PathC automatic({0, 0});
  automatic.AutoSetControlPoints(true);
  automatic.SplitSegment({0, 1}, 0);
  expectPoint(automatic[1], (automatic[0] + automatic[2]) * 0.5f);
  expectPoint(automatic[5], (automatic[6] + automatic[4]) * 0.5f);
}

TEST(PathCTest, DeleteSegmentKeepsTheSmallestPaths) {
  PathC open({0, 0});
  open.DeleteSegment(0);
  EXPECT_EQ(open.NumPoints(), 4);
  PathC closed({0, 0});
  closed.IsClosed(true);
  closed.DeleteSegment(3);
  EXPECT_EQ(closed.NumPoints(), 6);
}

TEST(PathCTest, DeleteSegmentRemovesTheAnchorAndItsControls) {
  struct Case {
    const char* name;
    bool closed;
    int anchor;
    std::vector<Vec2> expected;
  };
  // Open path anchors (-1,0) (1,0) (3,0) (5,0); the labels are the original indices.
  auto build = [](bool closed) {
    PathC p({0, 0});
    p.points = {{-1, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 1}, {2, 2}, {3, 0}, {4, 1}, {4, 2}, {5, 0}};
    if (closed) p.IsClosed(true);
    return p;
  };
  const Case cases[] = {
      {"first anchor, open", false, 0, {{1, 0}, {2, 1}, {2, 2}, {3, 0}, {4, 1}, {4, 2}, {5, 0}}},
      {"last anchor, open", false, 9, {{-1, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 1}, {2, 2}, {3, 0}}},
      {"middle anchor", false, 3, {{-1, 0}, {0, 1}, {2, 2}, {3, 0}, {4, 1}, {4, 2}, {5, 0}}},
      // Closing adds (6, -2) and (-2, -1); deleting anchor 0 first copies point 2 into the last slot.
      {"first anchor, closed", true, 0, {{1, 0}, {2, 1}, {2, 2}, {3, 0}, {4, 1}, {4, 2}, {5, 0}, {6, -2}, {0, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PathC path = build(c.closed);
    path.DeleteSegment(c.anchor);
    expectPoints(path, c.expected);
  }
}

TEST(PathCTest, MovePointCarriesOrMirrorsNeighbours) {
  PathC path({0, 0});
  path.AddSegment({3, 0});  // (-1,0) (-0.5,0.5) (0.5,-0.5) (1,0) (1.5,0.5) (2.25,0.25) (3,0)
  path.MovePoint(3, {1, 1});
  expectPoint(path[2], {0.5f, 0.5f});
  expectPoint(path[3], {1, 1});
  expectPoint(path[4], {1.5f, 1.5f});
  // Moving the control before anchor 3 swings its partner to the opposite side, same distance.
  const float partnerDist = 0.70710677f;
  path.MovePoint(2, {0, 1});
  expectPoint(path[2], {0, 1});
  expectPoint(path[4], {1 + partnerDist, 1});
  // The first control has no partner on an open path: only it moves.
  path.MovePoint(1, {-1, 1});
  expectPoint(path[1], {-1, 1});
  expectPoint(path[0], {-1, 0});
}

TEST(PathCTest, MovePointWithAutoSet) {
  PathC path({0, 0});
  path.AutoSetControlPoints(true);
  const std::vector<Vec2> before = path.points;
  path.MovePoint(1, {5, 5});  // a control with auto-set on: nothing happens
  EXPECT_EQ(path.points, before);
  path.MovePoint(3, {1, 2});
  // Both anchors' controls are re-placed on the new tangent, then the end controls half-way.
  expectPoints(path, {{-1, 0}, {-0.5f, 0.5f}, {0.25f, 1.25f}, {1, 2}});
}

TEST(PathCTest, StartAndEndControlsOnAClosedPathStay) {
  PathC path({0, 0});
  path.IsClosed(true);
  const std::vector<Vec2> before = path.points;
  path.AutoSetStartAndEndControls();
  EXPECT_EQ(path.points, before);
}

TEST(BezierTest, CubicClampsItsParameter) {
  const Vec2 a{0, 0}, b{1, 2}, c{3, 2}, d{4, 0};
  expectPoint(Bezier::EvaluateCubic(a, b, c, d, 1.5f), d);
  expectPoint(Bezier::EvaluateCubic(a, b, c, d, -0.5f), a);
  expectPoint(Bezier::EvaluateCubic(a, b, c, d, 0.5f), {2, 1.5f});
  expectPoint(Bezier::EvaluateQuadratic(a, b, c, 0.5f), {1.25f, 1.5f});
}

TEST(PathCTest, EvenSpacingAlongAStraightPath) {
  PathC path({0, 0});
  path.points = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
  const auto out = path.CalculateEvenlySpacedPoints(0.5f);
  ASSERT_GE(out.size(), 6u);
  for (std::size_t i = 0; i < out.size(); ++i) {
    SCOPED_TRACE(i);
    expectPoint(out[i], {0.5f * static_cast<float>(i), 0}, 1e-4f);
    EXPECT_LE(out[i].x, 3 + 1e-4f);
  }
}

TEST(PathCTest, EvenSpacingCarriesAcrossJoinsAndSkipsDegenerateSegments) {
  PathC path({0, 0});
  // Segment 0 is a point (all four at the origin): divisions 0, one evaluation at p3.
  path.points = {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {3, 3}};
  const auto out = path.CalculateEvenlySpacedPoints(0.7f, 2);
  ASSERT_GT(out.size(), 5u);
  expectPoint(out[0], {0, 0});
  // Every point lies on the L-shaped polyline, 0.7 apart along it.
  for (std::size_t i = 1; i < out.size(); ++i) {
    SCOPED_TRACE(i);
    const float along = 0.7f * static_cast<float>(i);
    const Vec2 expected = along <= 3 ? Vec2{along, 0} : Vec2{3, along - 3};
    expectPoint(out[i], expected, 2e-3f);
  }
}

}  // namespace
}  // namespace test
