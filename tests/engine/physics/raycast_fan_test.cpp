#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/math_util.hpp"
#include "engine/core/random.hpp"
#include "engine/core/triangle_data.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/mesh_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "tests/engine/scene/test_scene.hpp"

namespace engine::test {
namespace {
constexpr std::uint32_t kCrateGroup = collision_group::kFirstFree;       // a group of the test's own
constexpr std::uint32_t kOtherGroup = collision_group::kFirstFree << 1;  // a group nothing is in

// Stations 20 m apart along X, each with its obstacles 2 to 6 m ahead (+Z) of the point (x, 1, 0)
// the fans start from, over one floor whose top is at y = 0.
class RaycastFanTest : public test::SceneTest {
 protected:
  static GameObject& box(Scene& s, const std::string& name, Vec3 at, Vec3 size, GameObject* parent = nullptr) {
    GameObject& o = s.createObject(name, parent);
    if (parent) o.transform().setLocalPosition(at);
    else o.transform().setPosition(at);
    o.addComponent<BoxCollider>().size = size;
    return o;
  }
  // A kinematic body at `at` turned `yaw` degrees, its one box `size` centred 1 m above its origin.
  static GameObject& body(Scene& s, const std::string& name, Vec3 at, float yaw, Vec3 size,
                          std::uint32_t group = collision_group::kDefault) {
    GameObject& root = s.createObject(name);
    root.transform().setPose(at, Quat::angleAxis(yaw, Vec3::up()));
    auto& rb = root.addComponent<RigidBody>();
    rb.group = group;
    rb.setKinematic(true);
    box(s, name + "Box", {0, 1, 0}, size, &root);
    return root;
  }
  static void town(Scene& s) {
    box(s, "Floor", {100, -0.5f, 0}, {300, 1, 40});
    box(s, "Wall", {0, 1, 5}, {4, 2, 1});                     // a lone box
    body(s, "Car", {20, 0, 5}, 20, {2, 1.6f, 4});              // a body's box, turned
    body(s, "Van", {40, 0, 5}, 0, {2, 2, 2});                  // a body's box, square on
    GameObject& ball = s.createObject("Ball");                 // neither box nor compound
    ball.transform().setPosition({60, 1, 5});
    ball.addComponent<SphereCollider>().radius = 1;
    GameObject& zone = box(s, "Zone", {80, 1, 3}, {4, 2, 1});  // a trigger in front of a wall
    zone.getComponent<BoxCollider>()->isTrigger = true;
    box(s, "Block", {80, 1, 6}, {4, 2, 1});
    body(s, "Crate", {100, 0, 4}, 0, {1, 1, 1}, kCrateGroup);
    body(s, "Self", {120, 0, 0}, 0, {2, 2, 2});                // the fan starts inside it
    box(s, "Wall2", {120, 1, 5}, {4, 2, 1});
    GameObject& room = box(s, "Room", {140, 1, 0}, {30, 4, 30});  // a trigger the fan starts inside
    room.getComponent<BoxCollider>()->isTrigger = true;
    box(s, "Wall3", {140, 1, 5}, {4, 2, 1});
    box(s, "Pillar", {160, 1, 0}, {2, 4, 2});                    // a solid box the fan starts inside
    box(s, "Wall4", {160, 1, 5}, {4, 2, 1});
    box(s, "Step", {180, 1, -1}, {4, 2, 2});                    // its face through the fan's start
    box(s, "Wall5", {180, 1, 5}, {4, 2, 1});
  }

  // The rays of a car's obstacle fan, one down to the floor and one of no length.
  static std::vector<FanRay> fan() {
    std::vector<FanRay> rays;
    auto add = [&](Vec3 direction, float length) {
      FanRay r;
      r.direction = direction;
      r.maxDistance = length;
      rays.push_back(r);
    };
    for (float angle : {0.0f, 7.0f, -7.0f, 25.0f, -25.0f}) add(Quat::angleAxis(angle, Vec3::up()) * Vec3::forward(), 8);
    for (float angle : {90.0f, -90.0f}) add(Quat::angleAxis(angle, Vec3::up()) * Vec3::forward() * 3.0f, 3);
    add({0, -1, 1}, 8);
    add({0, 0, 1}, 0);
    return rays;
  }

