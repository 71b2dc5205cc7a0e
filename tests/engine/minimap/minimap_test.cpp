// The minimap's state headless: which items are marked where, following the target, and the
// painted picture of the ground and the marks.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/engine.hpp"
#include "engine/minimap/minimap.hpp"
#include "engine/minimap/minimap_item.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/assets/sprite_library.hpp"
#include "engine/render/top_down_picture.hpp"
#include "engine/ui/image.hpp"

namespace {

using namespace engine;

const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};
const Color kRoad{0.2f, 0.2f, 0.25f, 1};

// A 200 x 200 map at (24, 24) of the canvas: centre (124, 124), 100 pixels to the edge; with a
// radius of 100 m one metre is one pixel.
class MinimapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.prefs().openInMemory();
    engine.scenes().registerScene(0, "play", [this](Scene& s) { build(s); });
    engine.scenes().loadScene(0);
    engine.frame(0.02);
  }
  void build(Scene& s) {
    GameObject& canvas = s.createObject("Canvas");
    canvas.addComponent<Canvas>();
    canvas.addComponent<UiRect>().stretch = true;
    GameObject& frame = s.createObject("MinimapObj", &canvas);
    auto& r = frame.addComponent<UiRect>();
    r.anchor = {0, 0};
    r.pivot = {0, 0};
    r.offset = {24, 24};
    r.size = {200, 200};
    map = &frame.addComponent<Minimap>();
    map->radius = 100;
    GameObject& view = s.createObject("MinimapView", &frame);
    view.addComponent<UiRect>().size = {200, 200};
    map->view = &view.addComponent<Image>();

    bus = &s.createObject("Bus");
    bus->transform().setPose({10, 0, 20}, Quat::euler(0, 90, 0));  // facing +X
    stop = &s.createObject("Stop");
    stop->transform().setPosition({10, 0, 50});
    stopItem = &stop->addComponent<MinimapItem>();
    stopItem->setColor(kRed);
    stopItem->size = 30;
    stopItem->show(true);
    GameObject& ground = s.createObject("Ground");
    ground.setTag("Finish");
    ground.addComponent<MeshRenderer>().mesh = Mesh::box({400, 1, 400}, kGreen);
    ground.transform().setPosition({0, -0.5f, 0});
    GameObject& road = s.createObject("Road");
    road.transform().setPosition({10, 0.02f, 0});
    road.addComponent<MeshRenderer>().mesh = Mesh::plane(8, 400, kRoad);
  }
  static Vec2 at(const Minimap::Mark& m) { return m.at; }

  Engine engine;
  Minimap* map = nullptr;
  GameObject* bus = nullptr;
  GameObject* stop = nullptr;
  MinimapItem* stopItem = nullptr;
};

void expectNear(Vec2 got, Vec2 want) {
  EXPECT_NEAR(got.x, want.x, 1e-3f);
  EXPECT_NEAR(got.y, want.y, 1e-3f);
}

TEST_F(MinimapTest, MarksLandWhereTheFollowedObjectSeesThem) {
  // Unfollowed: the world origin at the centre, +Z up.
  ASSERT_EQ(map->marks().size(), 1u);
  expectNear(map->marks()[0].at, {134, 74});
  EXPECT_FLOAT_EQ(map->marks()[0].size, 20);  // 30 px of a 1080-high screen on the 720-high canvas

  // Following the bus, which faces +X: the stop 30 m to the bus's left is 30 px left of centre.
  map->follow(bus);
  expectNear(map->marks()[0].at, {94, 124});
  ASSERT_TRUE(map->screenPoint({40, 0, 20}).has_value());
  expectNear(*map->screenPoint({40, 0, 20}), {124, 94});  // 30 m ahead: straight up
  // North up instead of heading up.
  map->rotateWithTarget = false;
  expectNear(map->marks()[0].at, {124, 94});

  // The map moves with the bus.
  map->rotateWithTarget = true;
  bus->transform().setPosition({-60, 0, 50});
  expectNear(map->marks()[0].at, {124, 54});  // 70 m ahead
}

TEST_F(MinimapTest, OnlyShownItemsOnActiveObjectsInsideTheMapAreMarked) {
  map->follow(bus);
  auto& busItem = bus->addComponent<MinimapItem>();
  busItem.show(true);
  busItem.pointer = true;
  EXPECT_EQ(map->marks().size(), 2u);
  stopItem->show(false);
  ASSERT_EQ(map->marks().size(), 1u);
  EXPECT_EQ(map->marks()[0].item, &busItem);
  expectNear(map->marks()[0].at, {124, 124});  // the followed object sits at the centre
  stopItem->show(true);
  stop->setActive(false);
  EXPECT_EQ(map->marks().size(), 1u);
  stop->setActive(true);

  // Beyond the radius: left out, unless the item keeps to the rim, pointing the way.
  stop->transform().setPosition({10, 0, 220});  // 200 m to the left
  EXPECT_EQ(map->marks().size(), 1u);
  EXPECT_FALSE(map->screenPoint(stop->transform().position()).has_value());
  stopItem->keepOnEdge = true;
  ASSERT_EQ(map->marks().size(), 2u);
  expectNear(map->marks()[1].at, {34, 124});  // 90 % of the way to the left edge
  stopItem->keepOnEdge = false;
  map->marksOnEdge = true;  // the same for every item
  ASSERT_EQ(map->marks().size(), 2u);
  expectNear(map->marks()[1].at, {34, 124});
  // A tiny item is still drawn large enough to see.
  stopItem->size = 3;
  EXPECT_FLOAT_EQ(map->marks()[1].size, map->minMarkSize);
  // Colour changes are what the mark carries.
  stopItem->setColor(kGreen);
  EXPECT_EQ(map->marks()[1].item->color.g, 1);
}

