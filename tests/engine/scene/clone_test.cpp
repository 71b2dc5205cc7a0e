/*
 * Each test builds a small scene, then checks what cloning, reparenting or lookup does to it
 * through object identity, poses and active state. Tests that need objects in place from the start
 * assign a `build` callback before calling `load()`; the others load first and create objects in
 * the running scene. Marker is the probe: its setting shows what a clone copies, and the values it
 * records in `awake()` show when and where that clone woke.
 */
#include <set>

#include <gtest/gtest.h>

#include "engine/core/math_util.hpp"
#include "tests/engine/scene/test_scene.hpp"

namespace engine::test {
namespace {

constexpr float kTol = 1e-4f;

// Compares each axis on its own with an absolute tolerance. A miss does not stop the test, so
// several wrong axes are reported together.
void expectNear(Vec3 a, Vec3 b, float tol = kTol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// A setting, and the world position its object had when it woke.
class Marker : public Component {
  ENGINE_COMPONENT(Marker)
 public:
  int setting = 0;
  int awakes = 0;
  Vec3 wokeAt;
  void awake() override {
    ++awakes;
    // Taken once, at wake time, so a clone that woke before being placed would keep the wrong
    // position here even if it were moved afterwards.
    wokeAt = transform().position();
  }
};

class CloneTest : public test::SceneTest {};

TEST_F(CloneTest, InstantiateCopiesTreeAndSettingsWithUniqueIds) {
  // Filled in by the build callback, so it may be dereferenced only after `load()`.
  GameObject* tmpl = nullptr;
  build = [&](Scene& s) {
    tmpl = &s.createTemplate("Car");
    tmpl->setTag("AICar");
    tmpl->setLayer(9);
    tmpl->addComponent<Marker>().setting = 7;
    GameObject& wheel = s.createObject("Wheel", tmpl);
    wheel.transform().setLocalPosition({1, 0, 2});
    wheel.addComponent<Marker>().setting = 3;
  };
  Scene& s = load();
  EXPECT_EQ(tmpl->getComponent<Marker>()->awakes, 0);  // a template never runs

  GameObject& a = s.instantiate(*tmpl, {10, 0, 0}, Quat::identity());
  GameObject& b = s.instantiate(*tmpl, {-10, 0, 0}, Quat::angleAxis(90, Vec3::up()));
  // Starts with the two template ids; each clone then adds its root and its wheel, giving 2 + 2 *
  // 2 = 6 if none repeat.
  std::set<int> ids{tmpl->instanceId(), tmpl->transform().child(0)->gameObject().instanceId()};
  for (GameObject* g : {&a, &b}) {
    ids.insert(g->instanceId());
    // Fatal on failure, because the next line takes child 0.
    ASSERT_EQ(g->transform().childCount(), 1u);
    GameObject& wheel = g->transform().child(0)->gameObject();
    ids.insert(wheel.instanceId());
    EXPECT_EQ(wheel.name(), "Wheel");
    EXPECT_EQ(g->tag(), "AICar");
    EXPECT_EQ(g->layer(), 9);
    Marker* m = g->getComponent<Marker>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->setting, 7);
    EXPECT_EQ(&m->gameObject(), g);
    EXPECT_EQ(m->awakes, 1);
    EXPECT_EQ(wheel.getComponent<Marker>()->setting, 3);
    EXPECT_FALSE(s.isTemplate(*g));
  }
  EXPECT_EQ(ids.size(), 6u);  // every object has its own identity
  // Each clone woke at its pose, children included.
  expectNear(a.getComponent<Marker>()->wokeAt, {10, 0, 0});
  // The 90 degree turn about up takes the wheel's offset (1, 0, 2) to (2, 0, -1); added to (-10,
  // 0, 0) that gives (-8, 0, -1).
  expectNear(b.transform().child(0)->gameObject().getComponent<Marker>()->wokeAt, {-8, 0, -1});
  // Changing a clone leaves the template alone.
  a.getComponent<Marker>()->setting = 99;
  EXPECT_EQ(tmpl->getComponent<Marker>()->setting, 7);
  // The clone keeps the template's name, and the lookup gives the first clone made.
  EXPECT_EQ(s.find("Car"), &a);  // templates are not found
}

TEST_F(CloneTest, InstantiateUnderAParentAtAWorldPose) {
  Scene& s = load();
  GameObject& holder = s.createObject("Holder");
  holder.transform().setPosition({5, 0, 0});
  holder.transform().setLocalScale({2, 2, 2});
  GameObject& src = s.createObject("Src");
  src.addComponent<Marker>();
  // The pose is in world space even with a parent given. The local position becomes ((6 - 5) / 2,
  // 1 / 2, 0) = (0.5, 0.5, 0) under the holder's offset and scale.
  GameObject& copy = s.instantiate(src, {6, 1, 0}, Quat::identity(), &holder);
  EXPECT_EQ(copy.transform().parent(), &holder.transform());
  expectNear(copy.transform().position(), {6, 1, 0});
  expectNear(copy.transform().localPosition(), {0.5f, 0.5f, 0});
  expectNear(copy.getComponent<Marker>()->wokeAt, {6, 1, 0});
}

TEST_F(CloneTest, ReparentingKeepsTheWorldPose) {
  Scene& s = load();
  GameObject& parent = s.createObject("Parent");
  parent.transform().setPosition({10, 0, 0});
  parent.transform().setRotation(Quat::angleAxis(90, Vec3::up()));
  parent.transform().setLocalScale({2, 2, 2});
  GameObject& child = s.createObject("Child");
  const Quat rot = Quat::angleAxis(30, Vec3::right());
  child.transform().setPose({1, 2, 3}, rot);

  child.transform().setParent(&parent.transform());
  expectNear(child.transform().position(), {1, 2, 3});
  EXPECT_LE(angleBetween(child.transform().rotation(), rot), 0.05f);
  parent.transform().translate({0, 5, 0});  // the child now moves with its parent
  expectNear(child.transform().position(), {1, 7, 3});

  child.transform().setParent(nullptr);
  expectNear(child.transform().position(), {1, 7, 3});
  EXPECT_LE(angleBetween(child.transform().rotation(), rot), 0.05f);

  // Without worldStays the local pose is kept instead.
  child.transform().setLocalPosition({1, 0, 0});
  child.transform().setParent(&parent.transform(), false);
  expectNear(child.transform().localPosition(), {1, 0, 0});
  // Local (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 0, -2), then added to the parent's (10,
  // 5, 0).
  expectNear(child.transform().position(), {10, 5, -2});
  // A parent cannot become its own descendant.
  parent.transform().setParent(&child.transform());
  // The child still hangs under this parent, so the call would close a loop; it is refused and the
  // parent stays a root.
  EXPECT_EQ(parent.transform().parent(), nullptr);
}

TEST_F(CloneTest, ReparentingUnderAnInactiveParentDisables) {
  Scene& s = load();
  GameObject& shelf = s.createObject("Shelf");
  shelf.setActive(false);
  GameObject& item = s.createObject("Item");
  auto& m = item.addComponent<Marker>();
  EXPECT_TRUE(m.isActiveAndEnabled());
  // The item's own active flag is never touched; its component's state follows the new ancestor.
  item.transform().setParent(&shelf.transform());
  EXPECT_FALSE(m.isActiveAndEnabled());
  item.transform().setParent(nullptr);
  EXPECT_TRUE(m.isActiveAndEnabled());
}

TEST_F(CloneTest, FindByNameAndPath) {
  build = [](Scene& s) {
    GameObject& canvas = s.createObject("Canvas");
    GameObject& panel = s.createObject("Panel", &canvas);
    s.createObject("Button", &panel);
    GameObject& hidden = s.createObject("Hidden", &canvas);
    hidden.setActive(false);
    s.createObject("Inner", &hidden);
  };
  Scene& s = load();
  struct Case {
    const char* name;
    bool found;
    // For a path this is the last segment's name; it is read only when a match is expected.
    const char* foundName;
  };
  const Case cases[] = {
      {"Canvas", true, "Canvas"},
      {"Button", true, "Button"},
      {"Canvas/Panel/Button", true, "Button"},
      {"Canvas/Panel", true, "Panel"},
      {"Canvas/Nope", false, ""},
      {"Panel/Button", true, "Button"},  // a path may start at any active object
      {"Hidden", false, ""},         // inactive objects are not found
      {"Nothing", false, ""},
      {"", false, ""},
  };
  for (const Case& c : cases) {
    GameObject* g = s.find(c.name);
    EXPECT_EQ(g != nullptr, c.found) << c.name;
    // The check above does not stop the loop, so a failed lookup must not be dereferenced here.
    if (g && c.found) {
      EXPECT_EQ(g->name(), c.foundName) << c.name;
    }
  }
  ASSERT_NE(s.findAny("Hidden"), nullptr);
  EXPECT_FALSE(s.findAny("Hidden")->activeSelf());
  // Five objects were created, but four of them sit below Canvas.
  EXPECT_EQ(s.roots().size(), 1u);
}

}  // namespace
}  // namespace engine::test
