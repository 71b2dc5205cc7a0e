// The route's turn measured along a walk agrees exactly with the turn measured at each place alone.
#include <gtest/gtest.h>

#include <vector>

#include "mission/autopilot_route.hpp"

namespace test {
namespace {

using engine::Vec3;

constexpr float kStraightCosine = 0.999f;  // cos(2.56 degrees)

TEST(AutopilotRouteTest, AWalkMeasuresTheSameTurnsAsSingleLookUps) {
  struct Case {
    const char* name;
    std::vector<Vec3> points;
    float cornerRadius;  // metres, 0 for sharp corners
    float start;         // metres along the route where the walk is begun
  };
  const std::vector<Case> cases = {
      {"sharp corners", {{0, 0, 0}, {0, 0, 80}, {90, 0, 80}, {90, 0, 10}}, 0, 0},
      {"rounded corners, begun in the middle", {{0, 0, 0}, {0, 0, 80}, {-90, 0, 80}, {-90, 0, 200}}, 12, 120},
      {"begun past the end", {{0, 0, 0}, {30, 0, 30}, {30, 0, 90}}, 8, 1000},
      {"one segment", {{0, 0, 0}, {0, 0, 50}}, 0, 25},
      {"a gentle bend, a few degrees a chord", {{0, 0, 0}, {0, 0, 40}, {2, 0, 80}, {6, 0, 120}, {6, 0, 160}}, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const AutopilotRoute route(k.points, k.cornerRadius);
    AutopilotRoute::Walk walk = route.walkFrom(k.start), skipping = route.walkFrom(k.start);
    // From before the start to past the end, as the speed plan samples it.
    for (float s = -10; s <= route.length() + 10; s += 0.7f) {
      const float alone = route.turnAround(s, 6);
      EXPECT_EQ(route.turnAround(s, 6, walk), alone) << "at " << s;
      // Told to skip turns under about 2.5 degrees: those read 0, every other one as it is.
      const float skipped = route.turnAround(s, 6, skipping, kStraightCosine);
      if (skipped != alone) {
        EXPECT_TRUE(skipped == 0 && alone < 2.5f) << "at " << s << ": " << skipped << " for " << alone;
      }
    }
  }
}

}  // namespace
}  // namespace test
