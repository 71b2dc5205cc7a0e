// A large static ground (cut into boxes inside the physics world), exact rays against boxes,
// bodies at rest staying asleep, and the poses moving bodies are drawn at between two steps.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/math_util.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "tests/engine/scene/test_scene.hpp"

namespace engine::test {
namespace {

class LargeGroundTest : public test::SceneTest {
 protected:
  // A 2 km × 1 m × 2 km ground, its top at y = 0, and a crate dropped from `dropHeight`.
  void ground(Scene& s, float dropHeight) {
    GameObject& g = s.createObject("Ground");
    g.transform().setPosition({0, -0.5f, 0});
    g.addComponent<BoxCollider>().size = {2000, 1, 2000};
    GameObject& c = s.createObject("Crate");
    c.transform().setPosition({13, dropHeight, -27});
    c.addComponent<BoxCollider>().size = {1, 1, 1};
    c.addComponent<RigidBody>().mass = 20;
  }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) engine.frame(0.02);
  }
};

TEST_F(LargeGroundTest, RaysMeetTheGroundExactlyEverywhere) {
  build = [&](Scene& s) { ground(s, 0.5f); };
  Scene& s = load();
  auto& world = s.extension<PhysicsWorld>();
  struct Case {
    Vec3 origin, direction;
    float distance;  // expected metres to the hit
  } cases[] = {
      {{0, 10, 0}, {0, -1, 0}, 10},           // the middle, where four boxes meet
      {{-980, 3, 955}, {0, -1, 0}, 3},        // near a far corner
      {{40, 0.4f, 40}, {0, -1, 0}, 0.4f},     // on a seam between boxes, from just above
      {{500, 50, 500}, {1, -1, 0}, 50 * std::sqrt(2.0f)},  // slanting
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    ASSERT_TRUE(world.raycast(c.origin, c.direction, 200, collision_group::kAll, hit)) << c.origin.x;
    EXPECT_EQ(hit.object, s.find("Ground")) << c.origin.x;
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.origin.x;
    EXPECT_NEAR(hit.point.y, 0, 1e-4f) << c.origin.x;
    EXPECT_NEAR(hit.normal.y, 1, 1e-6f) << "the face's own normal, exactly";
  }
  RaycastHit hit;
  EXPECT_FALSE(world.raycast({0, 10, 0}, {0, 1, 0}, 100, collision_group::kAll, hit)) << "pointing away";
  EXPECT_FALSE(world.raycast({1500, 10, 0}, {0, -1, 0}, 100, collision_group::kAll, hit)) << "beyond the edge";
  EXPECT_FALSE(world.raycast({0, 10, 0}, {0, -1, 0}, 5, collision_group::kAll, hit)) << "too short";
}

TEST_F(LargeGroundTest, RaysMeetATurnedBoxOnItsFace) {
  build = [&](Scene& s) {
    GameObject& b = s.createObject("Wall");
    b.transform().setPosition({0, 0, 10});
    b.transform().setRotation(Quat::euler(0, 30, 0));
    b.addComponent<BoxCollider>().size = {4, 4, 2};
  };
  Scene& s = load();
  RaycastHit hit;
  ASSERT_TRUE(s.extension<PhysicsWorld>().raycast({0, 0, 0}, {0, 0, 1}, 50, collision_group::kAll, hit));
  // The near face is 1 m from the centre along the box's turned z axis.
  const Vec3 faceNormal = Quat::euler(0, 30, 0) * Vec3{0, 0, -1};
  EXPECT_NEAR(hit.normal.x, faceNormal.x, 1e-5f);
  EXPECT_NEAR(hit.normal.z, faceNormal.z, 1e-5f);
  EXPECT_NEAR(hit.distance, 10 - 1 / std::cos(30 * kDegToRad), 1e-3f);
}

TEST_F(LargeGroundTest, ABodyComesToRestOnTheGroundAndStaysAsleep) {
  build = [&](Scene& s) { ground(s, 2); };
  Scene& s = load();
  ticks(300);
  GameObject* crate = s.find("Crate");
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(crate->transform().position().x, 13, 0.02f);
  std::vector<DrawnPose> poses;
  s.extension<PhysicsWorld>().drawnPoses(0.5f, poses);
  EXPECT_TRUE(poses.empty()) << "a body at rest is drawn where it is";
  const Vec3 rest = crate->transform().position();
  ticks(100);
  EXPECT_EQ(crate->transform().position(), rest) << "asleep, it does not move at all";
  // Woken by a push it moves again.
  crate->getComponent<RigidBody>()->setVelocity({2, 0, 0});
  ticks(10);
  EXPECT_GT(crate->transform().position().x, rest.x + 0.1f);
}