TEST_F(MinimapTest, PaintingDrawsTheGroundAndTheMarksIntoTheViewSprite) {
  map->follow(bus);
  map->resolution = 200;  // one picture pixel per canvas pixel
  map->paint();
  EXPECT_EQ(map->view->sprite, map->spriteName());
  auto pic = engine.sprites().find(map->spriteName());
  ASSERT_NE(pic, nullptr);
  ASSERT_EQ(pic->width, 200);
  auto pixel = [&](int x, int y) {
    const std::uint8_t* p = &pic->rgba[static_cast<std::size_t>((y * pic->width + x) * 4)];
    return Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
  };
  // The bus stands on the road (the road runs along Z; the bus faces +X, so it crosses the
  // picture left to right), grass 20 m ahead, the stop's red mark 30 m to the left, nothing in
  // the corners of a round map.
  EXPECT_NEAR(pixel(100, 100).r, kRoad.r, 0.02f);
  EXPECT_NEAR(pixel(30, 100).b, kRoad.b, 0.02f);
  EXPECT_NEAR(pixel(100, 80).g, 1, 0.02f);
  EXPECT_NEAR(pixel(70, 100).r, 1, 0.02f);
  EXPECT_NEAR(pixel(70, 100).g, 0, 0.02f);
  EXPECT_EQ(pixel(2, 2).a, 0);
  const auto revision = pic->revision;
  map->paint();
  EXPECT_GT(pic->revision, revision);
}

TEST_F(MinimapTest, APaintedPictureGoesStaleOnlyWhenItWouldLookDifferent) {
  // 200 picture pixels over 200 m: one pixel a metre, so half a pixel is half a metre.
  map->follow(bus);
  map->resolution = 200;
  EXPECT_TRUE(map->stale()) << "never painted";
  struct Case {
    const char* change;
    std::function<void()> apply;
    bool stale;
  };
  const std::vector<Case> cases{
      {"nothing", [] {}, false},
      {"the bus creeps 0.3 m", [&] { bus->transform().setPosition({10.3f, 0, 20}); }, false},
      {"the bus drives 0.6 m", [&] { bus->transform().setPosition({10.6f, 0, 20}); }, true},
      {"the bus turns 0.1 degree", [&] { bus->transform().setRotation(Quat::euler(0, 90.1f, 0)); }, false},
      {"the bus turns 1 degree", [&] { bus->transform().setRotation(Quat::euler(0, 91, 0)); }, true},
      {"the stop moves 0.2 m", [&] { stop->transform().setPosition({10.2f, 0, 50}); }, false},
      {"the stop moves 1 m", [&] { stop->transform().setPosition({11, 0, 50}); }, true},
      {"the stop's mark changes colour", [&] { stopItem->setColor(kGreen); }, true},
      {"the stop's mark grows", [&] { stopItem->size = 40; }, true},
      {"the stop's mark is hidden", [&] { stopItem->show(false); }, true},
      {"the map zooms out", [&] { map->radius = 120; }, true},
      {"the ground is to be drawn again", [&] { map->invalidateGround(); }, true},
  };
  for (const Case& c : cases) {
    bus->transform().setPose({10, 0, 20}, Quat::euler(0, 90, 0));
    stop->transform().setPosition({10, 0, 50});
    stopItem->setColor(kRed);
    stopItem->size = 30;
    stopItem->show(true);
    map->radius = 100;
    map->paint();
    ASSERT_FALSE(map->stale()) << "just painted, before: " << c.change;
    c.apply();
    EXPECT_EQ(map->stale(), c.stale) << c.change;
  }
}

TEST(TopDownPicture, PaintsUpFacingTrianglesHigherOverLower) {
  Engine engine;
  engine.prefs().openInMemory();
  engine.scenes().registerScene(0, "s", [](Scene&) {});
  engine.scenes().loadScene(0);
  Scene& s = *engine.activeScene();
  GameObject& low = s.createObject("Low");
  low.addComponent<MeshRenderer>().mesh = Mesh::plane(20, 20, kGreen);
  GameObject& high = s.createObject("High");
  high.transform().setPosition({5, 1, 5});
  auto& hr = high.addComponent<MeshRenderer>();
  hr.mesh = Mesh::box({2, 2, 2});
  hr.color = kRed;
  const Color back{0, 0, 1, 1};
  TopDownPicture pic({high.getComponent<MeshRenderer>(), low.getComponent<MeshRenderer>()}, 2, back, 5);
  EXPECT_EQ(pic.width(), 60);  // 20 m and 5 m on each side at 2 px/m
  EXPECT_EQ(pic.sample(0, 0).g, 1);
  EXPECT_EQ(pic.sample(5, 5).r, 1);
  EXPECT_EQ(pic.sample(-13, 0).b, 1);   // margin
  EXPECT_EQ(pic.sample(100, 0).b, 1);   // outside
  TopDownPicture none({}, 2, back);
  EXPECT_EQ(none.width(), 1);
  EXPECT_EQ(none.sample(0, 0).b, 1);
}

}  // namespace
