// The town's layout file: the shipped one loads with rounded corners, and a broken one names the
// field at fault.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/core/math_util.hpp"
#include "scenes/town_layout.hpp"
#include "scenes/vehicle_catalog.hpp"

namespace test {
namespace {

using nlohmann::json;
using scenes::TownLayout;

json shipped() {
  std::ifstream in(scenes::dataDir() + "/town.json");
  return json::parse(in, nullptr, true, /*ignore_comments=*/true);
}

TEST(TownLayoutTest, TheShippedLayoutLoadsWithCurvedCorners) {
  const TownLayout& t = TownLayout::standard();
  ASSERT_FALSE(t.roads.empty());
  const auto& ring = t.roads[0];
  EXPECT_TRUE(ring.closed);
  EXPECT_GT(ring.line.size(), 20u);  // four corners, each an arc
  EXPECT_LT(engine::distance(ring.line.front(), ring.line.back()), 1e-3f);
  // No point of a rounded corner lies at the sharp corner it replaced.
  for (const auto& p : ring.line) EXPECT_FALSE(std::fabs(std::fabs(p.x) - 170) < 1 && std::fabs(std::fabs(p.z) - 170) < 1);
  // The pit lies inside the quarry block, the road works on a road.
  bool pitInBlock = false;
  for (const auto& b : t.blocks)
    if (b.kind == "quarry") pitInBlock = b.rect.contains(t.pit.x0, t.pit.z0) && b.rect.contains(t.pit.x1, t.pit.z1);
  EXPECT_TRUE(pitInBlock);
  for (const auto& w : t.workers) EXPECT_LT(t.distanceToRoads(w.x, w.z), t.roadWidth / 2);
}

TEST(TownLayoutTest, ABrokenFileNamesTheField) {
  struct Case {
    std::function<void(json&)> spoil;
    const char* start;  // the message after "<path>: "
  };
  const Case cases[] = {
      {[](json& f) { f["roads"][2].erase("points"); }, "roads[2]: "},
      {[](json& f) { f["roads"][1]["points"] = {{0, 0}}; }, "roads[1]: needs at least two points"},
      {[](json& f) { f["blocks"][3]["rect"] = {5, 5, 1, 9}; }, "blocks[3]: must have x0 < x1 and z0 < z1"},
      {[](json& f) { f["quarryPit"].erase("depth"); }, "quarryPit: "},
      {[](json& f) { f["world"]["half"] = 10; }, "world: half must be at least 50 metres"},
      {[](json& f) { f["lampSpacing"] = 1; }, "lampSpacing: spacing too small"},
  };
  const std::string path = ::testing::TempDir() + "town_layout_test.json";
  for (const Case& c : cases) {
    json f = shipped();
    c.spoil(f);
    std::ofstream(path) << f.dump();
    TownLayout t;
    std::string error;
    EXPECT_FALSE(TownLayout::load(path, t, error)) << c.start;
    EXPECT_EQ(error.rfind(path + ": " + c.start, 0), 0u) << error;
  }
  std::remove(path.c_str());
}

}  // namespace
}  // namespace test
