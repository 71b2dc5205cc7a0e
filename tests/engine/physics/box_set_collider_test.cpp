// A static collider of many boxes (the town's ground pieces and buildings): rays meet each box
// exactly, on its own face, as they meet a lone box; bodies come to rest on it and sleep.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/math_util.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/box_set_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "tests/engine/scene/test_scene.hpp"

namespace engine::test {
namespace {

class BoxSetColliderTest : public test::SceneTest {
 protected:
  // Four 40 m ground pieces 1 m deep, tops at y = 0, round the origin; and a 10 m high block
  // turned 30° standing on them at (20, 0, 20), all one collider on an object placed at `at`.
  void town(Scene& s, Vec3 at = {}) {
    GameObject& g = s.createObject("Town");
    g.transform().setPosition(at);
    auto& set = g.addComponent<BoxSetCollider>();
    for (float x : {-20.0f, 20.0f})
      for (float z : {-20.0f, 20.0f}) set.boxes.push_back({{x, -0.5f, z}, {40, 1, 40}, {}});
    set.boxes.push_back({{20, 5, 20}, {8, 10, 4}, Quat::angleAxis(30, Vec3::up())});
  }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) engine.frame(0.02);
  }
};

TEST_F(BoxSetColliderTest, RaysMeetEachBoxOnItsOwnFace) {
  build = [&](Scene& s) { town(s, {100, 0, 0}); };
  Scene& s = load();
  auto& world = s.extension<PhysicsWorld>();
  const Vec3 blockFront = Quat::angleAxis(30, Vec3::up()) * Vec3{0, 0, -1};
  struct Case {
    const char* what;
    Vec3 origin, direction;
    float distance;  // expected metres to the hit
    Vec3 normal;
  } cases[] = {
      {"ground, where four pieces meet", {100, 7, 0}, {0, -1, 0}, 7, {0, 1, 0}},
      {"ground near a far corner", {139, 0.3f, -39}, {0, -1, 0}, 0.3f, {0, 1, 0}},
      {"the block's roof", {120, 30, 20}, {0, -1, 0}, 20, {0, 1, 0}},
      {"the block's front, level", {120, 5, 0}, {0, 0, 1}, 20 - 2 / std::cos(30 * kDegToRad), blockFront},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    ASSERT_TRUE(world.raycast(c.origin, c.direction, 100, collision_group::kAll, hit)) << c.what;
    EXPECT_EQ(hit.object, s.find("Town")) << c.what;
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.what;
    EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-5f) << c.what;
    EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-5f) << c.what;
    EXPECT_NEAR(hit.normal.z, c.normal.z, 1e-5f) << c.what;
  }
  RaycastHit hit;
  EXPECT_FALSE(world.raycast({100 + 41, 5, 0}, {0, -1, 0}, 50, collision_group::kAll, hit)) << "beyond the edge";
}

TEST_F(BoxSetColliderTest, ACrateOnASeamComesToRestAndSleeps) {
  build = [&](Scene& s) {
    town(s);
    GameObject& c = s.createObject("Crate");
    c.transform().setPosition({0, 1.5f, 7});  // across the seam at x = 0
    c.addComponent<BoxCollider>().size = {1, 1, 1};
    c.addComponent<RigidBody>().mass = 20;
  };
  Scene& s = load();
  ticks(300);
  GameObject* crate = s.find("Crate");
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(crate->transform().position().x, 0, 0.02f);
  const Vec3 rest = crate->transform().position();
  ticks(50);
  EXPECT_EQ(crate->transform().position(), rest) << "asleep, it does not move at all";
}

}  // namespace
}  // namespace engine::test
