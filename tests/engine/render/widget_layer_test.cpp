// What the cached widget layer draws again: the tiles where two frames' quad lists differ, and the
// tiles marked, handed back as few rectangles. (Drawing itself is checked in the window smoke test.)
#include "engine/render/widget_layer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/widget_tiles.hpp"

namespace engine::test {
namespace {

constexpr int kW = 320, kH = 160;  // 10 × 5 tiles

WidgetQuad quad(float x, float y, float w, float h, Color c = Color::white()) {
  WidgetQuad q;
  q.rect = {x, y, w, h};
  q.color = c;
  return q;
}

// Marked tiles as a picture of rows, "#" marked, for readable failures.
std::vector<std::string> picture(const WidgetTiles& t) {
  std::vector<std::string> rows(kH / WidgetTiles::kTile, std::string(kW / WidgetTiles::kTile, '.'));
  for (const PixelRect& r : t.runs())
    for (int y = r.y; y < r.y + r.h; y += WidgetTiles::kTile)
      for (int x = r.x; x < r.x + r.w; x += WidgetTiles::kTile) rows[y / WidgetTiles::kTile][x / WidgetTiles::kTile] = '#';
  return rows;
}

TEST(WidgetTiles, RunsCoverEachMarkedTileOnceAndStayInTheWindow) {
  WidgetTiles t;
  t.reset(kW - 10, kH - 10);  // the last column and row of tiles are cut short
  t.mark({40, 40, 60, 40});   // columns 1-3, rows 1-2
  t.mark({-50, -10, 60, 20}); // partly off the top left: only tile (0, 0)
  t.mark({-50, -50, 60, 20}); // wholly off the window: nothing
  t.mark({300, 140, 100, 100});
  EXPECT_EQ(t.marked(), 8);
  int area = 0;
  for (const PixelRect& r : t.runs()) {
    EXPECT_GE(r.x, 0);
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.x + r.w, kW - 10);
    EXPECT_LE(r.y + r.h, kH - 10);
    area += r.w * r.h;
  }
  EXPECT_EQ(area, 32 * 32 * 7 + 22 * 22);
  EXPECT_EQ(t.runs().size(), 3u);  // the block of six joins its two rows
}

// The window is drawn in two kinds of run (with widgets and without): together they cover each
// pixel exactly once, cut short at the window's edge.
TEST(WidgetTiles, MarkedAndUnmarkedRunsTileTheWindowOnce) {
  WidgetTiles t;
  t.reset(kW - 10, kH - 10);
  t.mark({40, 40, 60, 40});
  t.mark({300, 140, 100, 100});
  std::vector<int> cover(static_cast<std::size_t>((kW - 10) * (kH - 10)), 0);
  for (const bool marked : {true, false})
    for (const PixelRect& r : t.runs(marked))
      for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) ++cover[static_cast<std::size_t>(y * (kW - 10) + x)];
  EXPECT_EQ(std::count(cover.begin(), cover.end(), 1), static_cast<long>(cover.size()));
  EXPECT_TRUE(WidgetTiles{}.runs(false).empty());  // no window, no runs
}

TEST(WidgetLayer, MarksOnlyWhereTheQuadListsDiffer) {
  const WidgetQuad panel = quad(0, 0, 320, 160, {0, 0, 0, 0.5f});
  const WidgetQuad button = quad(20, 20, 40, 40);
  const WidgetQuad label = quad(200, 100, 60, 20);
  WidgetQuad recoloured = label;
  recoloured.color = {1, 0, 0, 1};
  WidgetQuad camera = button;
  camera.live = true;
  struct Case {
    const char* what;
    std::vector<WidgetQuad> was, now;
    std::vector<std::string> dirty;
  };
  const std::vector<std::string> none(5, "..........");
  const Case cases[] = {
      {"same lists", {panel, button, label}, {panel, button, label}, none},
      {"one quad changed",
       {panel, button, label},
       {panel, button, recoloured},
       {"..........", "..........", "..........", "......###.", ".........."}},
      {"one quad added in the middle",
       {panel, label},
       {panel, button, label},
       {"##........", "##........", "..........", "..........", ".........."}},
      {"one quad removed",
       {panel, button, label},
       {panel, label},
       {"##........", "##........", "..........", "..........", ".........."}},
      // They do not overlap, so the pixels stay; what one moved quad touches is drawn again.
      {"moved in front of another", {panel, button, label}, {panel, label, button},
       {"##........", "##........", "..........", "..........", ".........."}},
      {"a live picture is always drawn again", {panel, camera}, {panel, camera},
       {"##........", "##........", "..........", "..........", ".........."}},
      {"everything new", {}, {panel}, std::vector<std::string>(5, "##########")},
  };
  for (const Case& c : cases) {
    WidgetTiles dirty;
    dirty.reset(kW, kH);
    WidgetLayer::markChanges(c.was, c.now, 1.0f, dirty);
    EXPECT_EQ(picture(dirty), c.dirty) << c.what;
  }
}

TEST(WidgetLayer, AClippedQuadMarksOnlyItsClip) {
  WidgetQuad text = quad(0, 0, 320, 30);
  text.clip = {100, 0, 40, 30};  // an input field's box
  WidgetTiles dirty;
  dirty.reset(kW, kH);
  WidgetLayer::markChanges({}, {text}, 1.0f, dirty);
  EXPECT_EQ(picture(dirty)[0], "...##.....");
  EXPECT_EQ(dirty.marked(), 2);
}

}  // namespace
}  // namespace engine::test