TEST_F(LargeGroundTest, MovingBodiesAreDrawnBetweenTheirLastTwoSteps) {
  build = [&](Scene& s) {
    ground(s, 30);
    GameObject& lamp = s.createObject("Lamp", s.find("Crate"));  // hangs under the falling crate
    lamp.transform().setLocalPosition({0, 2, 0});
  };
  Scene& s = load();
  ticks(5);
  auto& world = s.extension<PhysicsWorld>();
  GameObject* crate = s.find("Crate");
  const Vec3 before = crate->transform().position();
  ticks(1);
  const Vec3 after = crate->transform().position();
  ASSERT_LT(after.y, before.y) << "falling";
  struct Case {
    float fraction;
    float y;  // expected drawn height
  } cases[] = {{0, before.y}, {0.25f, before.y + (after.y - before.y) * 0.25f}, {1, after.y}, {2, after.y}};
  for (const Case& c : cases) {
    std::vector<DrawnPose> poses;
    world.drawnPoses(c.fraction, poses);
    ASSERT_EQ(poses.size(), 1u);
    EXPECT_EQ(poses[0].transform, &crate->transform());
    EXPECT_NEAR(poses[0].position.y, c.y, 1e-4f) << c.fraction;
    // What hangs under it is drawn moved the same way.
    Vec3 p;
    Quat r;
    world.drawnPoseOf(s.find("Lamp")->transform(), c.fraction, p, r);
    EXPECT_NEAR(p.y, c.y + 2, 1e-3f) << c.fraction;
  }
  // Placed by the game since its step, a body is drawn where it was placed.
  crate->transform().setPosition({0, 50, 0});
  std::vector<DrawnPose> poses;
  world.drawnPoses(0.5f, poses);
  EXPECT_TRUE(poses.empty());
}

TEST_F(LargeGroundTest, AnObjectIsDrawnWithTheBodyItHangsUnderNow) {
  build = [&](Scene& s) {
    ground(s, 30);
    GameObject& lamp = s.createObject("Lamp", s.find("Crate"));
    lamp.transform().setLocalPosition({0, 2, 0});
    s.createObject("Post").transform().setPosition({5, 1, 5});  // no body
  };
  Scene& s = load();
  ticks(5);
  auto& world = s.extension<PhysicsWorld>();
  GameObject* crate = s.find("Crate");
  Transform& lamp = s.find("Lamp")->transform();
  const float before = crate->transform().position().y;
  ticks(1);
  const float after = crate->transform().position().y;
  const float halfway = before + (after - before) * 0.5f;
  // Each row changes the lamp's place (or its crate's body) and asks again, in order: the answer
  // follows the change at once, not the answer asked before it.
  struct Case {
    const char* change;
    bool drawnWithCrate;  // drawn halfway along the crate's last step, or where it stands
  } cases[] = {{"under the crate", true}, {"under the post", false}, {"under the crate again", true},
               {"the crate's body disabled", false}, {"the crate's body enabled", true}};
  for (const Case& c : cases) {
    const std::string change = c.change;
    if (change == "under the post") lamp.setParent(&s.find("Post")->transform());
    if (change == "under the crate again") lamp.setParent(&crate->transform());
    if (change == "the crate's body disabled") crate->getComponent<RigidBody>()->setEnabled(false);
    if (change == "the crate's body enabled") {
      crate->getComponent<RigidBody>()->setEnabled(true);
      ticks(2);  // falling again
    }
    Vec3 p;
    Quat r;
    for (int ask = 0; ask < 2; ++ask) {  // asked twice: the second answer is the first
      world.drawnPoseOf(lamp, 0.5f, p, r);
      if (!c.drawnWithCrate) {
        EXPECT_EQ(p, lamp.position()) << c.change;
      } else if (change == "the crate's body enabled") {
        EXPECT_GT(p.y, lamp.position().y) << c.change << ": drawn above, behind the falling crate";
        EXPECT_LT(p.y, lamp.position().y + 1) << c.change;
      } else {
        EXPECT_NEAR(p.y, halfway + 2, 1e-3f) << c.change;
      }
    }
  }
}

}  // namespace
}  // namespace engine::test