  // Every ray of a fan just cast got the hit the same ray gets alone, to the bit on a static box
  // (a body's box, met by Bullet's convex cast alone, a little apart); the hits counted.
  static void expectLoneHits(PhysicsWorld& world, Vec3 origin, const std::vector<FanRay>& rays, bool triggers,
                             const RigidBody* ignore, int& hits) {
    for (std::size_t i = 0; i < rays.size(); ++i) {
      SCOPED_TRACE("ray " + std::to_string(i));
      RaycastHit alone;
      const bool hit =
          world.raycast(origin, rays[i].direction, rays[i].maxDistance, collision_group::kAll, alone, triggers, ignore);
      ASSERT_EQ(rays[i].hit, hit);
      if (!rays[i].hit) continue;
      ++hits;
      const RaycastHit& h = rays[i].result;
      EXPECT_EQ(h.object, alone.object);
      if (h.body) {
        EXPECT_NEAR(h.distance, alone.distance, 0.01f);
        continue;
      }
      EXPECT_EQ(h.distance, alone.distance);
      EXPECT_TRUE(h.point == alone.point);
      EXPECT_TRUE(h.normal == alone.normal);
    }
  }
};

TEST_F(RaycastFanTest, EveryRayGetsTheHitItGetsAlone) {
  build = town;
  Scene& s = load();
  engine.frame(0.02);
  auto& world = s.extension<PhysicsWorld>();
  const RigidBody* self = s.find("Self")->getComponent<RigidBody>();
  struct Case {
    float x;                 // the station
    std::uint32_t mask;
    bool hitTriggers;
    const RigidBody* ignore;
    const char* ahead;       // what the straight-ahead ray meets, "" for nothing
    float distance;          // metres to it
    float tolerance;         // metres: boxes are met exactly, the ball by Bullet's convex cast
  };
  const Case cases[] = {
      {0, collision_group::kAll, false, nullptr, "Wall", 4.5f, 1e-4f},
      {20, collision_group::kAll, false, nullptr, "CarBox", 2.8716f, 1e-3f},  // through its middle: 5 − 2 / cos 20°
      {40, collision_group::kAll, false, nullptr, "VanBox", 4, 1e-4f},
      {60, collision_group::kAll, false, nullptr, "Ball", 4, 0.01f},
      {80, collision_group::kAll, true, nullptr, "Zone", 2.5f, 1e-4f},    // the trigger hides the wall
      {80, collision_group::kAll, false, nullptr, "Block", 5.5f, 1e-4f},
      {100, kCrateGroup, false, nullptr, "CrateBox", 3.5f, 1e-4f},
      {100, kOtherGroup, false, nullptr, "", 0, 0},
      {120, collision_group::kAll, false, self, "Wall2", 4.5f, 1e-4f},   // its own body looked through
      {140, collision_group::kAll, true, nullptr, "Wall3", 4.5f, 1e-4f},   // rays leave the trigger unmet
      {160, collision_group::kAll, false, nullptr, "Wall4", 4.5f, 1e-4f},  // and a box they start in
      {180, collision_group::kAll, false, nullptr, "Wall5", 4.5f, 1e-4f},  // or on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("station " + std::to_string(c.x) + " ahead " + c.ahead);
    const Vec3 origin{c.x, 1, 0};
    std::vector<FanRay> rays = fan();
    world.raycastFan(origin, rays, c.mask, c.hitTriggers, c.ignore);
    for (std::size_t i = 0; i < rays.size(); ++i) {
      SCOPED_TRACE("ray " + std::to_string(i));
      RaycastHit alone;
      const bool hit = world.raycast(origin, rays[i].direction, rays[i].maxDistance, c.mask, alone, c.hitTriggers, c.ignore);
      ASSERT_EQ(rays[i].hit, hit);
      if (!hit) continue;
      const RaycastHit& h = rays[i].result;
      EXPECT_EQ(h.object, alone.object);
      EXPECT_EQ(h.body, alone.body);
      EXPECT_EQ(h.trigger, alone.trigger);
      // Bodies' boxes are met exactly by the fan, alone by Bullet's convex cast: a little apart,
      // the convex cast's normal most of all near an edge.
      EXPECT_NEAR(h.distance, alone.distance, 0.01f);
      EXPECT_NEAR((h.point - alone.point).length(), 0, 0.01f);
      EXPECT_GT(h.normal.dot(alone.normal), 0.98f);
    }
    EXPECT_FALSE(rays.back().hit) << "a ray of no length";
    const FanRay& ahead = rays.front();
    if (std::string(c.ahead).empty()) {
      EXPECT_FALSE(ahead.hit);
      continue;
    }
    ASSERT_TRUE(ahead.hit);
    EXPECT_EQ(ahead.result.object->name(), c.ahead);
    EXPECT_NEAR(ahead.result.distance, c.distance, c.tolerance);
    if (c.mask != collision_group::kAll) continue;
    ASSERT_TRUE(rays[7].hit);
    EXPECT_EQ(rays[7].result.object->name(), "Floor") << "the ray down";
  }
}

// Fans of many rays among boxes turned every way, solid and trigger, from starts outside them,
// inside them and on their faces: every ray gets, to the bit, the hit it gets alone (the fan works
// out each box's view of its start once for all its rays).
TEST_F(RaycastFanTest, FansAmongTurnedBoxesGetExactlyTheLoneRaysHits) {
  build = [](Scene& s) {
    Random random(7);
    for (int i = 0; i < 40; ++i) {
      const Vec3 at{random.range(-12.0f, 12.0f), random.range(-2.0f, 4.0f), random.range(-12.0f, 12.0f)};
      const Vec3 size{random.range(0.2f, 6.0f), random.range(0.2f, 4.0f), random.range(0.2f, 6.0f)};
      GameObject& o = box(s, "Box" + std::to_string(i), at, size);
      const float x = random.range(0.0f, 360.0f), y = random.range(0.0f, 360.0f), z = random.range(0.0f, 360.0f);
      o.transform().setRotation(Quat::euler(x, y, z));
      o.getComponent<BoxCollider>()->isTrigger = i % 5 == 0;
    }
    box(s, "Square", {0, 0.5f, 0}, {2, 1, 2});  // some starts lie on its faces
  };
  Scene& s = load();
  engine.frame(0.02);
  auto& world = s.extension<PhysicsWorld>();
  Random random(11);
  int hits = 0;
  for (int fan = 0; fan < 200; ++fan) {
    SCOPED_TRACE("fan " + std::to_string(fan));
    Vec3 origin{random.range(-14.0f, 14.0f), random.range(-1.0f, 3.0f), random.range(-14.0f, 14.0f)};
    if (fan % 10 == 0) origin = {random.range(-1.0f, 1.0f), 1, 1};  // on an edge of the square's top
    const bool triggers = fan % 2 == 0;
    std::vector<FanRay> rays(13);
    for (std::size_t i = 0; i < rays.size(); ++i) {
      rays[i].direction = {random.range(-1.0f, 1.0f), random.range(-0.3f, 0.3f), random.range(-1.0f, 1.0f)};
      if (i == 3) rays[i].direction = {1, 0, 0};  // along one axis: no motion along the others
      rays[i].maxDistance = random.range(1.0f, 20.0f);
    }
    world.raycastFan(origin, rays, collision_group::kAll, triggers, nullptr);
    expectLoneHits(world, origin, rays, triggers, nullptr, hits);
  }
  EXPECT_GT(hits, 500) << "the rays meet the boxes often enough to show it";
}

// Two cars drive down a street of kerbs casting their fans at every step, and a fan is cast from
// a corner, while the street changes around them: a box is put down ahead (at rest it joins the
// objects Bullet holds apart as resting), a kerb is taken away, another is moved into the street,
// and a crate falls and comes to rest. Every ray of every fan, step after step, gets to the bit the
// hit it gets alone: what a fan keeps of the resting objects from one step to the next never hides
// a change.
TEST_F(RaycastFanTest, FansCastStepAfterStepMeetTheStreetAsItIsNow) {
  build = [](Scene& s) {
    box(s, "Floor", {0, -0.5f, 0}, {200, 1, 40});
    for (int i = 0; i < 12; ++i)
      box(s, "Kerb" + std::to_string(i), {-60.0f + 10.0f * static_cast<float>(i), 0.5f, i % 2 ? 4.0f : -4.0f}, {3, 1, 1});
    body(s, "CarA", {-70, 0, 0}, 90, {2, 1.6f, 4});
    body(s, "CarB", {-75, 0, 2}, 90, {2, 1.6f, 4});
    GameObject& crate = s.createObject("Crate");
    crate.transform().setPosition({-20, 3, 1});
    crate.addComponent<RigidBody>();
    box(s, "CrateBox", {}, {1, 1, 1}, &crate);
  };
  Scene& s = load();
  auto& world = s.extension<PhysicsWorld>();
  GameObject* cars[] = {s.find("CarA"), s.find("CarB")};
  int hits = 0;
  for (int step = 0; step < 200; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    if (step == 40) box(s, "Late", {-30, 0.5f, 0}, {2, 1, 2});
    if (step == 70) s.destroy(*s.find("Kerb5"));
    if (step == 100) s.find("Kerb7")->transform().setPosition({10, 0.5f, 1});
    engine.frame(0.02);
    for (GameObject* car : cars) {
      SCOPED_TRACE(car->name());
      car->transform().setPosition(car->transform().position() + Vec3{0.4f, 0, 0});
      const Vec3 origin = car->transform().position() + Vec3{0, 0.5f, 0};
      std::vector<FanRay> rays = fan();
      for (FanRay& r : rays) r.direction = car->transform().rotation() * r.direction;
      const RigidBody* self = car->getComponent<RigidBody>();
      world.raycastFan(origin, rays, collision_group::kAll, false, self);
      expectLoneHits(world, origin, rays, false, self, hits);
    }
    const Vec3 corner{-25, 0.5f, -10};
    std::vector<FanRay> rays = fan();
    world.raycastFan(corner, rays, collision_group::kAll, true, nullptr);
    expectLoneHits(world, corner, rays, true, nullptr, hits);
  }
  EXPECT_GT(hits, 1000) << "the fans meet the street often enough to show it";
}

// Fans down onto triangle meshes, as a vehicle's wheels cast them: every ray gets exactly the hit
// it gets alone (the same triangle on a shared edge, the same point and normal to the bit).
TEST_F(RaycastFanTest, RaysDownOntoTriangleMeshesMeetTheSameTrianglesAsAlone) {
  build = [](Scene& s) {
    // A flat 40 m square in two triangles, and beside it a bumpy strip turned and raised.
    auto flat = std::make_shared<TriangleData>();
    flat->positions = {{-20, 0, -20}, {-20, 0, 20}, {20, 0, 20}, {20, 0, -20}};
    flat->indices = {0, 1, 2, 0, 2, 3};
    s.createObject("Flat").addComponent<MeshCollider>().mesh = flat;
    auto bumps = std::make_shared<TriangleData>();
    for (int i = 0; i <= 10; ++i)
      for (float z : {-3.0f, 3.0f}) bumps->positions.push_back({static_cast<float>(i) * 2, i % 2 ? 0.3f : 0.0f, z});
    for (std::uint32_t i = 0; i < 10; ++i)
      for (std::uint32_t t : {2 * i, 2 * i + 1, 2 * i + 3, 2 * i, 2 * i + 3, 2 * i + 2}) bumps->indices.push_back(t);
    GameObject& strip = s.createObject("Bumps");
    strip.transform().setPose({40, 0.5f, 0}, Quat::angleAxis(30, Vec3::up()));
    strip.addComponent<MeshCollider>().mesh = bumps;
  };
  Scene& s = load();
  engine.frame(0.02);
  auto& world = s.extension<PhysicsWorld>();
  struct Case {
    const char* name;
    Vec3 above;          // the fan's origin, in the ground's own frame
    const char* ground;  // what every ray of the fan stands on
  };
  const Case cases[] = {
      {"inside one triangle", {7, 1, -11}, "Flat"},
      {"over the diagonal both triangles share", {3, 1, 3}, "Flat"},
      {"over the bumps, turned and raised", {7, 1, 0.5f}, "Bumps"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Vec3 origin = s.find(c.ground)->transform().transformPoint(c.above);
    // Six wheels' rays: straight down around the origin, 1.2 m long.
    std::vector<FanRay> rays;
    for (Vec3 foot : {Vec3{-1, -1.2f, -2}, Vec3{1, -1.2f, -2}, Vec3{-1, -1.2f, 0}, Vec3{1, -1.2f, 0}, Vec3{-1, -1.2f, 2},
                      Vec3{0, -1.2f, 0}}) {
      FanRay r;
      r.direction = foot;
      r.maxDistance = foot.length();
      rays.push_back(r);
    }
    world.raycastFan(origin, rays, collision_group::kAll, false, nullptr);
    for (std::size_t i = 0; i < rays.size(); ++i) {
      SCOPED_TRACE("ray " + std::to_string(i));
      RaycastHit alone;
      ASSERT_TRUE(world.raycast(origin, rays[i].direction, rays[i].maxDistance, collision_group::kAll, alone));
      ASSERT_TRUE(rays[i].hit);
      const RaycastHit& h = rays[i].result;
      EXPECT_EQ(h.object->name(), c.ground);
      EXPECT_EQ(h.object, alone.object);
      EXPECT_EQ(h.distance, alone.distance);
      EXPECT_TRUE(h.point == alone.point);
      EXPECT_TRUE(h.normal == alone.normal);
    }
  }
}

}  // namespace
}  // namespace engine::test
