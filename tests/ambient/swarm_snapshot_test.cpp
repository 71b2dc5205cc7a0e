#include "ambient/swarm_snapshot.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ambient/steer_math.hpp"
#include "engine/core/math_util.hpp"

namespace test {
namespace {

using engine::Vec3;

struct Drone {
  Vec3 position;
  Vec3 velocity;
  bool outside;
};

// Eleven drones around p = (0, 30, 0): not a whole number of groups of four.
const Vec3 kP{0, 30, 0};
const std::vector<Drone> kDrones = {
    {{0, 30, 0}, {9, 0, 9}, false},       // p itself: no distance, counts for nothing
    {{3, 30, 0}, {1, 0, 0}, false},       // within separation (6) and the neighbour radius (50)
    {{0, 30, -4}, {0, 0, 2}, true},       // within separation, outside the box
    {{20, 31, 5}, {-1, 0, 3}, false},     // a neighbour
    {{0, 30, 0}, {5, 0, 5}, false},       // on p's very spot: no distance either
    {{-35, 30, 30}, {2, 0, -2}, true},    // a neighbour outside the box
    {{60, 30, 0}, {7, 0, 7}, true},       // beyond the radius
    {{49.9f, 30, 0}, {0.5f, 0, 0}, false},  // just within
    {{50, 30, 0}, {4, 0, 4}, false},      // on the radius: not within
    {{-10, 25, -12}, {0, 0, -6}, false},  // a neighbour
    {{1, 30, 1}, {3, 0, 0}, false},       // left unfiled below: a drone that no longer exists
};
constexpr std::size_t kUnfiled = 10;

SwarmSnapshot filed() {
  SwarmSnapshot s;
  s.reset(kDrones.size());
  for (std::size_t i = 0; i < kDrones.size(); ++i)
    if (i != kUnfiled) s.file(i, kDrones[i].position, kDrones[i].velocity, kDrones[i].outside);
  return s;
}

const float kSep = ambient::squaredBound(6), kNear = ambient::squaredBound(50);

void expectSameBits(const SwarmSnapshot::Sums& a, const SwarmSnapshot::Sums& b) {
  EXPECT_EQ(a.separation, b.separation);
  EXPECT_EQ(a.velocities, b.velocities);
  EXPECT_EQ(a.positions, b.positions);
  EXPECT_EQ(a.separations, b.separations);
  EXPECT_EQ(a.neighbours, b.neighbours);
  EXPECT_EQ(a.outside, b.outside);
}

TEST(SwarmSnapshotTest, SumsTheDronesWithinEachRangeOnly) {
  const SwarmSnapshot::Sums s = filed().sumAround(kP, kSep, kNear);
  // Separation in index order, as a plain loop adds it.
  const Vec3 separation = engine::normalize(Vec3{-3, 0, 0}) / 3.0f + engine::normalize(Vec3{0, 0, 4}) / 4.0f;
  EXPECT_EQ(s.separation, separation);
  EXPECT_EQ(s.separations, 2);
  EXPECT_EQ(s.neighbours, 6);  // drones 1, 2, 3, 5, 7, 9
  EXPECT_EQ(s.outside, 2);     // drones 2 and 5
  const Vec3 velocities{1 + 0 - 1 + 2 + 0.5f + 0, 0, 0 + 2 + 3 - 2 + 0 - 6};
  const Vec3 positions{3 + 0 + 20 - 35 + 49.9f - 10, 30 + 30 + 31 + 30 + 30 + 25, 0 - 4 + 5 + 30 + 0 - 12};
  EXPECT_NEAR((s.velocities - velocities).length(), 0, 1e-5f);
  EXPECT_NEAR((s.positions - positions).length(), 0, 1e-4f);
}

// The list scan adds each drone into the same lane as the full scan: any list that holds every
// drone in range gives the very same bits.
TEST(SwarmSnapshotTest, AnyCandidateListHoldingTheRangeGivesTheFullScansBits) {
  const SwarmSnapshot snapshot = filed();
  const SwarmSnapshot::Sums all = snapshot.sumAround(kP, kSep, kNear);
  const std::vector<std::vector<int>> lists = {
      {1, 2, 3, 5, 7, 9},                       // exactly those in range
      {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10},       // everyone
      {1, 2, 3, 4, 5, 7, 8, 9},                 // some out of range too
  };
  for (const std::vector<int>& list : lists) {
    SCOPED_TRACE(list.size());
    expectSameBits(snapshot.sumAround(kP, list, kSep, kNear), all);
  }
}

TEST(SwarmSnapshotTest, AVelocitySetDuringTheStepIsWhatLaterSumsRead) {
  SwarmSnapshot snapshot = filed();
  snapshot.setVelocity(3, {10, 0, 0});
  EXPECT_EQ(snapshot.velocity(3), (Vec3{10, 0, 0}));
  const SwarmSnapshot::Sums s = snapshot.sumAround(kP, kSep, kNear);
  EXPECT_NEAR(s.velocities.x, 1 + 0 + 10 + 2 + 0.5f + 0, 1e-5f);
}

// Each pair measured once gives every drone the bits of its own scan, the velocities read when
// asked (drone 3's changed after the measure), and is kept only for the bounds it was measured with.
TEST(SwarmSnapshotTest, PairsMeasuredOnceGiveEachDroneItsScansBits) {
  SwarmSnapshot snapshot = filed();
  EXPECT_FALSE(snapshot.pairsMeasured(kSep, kNear));
  snapshot.measurePairs(kSep, kNear);
  EXPECT_TRUE(snapshot.pairsMeasured(kSep, kNear));
  EXPECT_FALSE(snapshot.pairsMeasured(kSep, ambient::squaredBound(40)));
  snapshot.setVelocity(3, {10, 0, -1});
  for (std::size_t i = 0; i < kDrones.size(); ++i) {
    if (i == kUnfiled) continue;
    SCOPED_TRACE(i);
    expectSameBits(snapshot.sumsOf(i), snapshot.sumAround(snapshot.position(i), kSep, kNear));
  }
  snapshot.reset(kDrones.size());
  EXPECT_FALSE(snapshot.pairsMeasured(kSep, kNear));
}

// A tight swarm: every drone lies within the neighbour radius of every other but the last, set
// apart from some of the others, and one place is left unfiled. Each drone's sums start from the kept sums
// of the groups before its own where its row allows it; velocities set during the step, in turn
// order or not, must leave every answer the bits of the drone's own scan.
TEST(SwarmSnapshotTest, KeptGroupSumsFollowTheVelocitiesSetDuringTheStep) {
  constexpr std::size_t kCount = 18, kApart = 17, kGone = 6;
  SwarmSnapshot snapshot;
  snapshot.reset(kCount);
  for (std::size_t i = 0; i < kCount; ++i) {
    if (i == kGone) continue;
    const float f = static_cast<float>(i);
    const Vec3 at = i == kApart ? Vec3{45, 30, 0} : Vec3{std::sin(f) * 8, 30 + 0.1f * f, std::cos(f * 1.3f) * 7};
    snapshot.file(i, at, {0.3f * f, 0, 1.7f - 0.2f * f}, i % 5 == 0);
  }
  snapshot.measurePairs(kSep, ambient::squaredBound(40));
  const auto expectScanBits = [&](std::size_t i) {
    SCOPED_TRACE(i);
    expectSameBits(snapshot.sumsOf(i), snapshot.sumAround(snapshot.position(i), kSep, ambient::squaredBound(40)));
  };
  const std::vector<std::size_t> turns = {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 9, 2, 16};
  for (const std::size_t i : turns) {
    expectScanBits(i);
    const float f = static_cast<float>(i);
    snapshot.setVelocity(i, {1.1f * f - 3, 0, 0.7f * f});
    expectScanBits(kCount - 2);  // in the last group, after the velocity just set
  }
}

// Seventy drones in two rows along x, each drone 1.5 m from its twin in the other row and 4 m
// from its next in its own: close pairs between the first 64 drones and the rest, and across the
// middle of a group of four, must push as a scan finds them.
TEST(SwarmSnapshotTest, PairsMeasuredOverManyGroupsGiveEachDroneItsScansBits) {
  constexpr std::size_t kCount = 70;
  SwarmSnapshot snapshot;
  snapshot.reset(kCount);
  for (std::size_t i = 0; i < kCount; ++i) {
    const float row = static_cast<float>(i / 35), along = static_cast<float>(i % 35);
    snapshot.file(i, {along * 4 + row * 1.5f, 30, row * 0.25f}, {along, 0, -row}, i % 3 == 0);
  }
  snapshot.measurePairs(kSep, kNear);
  for (std::size_t i = 0; i < kCount; ++i) {
    SCOPED_TRACE(i);
    const SwarmSnapshot::Sums s = snapshot.sumsOf(i);
    expectSameBits(s, snapshot.sumAround(snapshot.position(i), kSep, kNear));
    EXPECT_GE(s.separations, 2);  // its twin and a neighbour in its own row at least
  }
}

TEST(SwarmSnapshotTest, AnEmptySwarmSumsNothing) {
  SwarmSnapshot snapshot;
  snapshot.reset(0);
  const SwarmSnapshot::Sums s = snapshot.sumAround(kP, kSep, kNear);
  EXPECT_EQ(s.neighbours, 0);
  EXPECT_EQ(s.separations, 0);
  EXPECT_EQ(s.positions, Vec3{});
}

}  // namespace
}  // namespace test
