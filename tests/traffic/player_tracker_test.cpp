// The tracker stands where the first active object tagged "Player" stands, in the scene's order,
// and finds the new one whenever the vehicles are switched, re-tagged or destroyed.
#include <functional>

#include <gtest/gtest.h>

#include "engine/scene/scene.hpp"
#include "tests/engine/scene/test_scene.hpp"
#include "traffic/player_tracker.hpp"

namespace test {
namespace {

using engine::GameObject;
using engine::Vec3;

class PlayerTrackerTest : public engine::test::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    engine::Scene& s = load();
    first = &s.createObject("Bus");
    second = &s.createObject("Van");
    for (GameObject* o : {first, second}) o->setTag("Player");
    first->transform().setPosition({1, 0, 0});
    second->transform().setPosition({2, 0, 0});
    tracker = &s.createObject("PlayerPos").addComponent<PlayerTracker>();
  }
  Vec3 tracked() const { return tracker->transform().position(); }

  GameObject* first = nullptr;
  GameObject* second = nullptr;
  PlayerTracker* tracker = nullptr;
};

TEST_F(PlayerTrackerTest, FollowsTheFirstActivePlayerThroughEveryChange) {
  ASSERT_TRUE(tracker->follow());
  EXPECT_EQ(tracked(), (Vec3{1, 0, 0}));
  first->transform().setPosition({1, 0, 5});  // moving needs no new search
  ASSERT_TRUE(tracker->follow());
  EXPECT_EQ(tracked(), (Vec3{1, 0, 5}));

  struct Case {
    const char* what;
    std::function<void()> act;
    Vec3 expected;  // where the tracker stands after it
  };
  const Case cases[] = {
      {"the first switched off", [&] { first->setActive(false); }, {2, 0, 0}},
      {"the first back on", [&] { first->setActive(true); }, {1, 0, 5}},
      {"the first re-tagged", [&] { first->setTag("Untagged"); }, {2, 0, 0}},
      {"the first tagged again", [&] { first->setTag("Player"); }, {1, 0, 5}},
      {"the first under a switched-off parent", [&] {
         GameObject& shed = scene().createObject("Shed");
         shed.setActive(false);
         first->transform().setParent(&shed.transform());
       }, {2, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.act();
    ASSERT_TRUE(tracker->follow());
    EXPECT_EQ(tracked(), c.expected);
  }
  scene().destroy(*second);
  EXPECT_FALSE(tracker->follow());  // no active player left: it stays where it was
  EXPECT_EQ(tracked(), (Vec3{2, 0, 0}));
}

}  // namespace
}  // namespace test
