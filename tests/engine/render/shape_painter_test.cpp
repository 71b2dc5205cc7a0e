// Signed-distance shapes and the painter that turns them into anti-aliased pictures.
#include "engine/render/shape_painter.hpp"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/render/shapes.hpp"

namespace engine::test {
namespace {

constexpr float kTol = 1e-4f;

TEST(Shapes, DistancesAreNegativeInsideAndZeroOnTheOutline) {
  struct Case {
    const char* what;
    Shape shape;
    float x, y;
    // Expected values follow from each shape's own arithmetic, with a stroke's or ring's width
    // split evenly about its centre line: the segment of width 2 reaches 1 to each side, so a
    // point 3 away reads 2.
    float distance;  // pixels, negative inside
  };
  // The rounded corner's arc is centred at (5, 5), so (0, 0) lies √50 ≈ 7.071 from it, less the
  // radius 5. Combined shapes take the larger or smaller distance: the hole's centre reads
  // max(-10, 4) = 4, the overlap max(-5, 5) = 5, and the union min(8, -2) = -2.
  const Case cases[] = {
      {"circle centre", shapes::circle(10, 10, 5), 10, 10, -5},
      {"circle outside", shapes::circle(10, 10, 5), 18, 10, 3},
      {"box edge", shapes::box(0, 0, 20, 10), 20, 5, 0},
      {"box inside", shapes::box(0, 0, 20, 10), 10, 5, -5},
      {"rounded corner", shapes::box(0, 0, 20, 20, 5), 0, 0, 7.0710678f - 5},
      {"segment side", shapes::segment({0, 0}, {10, 0}, 2), 5, 3, 2},
      {"segment end", shapes::segment({0, 0}, {10, 0}, 2), 13, 0, 2},
      {"ring middle", shapes::ring(0, 0, 10, 2), 10, 0, -1},
      {"triangle inside", shapes::polygon({{0, 0}, {10, 0}, {0, 10}}), 2, 2, -2},
      {"triangle outside", shapes::polygon({{0, 0}, {10, 0}, {0, 10}}), -3, 5, 3},
      {"cut out hole", shapes::cut(shapes::circle(0, 0, 10), shapes::circle(0, 0, 4)), 0, 0, 4},
      {"both takes the nearer", shapes::both(shapes::circle(0, 0, 2), shapes::circle(10, 0, 2)), 10, 0, -2},
      {"within keeps the overlap", shapes::within(shapes::circle(0, 0, 10), shapes::box(0, -10, 10, 10)), -5, 0,
       5},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.shape(c.x, c.y), c.distance, kTol) << c.what;
}

TEST(Shapes, StarAlternatesOuterAndInnerCornersStartingUp) {
  const auto v = shapes::star(50, 50, 40, 20);
  ASSERT_EQ(v.size(), 10u);
  EXPECT_NEAR(v[0].x, 50, kTol);
  EXPECT_NEAR(v[0].y, 10, kTol);  // y down: the first point is straight up
  // Even corners lie on the outer radius 40 and odd ones on the inner radius 20, whatever their
  // angle.
  for (std::size_t i = 0; i < v.size(); ++i)
    EXPECT_NEAR((v[i] - Vec2{50, 50}).length(), i % 2 == 0 ? 40 : 20, 1e-3f) << i;
}

// Rows are stored top to bottom without padding, four bytes a pixel with alpha last: (10, 8) at
// width 33 is byte (8 × 33 + 10) × 4 + 3 = 1099. There is no bounds check, so x and y must lie in
// the picture.
std::uint8_t alphaAt(const Picture& p, int x, int y) { return p.rgba[static_cast<std::size_t>((y * p.width + x) * 4 + 3)]; }

TEST(ShapePainter, CoversInsideSmoothsTheEdgeAndLeavesOutsideClear) {
  ShapePainter painter(33, 17);  // sizes that are not whole blocks
  // The box is given by its corners, not a size: its right edge at 20.5 halves pixel 20, which
  // spans 20 to 21.
  painter.fill(shapes::box(4, 4, 20.5f, 12), Color{1, 0, 0, 1});
  const auto pic = painter.done();
  ASSERT_EQ(pic->width, 33);
  ASSERT_EQ(pic->height, 17);
  // Fatal on a mismatch, because the reads below index by these sizes.
  ASSERT_EQ(pic->rgba.size(), 33u * 17u * 4u);
  EXPECT_EQ(alphaAt(*pic, 10, 8), 255);
  EXPECT_EQ(pic->rgba[static_cast<std::size_t>((8 * 33 + 10) * 4)], 255);  // red
  EXPECT_EQ(alphaAt(*pic, 30, 8), 0);
  EXPECT_EQ(alphaAt(*pic, 32, 16), 0);  // last pixel of a partial block
  EXPECT_NEAR(alphaAt(*pic, 20, 8), 128, 1);  // the edge cuts the pixel in half
}

TEST(ShapePainter, BlendsOverWhatIsPaintedAndFollowsAGradient) {
  ShapePainter painter(8, 8);
  painter.fill(shapes::box(0, 0, 8, 8), Color{0, 0, 1, 1});
  painter.fill(shapes::box(0, 0, 8, 8), Color{1, 0, 0, 0.5f});
  auto pic = painter.done();
  // Points into pic's own bytes, so it is read before pic is assigned the ramp's picture.
  const std::uint8_t* px = &pic->rgba[0];
  EXPECT_NEAR(px[0], 128, 1);  // half red over blue
  EXPECT_NEAR(px[2], 128, 1);
  EXPECT_EQ(px[3], 255);

  ShapePainter ramp(4, 16);
  ramp.fillWith(shapes::box(0, 0, 4, 16), [](float, float y) { return Color{y / 16, 0, 0, 1}; });
  pic = ramp.done();
  // Byte 15 × 4 × 4 = 240 is the red of the last row's first pixel.
  EXPECT_LT(pic->rgba[0], pic->rgba[static_cast<std::size_t>(15 * 4 * 4)]);  // darker at the top
}

}  // namespace
}  // namespace engine::test
