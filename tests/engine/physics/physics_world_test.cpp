#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math_util.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/mesh_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/assets/mesh.hpp"
#include "tests/engine/scene/test_scene.hpp"

namespace engine::test {
namespace {
constexpr std::uint32_t kCrateGroup = collision_group::kFirstFree;        // a group of the test's own
constexpr std::uint32_t kOtherGroup = collision_group::kFirstFree << 1;   // a group nothing is in

// A body settles near its exact resting height, not on it, so poses are compared within 5 cm.
constexpr float kTol = 0.05f;  // metres

// Writes every event it receives as "enter other", "stay other", "exit other", "hit other".
class EventLog : public Component {
  ENGINE_COMPONENT(EventLog)
 public:
  // Owned by the test and set after addComponent(); while it is null, events are dropped.
  std::vector<std::string>* out = nullptr;
  void onTriggerEnter(const Contact& c) override { add("enter", c); }
  void onTriggerStay(const Contact& c) override { add("stay", c); }
  void onTriggerExit(const Contact& c) override { add("exit", c); }
  void onCollisionEnter(const Contact& c) override { add("hit", c); }

 private:
  // The object that receives the event comes first, so one contact reads differently from its two
  // sides: "Ground hit Crate" and "Crate hit Ground".
  void add(const char* what, const Contact& c) {
    if (out) out->push_back(gameObject().name() + " " + what + " " + c.other->name());
  }
};

// Every object that hits the floor destroys itself in the handler.
class SelfDestroy : public Component {
  ENGINE_COMPONENT(SelfDestroy)
 public:
  // Has to be set before the first collision, as the handler counts through it without a check.
  int* hits = nullptr;
  void onCollisionEnter(const Contact&) override {
    ++*hits;
    // Comes last: nothing of this component is touched after its object is given up for
    // destruction.
    scene().destroy(gameObject());
  }
};

class PhysicsWorldTest : public test::SceneTest {
 protected:
  // A static floor, 100 × 1 × 100 m, its top at y = 0.
  static GameObject& floor(Scene& s) {
    GameObject& g = s.createObject("Ground");
    g.setTag("Finish");
    g.transform().setPosition({0, -0.5f, 0});
    g.addComponent<BoxCollider>().size = {100, 1, 100};
    return g;
  }
  // A 1 m cube with a body of its own. At rest on the floor its centre is at y = 0.5, the height
  // the cases below expect.
  static GameObject& crate(Scene& s, const std::string& name, Vec3 at, float mass = 10) {
    GameObject& o = s.createObject(name);
    o.transform().setPosition(at);
    o.addComponent<BoxCollider>().size = {1, 1, 1};
    o.addComponent<RigidBody>().mass = mass;
    return o;
  }
  // One frame of 0.02 s is one physics tick; the first test below holds the world to that, with
  // 100 ticks for 100 frames.
  void ticks(int n) {
    for (int i = 0; i < n; ++i) engine.frame(0.02);
  }
};

TEST_F(PhysicsWorldTest, OneBulletStepPerTickAndBodiesRestOnTheFloor) {
  build = [&](Scene& s) {
    floor(s);
    crate(s, "Crate", {0, 3, 0});
  };
  Scene& s = load();
  // 2 s: enough for the 2.5 m fall and for the crate to come to rest before its speed is read.
  ticks(100);
  auto& world = s.extension<PhysicsWorld>();
  EXPECT_EQ(world.tickCount(), 100u);
  GameObject* c = s.find("Crate");
  EXPECT_NEAR(c->transform().position().y, 0.5f, kTol);
  EXPECT_NEAR(c->getComponent<RigidBody>()->velocity().length(), 0.0f, 0.05f);
}

TEST_F(PhysicsWorldTest, CollisionStartIsReportedOncePerPairToBothObjects) {
  std::vector<std::string> events;
  build = [&](Scene& s) {
    floor(s).addComponent<EventLog>().out = &events;
    crate(s, "Crate", {0, 1.5f, 0}).addComponent<EventLog>().out = &events;
  };
  load();
  // The crate falls 1 m and then lies on the floor for the rest of the 1.2 s, so a contact
  // reported again while it lasts would add lines.
  ticks(60);
  EXPECT_EQ(events, (std::vector<std::string>{"Ground hit Crate", "Crate hit Ground"}));
}

TEST_F(PhysicsWorldTest, TriggerReportsEnterStayExitForEachVolumeExactly) {
  std::vector<std::string> events;
  build = [&](Scene& s) {
    GameObject& zone = s.createObject("Zone");
    auto& box = zone.addComponent<BoxCollider>();
    box.size = {4, 2, 4};
    box.isTrigger = true;
    zone.addComponent<EventLog>().out = &events;
    // A kinematic carrier with two small volumes, moved through the zone by the test.
    GameObject& carrier = s.createObject("Carrier");
    carrier.transform().setPosition({-10, 0, 0});
    // Kinematic, so it does not fall and stays where the test puts it.
    carrier.addComponent<RigidBody>().setKinematic(true);
    carrier.addComponent<BoxCollider>().size = {0.2f, 0.2f, 0.2f};
    for (int i = 0; i < 2; ++i) {
      GameObject& w = s.createObject("wheel" + std::to_string(i), &carrier);
      w.setTag("wheel");
      // Both volumes have the carrier's x, so a move along x takes them into the zone on the same
      // tick.
      w.transform().setLocalPosition({0, 0, i == 0 ? -1.0f : 1.0f});
      auto& sph = w.addComponent<SphereCollider>();
      sph.radius = 0.3f;
      sph.isTrigger = true;
      sph.group = collision_group::kWheel;
    }
  };
  Scene& s = load();
  GameObject* carrier = s.find("Carrier");
  ticks(2);
  EXPECT_TRUE(events.empty());
  carrier->transform().setPosition({0, 0, 0});
  // Three ticks inside give each volume one enter and two stays.
  ticks(3);
  carrier->transform().setPosition({10, 0, 0});
  ticks(2);
  int enters = 0, stays = 0, exits = 0;
  for (const std::string& e : events) {
    // rfind() from position 0 asks whether the line starts with the text. The carrier's own small
    // box can raise events too, and this leaves them out of the counts.
    if (e.rfind("Zone enter wheel", 0) == 0) ++enters;
    if (e.rfind("Zone stay wheel", 0) == 0) ++stays;
    if (e.rfind("Zone exit wheel", 0) == 0) ++exits;
  }
  EXPECT_EQ(enters, 2);
  EXPECT_EQ(stays, 2 * 2);  // the two ticks after the entering one
  EXPECT_EQ(exits, 2);
  // Just outside (AABBs overlap, shapes do not): nothing.
  events.clear();
  // The zone ends at x = 2 and the spheres reach back to 2.35 - 0.3 = 2.05, a gap of 5 cm.
  carrier->transform().setPosition({2.35f, 0, 0});
  ticks(2);
  EXPECT_TRUE(events.empty());
}

// A volume moved a little every step (a wheel's, with its bus) keeps a grown broadphase box, and
// still enters and leaves a zone on the very steps its sphere starts and stops overlapping it.
// Each case has its own zone, 20 m from the others.
TEST_F(PhysicsWorldTest, AMovingVolumeEntersAndLeavesOnTheStepsItsShapeDoes) {
  struct Case {
    float perStep;  // metres the volume moves each step
    float y;        // its height: 0 through the middle, 1.2 past the zone's top edge
  } cases[] = {{0.04f, 0}, {0.25f, 0}, {0.9f, 0}, {0.25f, 1.2f}};
  // The slowest volume sets the number of steps: at 0.04 m a step it leaves at step 158, where x =
  // 2.32. kCases has to match the rows of the table above.
  constexpr int kCases = 4, kSteps = 210;
  constexpr float kRadius = 0.3f, kStart = -4;
  std::vector<std::string> events;
  build = [&](Scene& s) {
    for (int i = 0; i < kCases; ++i) {
      GameObject& zone = s.createObject("Zone" + std::to_string(i));
      zone.transform().setPosition({0, 0, 20.0f * static_cast<float>(i)});
      auto& box = zone.addComponent<BoxCollider>();
      box.size = {4, 2, 4};
      box.isTrigger = true;
      zone.addComponent<EventLog>().out = &events;
      GameObject& w = s.createObject("wheel");
      w.setTag("wheel");
      auto& sph = w.addComponent<SphereCollider>();
      sph.radius = kRadius;
      sph.isTrigger = true;
      sph.group = collision_group::kWheel;
    }
  };
  Scene& s = load();
  // The wheels share one name and are told apart by their place in this list, so wheels[i] has to
  // be the one made for case i.
  std::vector<GameObject*> wheels = s.findWithTag("wheel");
  ASSERT_EQ(wheels.size(), static_cast<std::size_t>(kCases));
  // Centre of volume i at step k. The loop that moves the volumes and the expected steps below
  // both use it, so they cannot drift apart.
  auto at = [&](int i, int k) { return Vec3{kStart + cases[i].perStep * static_cast<float>(k), cases[i].y, 20.0f * static_cast<float>(i)}; };
  int entered[kCases], left[kCases];
  // -1 stands for "not seen yet", since step 0 is a valid answer.
  std::fill(entered, entered + kCases, -1);
  std::fill(left, left + kCases, -1);
  for (int k = 0; k < kSteps; ++k) {
    // Moved before the tick, and the log is emptied in between, so the events read below belong to
    // the pose of step k.
    for (int i = 0; i < kCases; ++i) wheels[static_cast<std::size_t>(i)]->transform().setPosition(at(i, k));
    events.clear();
    ticks(1);
    for (int i = 0; i < kCases; ++i) {
      const std::string zone = "Zone" + std::to_string(i);
      for (const std::string& e : events) {
        // Keeps the first step; a second enter would not overwrite it.
        if (e == zone + " enter wheel" && entered[i] < 0) entered[i] = k;
        if (e == zone + " exit wheel" && left[i] < 0) left[i] = k;
      }
    }
  }
  for (int i = 0; i < kCases; ++i) {
    // The sphere overlaps the box while its centre is nearer the box than its radius.
    auto overlaps = [&](int k) {
      const Vec3 p = at(i, k);
      // Distance from the centre to the box, whose half sizes are 2 and 1; z is left out because
      // each volume runs through the middle of its zone. At y = 1.2, dy is 0.2, so the sphere
      // overlaps while dx is below about 0.224 instead of 0.3. At 0.25 m a step that moves the
      // entry from step 7 to step 8 and the exit from 26 to 25.
      const float dx = std::max(0.0f, std::fabs(p.x) - 2), dy = std::max(0.0f, std::fabs(p.y) - 1);
      return dx * dx + dy * dy < kRadius * kRadius;
    };
    int expectEnter = -1, expectLeave = -1;
    for (int k = 0; k < kSteps; ++k) {
      if (expectEnter < 0 && overlaps(k)) expectEnter = k;
      // A leave counts after an entry; without that condition step 0, still outside, would be
      // taken for it.
      if (expectEnter >= 0 && expectLeave < 0 && !overlaps(k)) expectLeave = k;
    }
    EXPECT_EQ(entered[i], expectEnter) << cases[i].perStep << " m a step at " << cases[i].y;
    EXPECT_EQ(left[i], expectLeave) << cases[i].perStep << " m a step at " << cases[i].y;
  }
}

TEST_F(PhysicsWorldTest, TriggersIgnoreTheStaticGround) {
  std::vector<std::string> events;
  build = [&](Scene& s) {
    floor(s);
    GameObject& zone = s.createObject("Zone");
    auto& box = zone.addComponent<BoxCollider>();
    // Centred on the origin, the zone reaches down to y = -1 and so overlaps the whole depth of
    // the floor: the silence is not for want of contact.
    box.size = {4, 2, 4};
    box.isTrigger = true;
    zone.addComponent<EventLog>().out = &events;
  };
  load();
  ticks(3);
  EXPECT_TRUE(events.empty());
}

// The world notices a zone or a wall moved by an ancestor only (their own local poses unchanged).
TEST_F(PhysicsWorldTest, ZonesAndWallsFollowAMovedAncestor) {
  std::vector<std::string> events;
  build = [&](Scene& s) {
    GameObject& carrier = s.createObject("Carrier");
    carrier.transform().setPosition({20, 0, 0});
    carrier.addComponent<RigidBody>().setKinematic(true);
    carrier.addComponent<BoxCollider>().size = {0.2f, 0.2f, 0.2f};
    // Without a position of its own the wheel sits at the carrier's centre, so both meet the zone
    // on the same tick.
    auto& wheel = s.createObject("wheel", &carrier).addComponent<SphereCollider>();
    wheel.radius = 0.3f;
    wheel.isTrigger = true;
    wheel.group = collision_group::kWheel;
    // A zone and a wall two levels below the root the test moves.
    GameObject& root = s.createObject("Root");
    GameObject& mid = s.createObject("Mid", &root);
    GameObject& zone = s.createObject("Zone", &mid);
    auto& box = zone.addComponent<BoxCollider>();
    box.size = {4, 2, 4};
    box.isTrigger = true;
    zone.addComponent<EventLog>().out = &events;
    GameObject& wall = s.createObject("Wall", &mid);
    wall.transform().setLocalPosition({0, 0, 10});
    wall.addComponent<BoxCollider>().size = {2, 2, 2};
  };
  Scene& s = load();
  ticks(3);
  EXPECT_TRUE(events.empty());
  auto& world = s.extension<PhysicsWorld>();
  RaycastHit hit;
  EXPECT_TRUE(world.raycast({0, 10, 10}, {0, -1, 0}, 20, collision_group::kStatic, hit));
  // Puts the zone over the waiting carrier at x = 20 and the wall at (20, 0, 10).
  s.find("Root")->transform().setPosition({20, 0, 0});
  ticks(2);
  // The first tick after the move gives the enters, the second the stays; within a tick the
  // carrier comes before its wheel.
  EXPECT_EQ(events, (std::vector<std::string>{"Zone enter Carrier", "Zone enter wheel", "Zone stay Carrier", "Zone stay wheel"}));
  ASSERT_TRUE(world.raycast({20, 10, 10}, {0, -1, 0}, 20, collision_group::kStatic, hit));
  EXPECT_EQ(hit.object->name(), "Wall");
  // The wall has left its old place as well as appearing at the new one.
  EXPECT_FALSE(world.raycast({0, 10, 10}, {0, -1, 0}, 20, collision_group::kStatic, hit));
}

TEST_F(PhysicsWorldTest, DestroyDuringDeliveryIsSafe) {
  int hits = 0;
  build = [&](Scene& s) {
    floor(s);
    // The crates start 0.1 m above the floor and 1 m apart, so they land together, without
    // touching each other, and each destroys itself while events are being delivered.
    for (int i = 0; i < 3; ++i) crate(s, "Crate" + std::to_string(i), {static_cast<float>(i) * 2, 0.6f, 0}).addComponent<SelfDestroy>().hits = &hits;
  };
  Scene& s = load();
  ticks(20);
  // Exactly one hit for each crate: none lost because another was destroyed, none repeated for one
  // already given up.
  EXPECT_EQ(hits, 3);
  EXPECT_EQ(s.find("Crate0"), nullptr);
}

TEST_F(PhysicsWorldTest, RaycastHonoursMasksAndTriggers) {
  build = [&](Scene& s) {
    floor(s);
    GameObject& zone = s.createObject("Zone");
    zone.transform().setPosition({0, 2, 0});
    auto& box = zone.addComponent<BoxCollider>();
    box.size = {2, 1, 2};
    box.isTrigger = true;
    GameObject& c = crate(s, "Crate", {5, 0.5f, 0});
    c.getComponent<RigidBody>()->group = kCrateGroup;
  };
  Scene& s = load();
  ticks(1);
  auto& world = s.extension<PhysicsWorld>();
  RaycastHit hit;
  // The zone hangs between y = 1.5 and 2.5, right in the ray's way, but a trigger is passed
  // through unless asked for.
  ASSERT_TRUE(world.raycast({0, 10, 0}, {0, -1, 0}, 20, collision_group::kAll, hit));
  EXPECT_EQ(hit.object->name(), "Ground");
  EXPECT_NEAR(hit.distance, 10.0f, kTol);
  ASSERT_TRUE(world.raycast({0, 10, 0}, {0, -1, 0}, 20, collision_group::kAll, hit, /*hitTriggers=*/true));
  EXPECT_EQ(hit.object->name(), "Zone");
  ASSERT_TRUE(world.raycast({5, 10, 0}, {0, -1, 0}, 20, kCrateGroup, hit));
  EXPECT_EQ(hit.object->name(), "Crate");
  EXPECT_EQ(hit.body->name(), "Crate");
  // The ray passes through both the crate and the floor, as neither is in the group asked for.
  EXPECT_FALSE(world.raycast({5, 10, 0}, {0, -1, 0}, 20, kOtherGroup, hit));
  // A ray of 2 m from y = 10 ends at y = 8, well above the crate's top at y = 1.
  EXPECT_FALSE(world.raycast({5, 10, 0}, {0, -1, 0}, 2, collision_group::kAll, hit));
}

TEST_F(PhysicsWorldTest, KinematicFreezeHoldsAndReleaseStartsAtRest) {
  build = [&](Scene& s) {
    floor(s);
    crate(s, "Crate", {0, 0.5f, 0});
  };
  Scene& s = load();
  ticks(10);
  RigidBody* rb = s.find("Crate")->getComponent<RigidBody>();
  rb->setVelocity({10, 0, 0});
  ticks(5);
  const Vec3 frozenAt = rb->transform().position();
  rb->setKinematic(true);
  // Read before a tick has run: freezing clears the velocity at once.
  EXPECT_EQ(rb->velocity().length(), 0.0f);
  ticks(20);
  // At 10 m/s one tick covers 0.2 m, hence the bound of 0.25.
  EXPECT_NEAR(distance(rb->transform().position(), frozenAt), 0.0f, 0.25f);  // the tick it took to freeze
  const Vec3 heldAt = rb->transform().position();
  rb->setKinematic(false);
  ticks(10);
  // If the old 10 m/s came back on release, the crate would slide far beyond 2 cm in these ten
  // ticks.
  EXPECT_NEAR(distance(rb->transform().position(), heldAt), 0.0f, 0.02f);
  EXPECT_LT(rb->velocity().length(), 0.1f);
}

// Moves what the test asks in its update (after the frame's step, as the game's handlers do) and
// casts a ray down at `at` in its late update, where the chase camera casts its own.
class MoveThenLook : public Component {
  ENGINE_COMPONENT(MoveThenLook)
 public:
  MoveThenLook() { setHooks(kUpdate | kLateUpdate); }
  std::function<void(Scene&)> move;
  Vec3 at;
  bool seen = false;
  RaycastHit hit;
  void update() override {
    if (move) move(scene());
    move = nullptr;
  }
  void lateUpdate() override {
    seen = scene().extension<PhysicsWorld>().raycast(at + Vec3{0, 40, 0}, {0, -1, 0}, 60, collision_group::kAll, hit);
  }
};

TEST_F(PhysicsWorldTest, ARayAfterTheStepSeesEveryBodyWhereItsObjectIsNow) {
  // Resting bodies, a kinematic post under a root, a kinematic rider on a falling carrier. The
  // rays between steps mostly find nothing moved since the step's own sync; whatever the game or
  // the step did move must still be taken in before the ray.
  struct Case {
    const char* what;
    std::function<void(Scene&)> move;
    Vec3 at;           // where the ray looks down
    const char* body;  // the body it must meet, where its object is
  } cases[] = {
      {"a resting crate the game moves", [](Scene& s) { s.find("Crate")->transform().setPosition({3, 2.5f, 0}); }, {3, 0, 0}, "Crate"},
      {"the root above a kinematic post", [](Scene& s) { s.find("Holder")->transform().setPosition({0, 1, 6}); }, {10, 0, 6}, "Post"},
      {"a crate put under the moved root",
       [](Scene& s) {
         s.find("Crate")->transform().setParent(&s.find("Holder")->transform());
         s.find("Holder")->transform().setPosition({0, 1, -6});
       },
       {0, 0, -6}, "Crate"},
      {"a kinematic crate the game moves",
       [](Scene& s) {
         s.find("Crate")->getComponent<RigidBody>()->setKinematic(true);
         s.find("Crate")->transform().setPosition({-3, 4.5f, 0});
       },
       {-3, 0, 0}, "Crate"},
      {"nothing: the rider follows its carrier as the step moves it", nullptr, {20, 0, 0}, "Rider"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    build = [&](Scene& s) {
      floor(s);
      crate(s, "Crate", {0, 0.5f, 0});
      GameObject& holder = s.createObject("Holder");
      GameObject& post = s.createObject("Post", &holder);
      post.transform().setLocalPosition({10, 0.5f, 0});
      post.addComponent<BoxCollider>().size = {1, 1, 1};
      post.addComponent<RigidBody>().setKinematic(true);
      GameObject& carrier = crate(s, "Carrier", {20, 30, 0});
      GameObject& rider = s.createObject("Rider", &carrier);
      rider.transform().setLocalPosition({0, 1, 0});
      rider.addComponent<BoxCollider>().size = {1, 1, 1};
      rider.addComponent<RigidBody>().setKinematic(true);
      s.createObject("Looker").addComponent<MoveThenLook>();
    };
    load();
    ticks(1);  // a scene loaded again takes the new one's place at the end of a frame
    Scene& s = scene();
    auto* look = s.find("Looker")->getComponent<MoveThenLook>();
    ticks(40);  // the crate falls asleep; the carrier falls
    look->at = c.at;
    look->move = c.move;
    // The frame of the move, then frames in which the game moves nothing.
    for (int i = 0; i < 3; ++i) {
      ticks(1);
      ASSERT_TRUE(look->seen);
      ASSERT_NE(look->hit.body, nullptr);
      EXPECT_EQ(look->hit.body->name(), c.body);
      EXPECT_NEAR(look->hit.point.y, s.find(c.body)->transform().position().y + 0.5f, kTol);
    }
  }
}

TEST_F(PhysicsWorldTest, DeactivatedBodyLeavesTheWorldAndComesBack) {
  build = [&](Scene& s) {
    floor(s);
    crate(s, "Crate", {0, 0.5f, 0});
  };
  Scene& s = load();
  ticks(5);
  GameObject* c = s.find("Crate");
  auto& world = s.extension<PhysicsWorld>();
  RaycastHit hit;
  // No tick runs between this and the ray, so the body has to leave the world at once; the same
  // goes for its return.
  c->setActive(false);
  ASSERT_TRUE(world.raycast({0, 10, 0}, {0, -1, 0}, 20, collision_group::kAll, hit));
  EXPECT_EQ(hit.object->name(), "Ground");
  c->setActive(true);
  ASSERT_TRUE(world.raycast({0, 10, 0}, {0, -1, 0}, 20, collision_group::kAll, hit));
  EXPECT_EQ(hit.object->name(), "Crate");
}


// A body that feels no gravity flies level at its velocity, also when the world's gravity changes,
// and falls once it feels gravity again; alike when it flies free of Bullet's step (it meets only
// static colliders) and when Bullet steps it.
TEST_F(PhysicsWorldTest, ABodyWithoutGravityFliesLevelUntilItFeelsGravity) {
  struct Flier {
    const char* name;
    std::uint32_t mask;
    float z;  // metres, apart from the other
  };
  const Flier fliers[] = {{"Free", collision_group::kStatic, 0}, {"Stepped", collision_group::kAll, 10}};
  build = [&](Scene& s) {
    floor(s);
    for (const Flier& f : fliers) {
      GameObject& o = s.createObject(f.name);
      o.transform().setPosition({0, 10, f.z});
      o.addComponent<SphereCollider>().radius = 0.3f;
      auto& rb = o.addComponent<RigidBody>();
      rb.mask = f.mask;
      rb.useGravity = false;
      rb.setVelocity({1, 0, 0});
    }
  };
  Scene& s = load();
  ticks(25);
  s.extension<PhysicsWorld>().setGravity({0, -20, 0});
  ticks(25);
  for (const Flier& f : fliers) {
    SCOPED_TRACE(f.name);
    RigidBody* rb = s.find(f.name)->getComponent<RigidBody>();
    EXPECT_NEAR(rb->transform().position().y, 10, 1e-5f);
    EXPECT_NEAR(rb->transform().position().x, 1, 1e-4f);  // 50 steps of 0.02 s at 1 m/s
    EXPECT_NEAR(distance(rb->velocity(), {1, 0, 0}), 0, 1e-6f);
    rb->useGravity = true;
    rb->refresh();
  }
  ticks(25);
  for (const Flier& f : fliers) {
    SCOPED_TRACE(f.name);
    const RigidBody* rb = s.find(f.name)->getComponent<RigidBody>();
    EXPECT_LT(rb->velocity().y, -5);  // half a second of 20 m/s²
    EXPECT_LT(rb->transform().position().y, 9);
  }
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

class MeshGroundTest : public test::SceneTest {};

TEST_F(MeshGroundTest, BodiesRestOnATriangleMeshAndRaysHitIt) {
  build = [](Scene& s) {
    GameObject& g = s.createObject("Ground");
    auto& mc = g.addComponent<MeshCollider>();
    // No RigidBody is added, so the mesh is static ground; the ray below finds it with the kStatic
    // mask.
    mc.mesh = Mesh::plane(50, 50);
    GameObject& c = s.createObject("Crate");
    c.transform().setPosition({3, 2, -4});
    c.addComponent<BoxCollider>().size = {1, 1, 1};
    c.addComponent<RigidBody>().mass = 5;
  };
  Scene& s = load();
  for (int i = 0; i < 100; ++i) engine.frame(0.02);
  EXPECT_NEAR(s.find("Crate")->transform().position().y, 0.5f, 0.05f);
  RaycastHit hit;
  ASSERT_TRUE(s.extension<PhysicsWorld>().raycast({-10, 3, 10}, {0, -1, 0}, 10, collision_group::kStatic, hit));
  // The ray starts at y = 3, so this places the surface at y = 0 to a millimetre, much closer than
  // a resting body can show.
  EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
}

}  // namespace
}  // namespace engine::test
