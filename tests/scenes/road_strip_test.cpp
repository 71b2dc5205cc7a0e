/*
 * Builds road strips from a layout in a loaded test scene and checks the path and mesh through the
 * components of the returned object, once with a usable point list and once with one of the wrong
 * length.
 */
#include "scenes/road_strip.hpp"

#include <gtest/gtest.h>

#include "ambient/path_creator.hpp"
#include "ambient/road_creator.hpp"
#include "engine/assets/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "tests/engine/scene/test_scene.hpp"

namespace test {
namespace {

class RoadStripTest : public engine::test::SceneTest {};

TEST_F(RoadStripTest, LaysTheStripFlatAlongThePath) {
  load();
  scenes::RoadStripLayout layout;
  layout.origin = {0, 0.02f, 0};
  layout.points = {{0, 0}, {0, 10}, {0, 20}, {0, 30}};  // straight north, 30 m
  layout.roadWidth = 6;
  engine::GameObject& strip = scenes::buildRoadStrip(scene(), layout);
  auto* road = strip.getComponent<RoadCreator>();
  ASSERT_TRUE(road);
  // Each sample adds two vertices, one per road edge, so the last pair has indexes 60 and 61.
  EXPECT_EQ(road->road.vertices.size(), 62u);  // 31 samples
  auto* renderer = strip.getComponent<engine::MeshRenderer>();
  ASSERT_TRUE(renderer && renderer->mesh);
  // The last sample's edges lie 30 m north, 3 m either side, on the ground.
  const engine::Vec3 a = strip.transform().transformPoint(road->road.vertices[60]);
  const engine::Vec3 b = strip.transform().transformPoint(road->road.vertices[61]);
  EXPECT_NEAR(a.z, 30, 1e-3f);
  EXPECT_NEAR(a.y, 0.02f, 1e-4f);
  // roadWidth is the full width, edge to edge; fabs accepts either edge first.
  EXPECT_NEAR(std::fabs(a.x - b.x), 6, 1e-3f);
}

TEST_F(RoadStripTest, AWrongPointCountKeepsTheDefaultPath) {
  load();
  scenes::RoadStripLayout layout;
  layout.points = {{0, 0}, {1, 1}, {2, 2}};
  auto* creator = scenes::buildRoadStrip(scene(), layout).getComponent<PathCreator>();
  ASSERT_TRUE(creator && creator->path);
  // Three points went in, so a count of four shows they were not applied.
  EXPECT_EQ(creator->path->NumPoints(), 4);
}

}  // namespace
}  // namespace test
