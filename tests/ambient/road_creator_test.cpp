/*
 * Checks the strip mesh built from a row of 2D samples, first as bare data and then through a
 * scene object. The mesh tests call CreateRoadMesh directly and compare vertices, indices and
 * texture coordinates by value. The scene test needs a path before UpdateRoad has any effect, then
 * reads the result from the renderer and the texture scale.
 */
#include "ambient/road_creator.hpp"

#include <gtest/gtest.h>

#include "ambient/path_creator.hpp"
#include "ambient/path_placer.hpp"
#include "engine/assets/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "tests/engine/scene/test_scene.hpp"

namespace test {
namespace {

using engine::Vec2;

TEST(RoadCreatorTest, StripCountsOpenAndClosed) {
  RoadCreator road;
  const std::vector<Vec2> pts{{0, 0}, {1, 0}, {2, 0}, {2, 1}};
  struct Case {
    bool closed;
    std::size_t indices;
  };
  // A quad takes six indices: four samples give three quads when open (18) and a fourth, from the
  // last sample back to the first, when closed (24).
  for (const Case c : {Case{false, 18}, Case{true, 24}}) {
    SCOPED_TRACE(c.closed);
    const RoadMesh m = road.CreateRoadMesh(pts, c.closed);
    EXPECT_EQ(m.vertices.size(), 8u);
    EXPECT_EQ(m.uv.size(), 8u);
    ASSERT_EQ(m.triangles.size(), c.indices);
    for (int idx : m.triangles) EXPECT_LT(idx, 8);
  }
  const RoadMesh closed = road.CreateRoadMesh(pts, true);
  // Sample i owns vertices 2i and 2i + 1, so the closing quad joins 6 and 7 of sample 3 to 0 and 1
  // of sample 0.
  const std::vector<int> lastQuad(closed.triangles.end() - 6, closed.triangles.end());
  EXPECT_EQ(lastQuad, (std::vector<int>{6, 0, 7, 7, 0, 1}));
}

TEST(RoadCreatorTest, StripEdgesAndTextureCoordinates) {
  RoadCreator road;
  road.roadWidth = 2;
  const RoadMesh m = road.CreateRoadMesh({{0, 0}, {1, 0}, {2, 0}}, false);
  // Heading +x, the left edge is +y.
  EXPECT_EQ(m.vertices[0], (engine::Vec3{0, 1, 0}));
  EXPECT_EQ(m.vertices[1], (engine::Vec3{0, -1, 0}));
  EXPECT_EQ(m.vertices[4], (engine::Vec3{2, 1, 0}));
  EXPECT_EQ(m.uv[0], (Vec2{0, 0}));
  EXPECT_EQ(m.uv[3], (Vec2{1, 1}));  // the middle sample
  // The second coordinate runs 0, 1, 0 along the strip, so both ends carry the same value.
  EXPECT_EQ(m.uv[4], (Vec2{0, 0}));
  EXPECT_EQ(m.triangles, (std::vector<int>{0, 2, 1, 1, 2, 3, 2, 4, 3, 3, 4, 5}));
}

TEST(RoadCreatorTest, SingleSampleGivesADegenerateButFiniteStrip) {
  const RoadMesh m = RoadCreator{}.CreateRoadMesh({{3, 4}}, false);
  ASSERT_EQ(m.vertices.size(), 2u);
  EXPECT_TRUE(m.triangles.empty());
  // With one sample there is no length to divide by; a NaN coordinate would fail this equality.
  EXPECT_EQ(m.uv[0], (Vec2{0, 0}));
}

class RoadSceneTest : public engine::test::SceneTest {};

TEST_F(RoadSceneTest, UpdateRoadBuildsTheMeshAndTiling) {
  load();
  auto& obj = scene().createObject("Road");
  obj.transform().setPosition({10, 0, 5});
  auto& creator = obj.addComponent<PathCreator>();
  auto& road = obj.addComponent<RoadCreator>();
  auto& renderer = obj.addComponent<engine::MeshRenderer>();
  road.UpdateRoad();  // no path yet: nothing to build
  EXPECT_FALSE(renderer.mesh);
  call(creator, "CreatePath");
  ASSERT_TRUE(creator.path);
  EXPECT_EQ((*creator.path)[0], (Vec2{9, 0}));
  // A straight 40 m path sampled every 1 m: 41 samples, 41 * 1 * 0.05 = 2.05 -> 2 repeats.
  creator.path->points = {{0, 0}, {10, 0}, {30, 0}, {40, 0}};
  call(road, "UpdateRoad");
  ASSERT_TRUE(renderer.mesh);
  EXPECT_EQ(road.road.vertices.size(), 82u);
  // An open strip of 41 samples has 40 quads, with no quad back to the start.
  EXPECT_EQ(renderer.mesh->indices.size(), 6u * 40u);
  EXPECT_EQ(road.textureScale, (Vec2{1, 2}));
  road.tiling = 10;  // 20.5 rounds to the even 20
  road.UpdateRoad();
  EXPECT_EQ(road.textureScale, (Vec2{1, 20}));
  EXPECT_EQ(field(obj.addComponent<PathPlacer>(), "spacing"), "0.1");
}

}  // namespace
}  // namespace test
