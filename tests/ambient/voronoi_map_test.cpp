#include "ambient/voronoi_map.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "ambient/graph_voroi.hpp"
#include "ambient/graph_voroi_check.hpp"
#include "ambient/region_map_picture.hpp"
#include "engine/assets/mesh.hpp"
#include "engine/assets/sprite_library.hpp"
#include "engine/core/random.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "tests/engine/scene/test_scene.hpp"

namespace test {
namespace {

TEST(VoronoiMapTest, MatchesTheBruteForceOnRandomMaps) {
  struct Case {
    int width, height, regions;
    std::uint64_t seed;
  };
  const Case cases[] = {{64, 64, 1, 1}, {97, 41, 7, 2}, {200, 120, 64, 3}, {256, 256, 256, 4}, {13, 300, 5, 5},
                        {128, 128, 600, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " x " << c.regions);
    engine::Random random(c.seed);
    const VoronoiMap map = RegionMapPicture::drawCentroids(random, {c.width, c.height}, c.regions, nullptr);
    EXPECT_EQ(map.nearest(), map.bruteNearest());
  }
}

TEST(VoronoiMapTest, TiesGoToTheLowestIndex) {
  VoronoiMap map;
  map.width = 9;
  map.height = 9;
  // Centres on a grid: many pixels lie exactly between two, three or four of them; duplicates
  // at the same pixel must lose to the first.
  map.centroids = {{6, 2}, {2, 2}, {2, 6}, {6, 6}, {2, 2}, {4, 4}};
  const std::vector<int> fast = map.nearest();
  EXPECT_EQ(fast, map.bruteNearest());
  EXPECT_EQ(fast[2 * 9 + 4], 0);  // (4, 2) is 2 from centres 0 and 1
  EXPECT_EQ(fast[2 * 9 + 2], 1);  // centre 4 duplicates centre 1
  EXPECT_EQ(fast[4 * 9 + 4], 5);
  EXPECT_EQ(VoronoiMap::closestCentroidIndex(4, 2, map.centroids), 0);
  EXPECT_EQ(GraphVoroi::GetClosestCentroidIndex({4, 6}, map.centroids), 2);
}

TEST(VoronoiMapTest, OneRegionByDistanceIsBlackAtTheCentreAndWhiteAtTheFarthestCorner) {
  VoronoiMap map;
  map.width = 5;
  map.height = 3;
  map.centroids = {{1, 1}};
  const RegionMapPicture::Colors grey = RegionMapPicture::byDistance(map);
  ASSERT_EQ(grey.size(), 15u);
  EXPECT_EQ(grey[1 * 5 + 1], (engine::Color{0, 0, 0, 1}));
  EXPECT_EQ(grey[0 * 5 + 4], (engine::Color{1, 1, 1, 1}));
  EXPECT_EQ(grey[2 * 5 + 4], (engine::Color{1, 1, 1, 1}));
  VoronoiMap single;  // one pixel, its own centre: no distance to scale by
  single.centroids = {{0, 0}};
  EXPECT_EQ(RegionMapPicture::byDistance(single)[0], (engine::Color{0, 0, 0, 1}));
}

TEST(VoronoiMapTest, PictureOfANonSquareMapFillsEveryPixel) {
  VoronoiMap map;
  map.width = 3;
  map.height = 2;
  map.centroids = {{0, 0}, {2, 1}};
  const RegionMapPicture::Colors regionColors{{1, 0, 0, 1}, {0, 0, 1, 1}};
  const auto pic = RegionMapPicture::picture(RegionMapPicture::byRegion(map, regionColors), {3, 2});
  ASSERT_EQ(pic->rgba.size(), 24u);
  // Row 0 of the map (bottom) is the picture's last row.
  const std::vector<std::uint8_t> expected{
      255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255,  // map row 1: (1,1) is sqrt 2 from centre 0, 1 from centre 1
      255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255,  // map row 0: (1,0) is 1 from centre 0, sqrt 2 from centre 1
  };
  EXPECT_EQ(pic->rgba, expected);
}

class GraphVoroiTest : public engine::test::SceneTest {};

TEST_F(GraphVoroiTest, FirstFrameDrawsAndShowsTheMap) {
  load();
  auto& obj = scene().createObject("Board");
  auto& renderer = obj.addComponent<engine::MeshRenderer>();
  auto& voroi = obj.addComponent<GraphVoroi>();
  voroi.imageDim = {40, 30};
  voroi.regionAmount = 1;
  auto& checkObj = scene().createObject("Check");
  auto& shown = scene().createObject("Shown").addComponent<engine::MeshRenderer>();
  auto& check = checkObj.addComponent<GraphVoroiCheck>();
  check.imageDim = {20, 10};
  check.regionAmount = 3;
  check.spriteimage = &shown;
  frames(1);
  ASSERT_TRUE(voroi.texture);
  EXPECT_TRUE(engine.sprites().has(voroi.sprite));
  // One region: one colour everywhere.
  for (std::size_t k = 0; k < voroi.texture->rgba.size(); k += 4)
    ASSERT_TRUE(std::equal(voroi.texture->rgba.begin() + static_cast<long>(k), voroi.texture->rgba.begin() + static_cast<long>(k) + 4,
                           voroi.texture->rgba.begin()));
  ASSERT_TRUE(renderer.mesh);
  // One colour: each row of cells is a single quad across the board.
  EXPECT_EQ(renderer.mesh->positions.size(), 30u * 4u);
  EXPECT_FLOAT_EQ(renderer.mesh->positions.front().x, -0.2f);  // 0.4 m wide, centred
  EXPECT_FLOAT_EQ(renderer.mesh->positions[1].x, 0.2f);
  ASSERT_TRUE(check.Voroimap);
  EXPECT_EQ(check.Voroimap->width, 20);
  ASSERT_TRUE(shown.mesh);
  // Top-right pivot: the board lies left of and below its object, 0.2 m by 0.1 m.
  engine::Vec3 low = shown.mesh->positions.front(), high = low;
  for (const engine::Vec3& v : shown.mesh->positions) {
    low = {std::min(low.x, v.x), std::min(low.y, v.y), 0};
    high = {std::max(high.x, v.x), std::max(high.y, v.y), 0};
  }
  EXPECT_NEAR(low.x, -0.2f, 1e-6f);
  EXPECT_NEAR(low.y, -0.1f, 1e-6f);
  EXPECT_NEAR(high.x, 0.0f, 1e-6f);
  EXPECT_NEAR(high.y, 0.0f, 1e-6f);
}

// Runs of one colour along a row are merged into one quad, and every cell still shows its own
// pixel's colour.
TEST(RegionMapBoardTest, EachCellShowsItsPixelAndRunsOfOneColourShareAQuad) {
  const engine::Color a{1, 0, 0, 1}, b{0, 0, 1, 1};
  const std::vector<std::vector<engine::Color>> rows = {{a, a, b, a}, {b, b, b, b}};  // top row first
  engine::Picture pic;
  pic.width = 4;
  pic.height = 2;
  for (const auto& row : rows)
    for (const engine::Color& c : row)
      for (float ch : {c.r, c.g, c.b, c.a}) pic.rgba.push_back(static_cast<std::uint8_t>(ch * 255));
  const auto board = RegionMapPicture::board(pic, {0, 0});
  ASSERT_TRUE(board);
  EXPECT_EQ(board->positions.size(), 4u * 4u) << "three runs in the top row, one in the bottom";
  const float cell = 0.01f;  // a pixel is a centimetre
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) {
      const float cx = (static_cast<float>(x) + 0.5f) * cell, cy = (1.5f - static_cast<float>(y)) * cell;
      int covering = 0;
      for (std::size_t q = 0; q < board->positions.size(); q += 4) {
        const engine::Vec3 lo = board->positions[q], hi = board->positions[q + 2];
        if (cx < lo.x || cx > hi.x || cy < lo.y || cy > hi.y) continue;
        ++covering;
        EXPECT_EQ(board->colors[q].r, rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)].r) << x << "," << y;
      }
      EXPECT_EQ(covering, 1) << x << "," << y;
    }
}

}  // namespace
}  // namespace test
