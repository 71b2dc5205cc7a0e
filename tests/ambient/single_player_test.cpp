// The walking passenger: its steps, its arrival and pose, the node chain and its one count, and
// the waypoint list.
#include "ambient/single_player.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/core/math_util.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "mission/passanger_manager.hpp"
#include "mission/trigger_next.hpp"
#include "tests/engine/scene/test_scene.hpp"
#include "vehicle/collision_groups.hpp"

namespace test {
namespace {
using engine::GameObject;
using engine::Quat;
using engine::Vec3;

constexpr float kTol = 1e-4f;

// The two builders make objects that can meet: the walker's volume is in the pedestrian group and
// masks triggers, a node's box is in the trigger group and masks pedestrians. Changing a group or
// mask on one side alone breaks the pairing that the node tests rely on.
class SinglePlayerTest : public engine::test::SceneTest {
 protected:
  // A walker at `at` with an animator and a volume that meets the walking nodes.
  SinglePlayer& walker(engine::Scene& s, Vec3 at) {
    GameObject& o = s.createObject("Walker");
    o.transform().setPosition(at);
    auto& a = o.addComponent<engine::Animator>();
    auto& w = o.addComponent<SinglePlayer>();
    w.animator = &a;
    // The code the animator is still expected to show after the walker has reached a node without
    // a follower.
    w.ClipNum = 1;
    auto& v = o.addComponent<engine::SphereCollider>();
    v.isTrigger = true;
    v.radius = 0.25f;
    v.group = game_group::kPedestrian;
    v.mask = engine::collision_group::kTrigger;
    return w;
  }
  // A point, or a node with a trigger volume and a TriggerNext when `clip` is not 0.
  GameObject& point(engine::Scene& s, Vec3 at, int clip = 0, float yawDeg = 0) {
    GameObject& o = s.createObject("Node");
    o.transform().setPose(at, Quat::angleAxis(yawDeg, Vec3::up()));
    // Zero doubles as the mark for a bare point, which has neither volume nor TriggerNext and so
    // can end a chain. Tests that call getComponent<TriggerNext>() on a point must therefore pass
    // a clip other than 0.
    if (clip != 0) {
      o.addComponent<TriggerNext>().ClipTrigg = clip;
      auto& box = o.addComponent<engine::BoxCollider>();
      box.isTrigger = true;
      box.size = {0.6f, 2, 0.6f};
      box.group = engine::collision_group::kTrigger;
      box.mask = game_group::kPedestrian;
    }
    return o;
  }
  // Each frame advances 0.02 s, so 50 steps make one second.
  void steps(int n) {
    for (int i = 0; i < n; ++i) engine.frame(0.02);
  }
  int anime(const SinglePlayer& w) const { return w.animator->getInteger("AnimeNum"); }
};

TEST_F(SinglePlayerTest, StepsOfSpeedTimesStepThenLandsOnTheTarget) {
  SinglePlayer* w = nullptr;
  // The builder fills in w, so the pointer may be used only after load(); the same holds for the
  // captured pointers in the tests below.
  build = [&](engine::Scene& s) {
    w = &walker(s, {0, 0, 0});
    w->target = &point(s, {0, 0, 1}).transform();
    w->FollowOn = true;
  };
  load();
  // speed 20 and 0.02 s steps: 0.4, then 0.4, then the remaining 0.2.
  const float expected[] = {0.4f, 0.8f, 1.0f};
  for (float z : expected) {
    steps(1);
    EXPECT_NEAR(w->transform().position().z, z, kTol);
    EXPECT_NEAR(w->dis, 1.0f - z, kTol);
  }
  EXPECT_FALSE(w->FollowOn);
}

TEST_F(SinglePlayerTest, FinalArrivalSnapsToTheNodeAndTakesItsPoseForGood) {
  struct Case {
    bool sit;
    int code;
    SinglePlayer* w = nullptr;
    GameObject* end = nullptr;
  };
  // The sit flag alone decides which pose code the walker takes on its final arrival.
  std::vector<Case> cases = {{true, SinglePlayer::kSeated}, {false, SinglePlayer::kStanding}};
  build = [&](engine::Scene& s) {
    float x = 0;
    for (Case& c : cases) {
      c.w = &walker(s, {x, 0, 0});
      // The node is about 0.18 away, while one step at speed 1 covers 0.02.
      c.end = &point(s, {x + 0.15f, 0, 0.1f}, 0, 90);  // within the arrival radius
      c.w->target = &c.end->transform();
      c.w->speed = 1;  // too slow to get there in one step: the snap does it
      c.w->sit = c.sit;
      c.w->FollowOn = true;
      // Ten units between the pairs keep one walker's volume away from the other pair's node.
      x += 10;
    }
  };
  load();
  steps(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sit ? "seated" : "standing");
    EXPECT_FALSE(c.w->FollowOn);
    EXPECT_EQ(c.w->ClipNum, c.code);
    EXPECT_EQ(anime(*c.w), c.code);
    EXPECT_NEAR(engine::distance(c.w->transform().position(), c.end->transform().position()), 0, kTol);
    // The node is turned 90 degrees about the up axis, so facing +X shows that its rotation was
    // taken as well as its position.
    EXPECT_NEAR(c.w->transform().forward().x, 1, kTol);
  }
  // It never moves again, even when its node does.
  const Vec3 before = cases[0].w->transform().position();
  cases[0].end->transform().setPosition({5, 0, 5});
  steps(5);
  EXPECT_NEAR(engine::distance(cases[0].w->transform().position(), before), 0, kTol);
}

TEST_F(SinglePlayerTest, ANodeWithoutAFollowerIsWalkedOntoAndKeepsTheWalkerGoing) {
  struct Case {
    int clip;        // the node's ClipTrigg
    int code;        // ClipNum on the node
    float forwardX;  // the way the walker faces there (the node faces +X)
    SinglePlayer* w = nullptr;
    GameObject* n = nullptr;
  };
  // With clip 1 the walker keeps its own heading along +Z, so its forward x is 0; with clip 4 it
  // turns to the node's +X.
  std::vector<Case> cases = {{1, SinglePlayer::kWalking, 0}, {4, SinglePlayer::kSeated, 1}};
  build = [&](engine::Scene& s) {
    float x = 0;
    for (Case& c : cases) {
      c.w = &walker(s, {x, 0, 0});
      c.n = &point(s, {x, 0, 2}, c.clip, 90);
      c.w->target = &c.n->transform();
      c.w->FollowOn = true;
      x += 10;
    }
  };
  load();
  // At 0.4 a step the 2 units take five steps; the other fifteen show that the walker stays on the
  // node and does not overshoot.
  steps(20);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clip);
    // The node has no Next, so this is not a final arrival: FollowOn stays set and the target
    // stays the same.
    EXPECT_TRUE(c.w->FollowOn);
    EXPECT_EQ(c.w->target, &c.n->transform());
    EXPECT_NEAR(c.w->transform().position().z, 2, kTol);
    EXPECT_EQ(c.w->ClipNum, c.code);
    EXPECT_EQ(anime(*c.w), 1) << "the walker itself does not pass these codes to the animator";
    EXPECT_NEAR(c.w->transform().forward().x, c.forwardX, 1e-3f);
  }
}

TEST_F(SinglePlayerTest, PassingThreeNodesCountsTheWalkerOnceAndEndsOnTheChainsLastPoint) {
  SinglePlayer* w = nullptr;
  PassangerManager* pm = nullptr;
  GameObject* end = nullptr;
  build = [&](engine::Scene& s) {
    pm = &s.createObject("PassangerManager").addComponent<PassangerManager>();
    w = &walker(s, {0, 0, -3});
    // A step is now 0.028, small against the 0.6 wide boxes, so the walker spends many steps
    // inside each one.
    w->speed = 1.4f;
    GameObject& a = point(s, {0, 0, 0}, 1);
    GameObject& b = point(s, {2, 0, 0}, 1);
    GameObject& c = point(s, {2, 0, 2}, 1);
    // Clip 0 gives this point no TriggerNext, which makes it the end of the chain.
    end = &point(s, {0, 0, 2}, 0, 180);
    a.getComponent<TriggerNext>()->Next = &b;
    b.getComponent<TriggerNext>()->Next = &c;
    c.getComponent<TriggerNext>()->Next = end;
    w->target = &a.transform();
    w->FollowOn = true;
  };
  load();
  // The route is 3 + 2 + 2 + 2 = 9 units, about 6.4 s at speed 1.4, so ten seconds leave time to
  // spare.
  steps(50 * 10);
  // Three nodes were passed but the count rose by one: a walker already counted must not add to it
  // again at the next node.
  EXPECT_EQ(pm->PickCountUI, 1);
  EXPECT_TRUE(w->Counting);
  EXPECT_FALSE(w->FollowOn);
  EXPECT_EQ(w->target, &end->transform());
  EXPECT_NEAR(engine::distance(w->transform().position(), end->transform().position()), 0, kTol);
  EXPECT_EQ(anime(*w), SinglePlayer::kStanding);
}

TEST_F(SinglePlayerTest, AnEmptyFollowerOrAMissingTargetLeavesTheWalkerAlone) {
  SinglePlayer* w = nullptr;
  SinglePlayer* idle = nullptr;
  PassangerManager* pm = nullptr;
  GameObject* n = nullptr;
  build = [&](engine::Scene& s) {
    pm = &s.createObject("PassangerManager").addComponent<PassangerManager>();
    w = &walker(s, {0, 0, -1});
    n = &point(s, {0, 0, 0}, 1);  // a node whose Next is empty
    w->target = &n->transform();
    w->FollowOn = true;
    idle = &walker(s, {5, 0, 0});
    // Following without a target must be harmless: the walker stays where it is and the flag is
    // not cleared.
    idle->FollowOn = true;  // but no target
  };
  load();
  steps(100);
  EXPECT_EQ(w->target, &n->transform());
  // The walker has had ample time to reach the node, so it is the empty Next that keeps it from
  // being counted.
  EXPECT_FALSE(w->Counting);
  EXPECT_EQ(pm->PickCountUI, 0);
  EXPECT_NEAR(idle->transform().position().x, 5, kTol);
  EXPECT_TRUE(idle->FollowOn);
}

TEST_F(SinglePlayerTest, WaypointListVisitsEachPointAndStaysOnTheLast) {
  SinglePlayer* w = nullptr;
  std::vector<engine::Transform*> path;
  build = [&](engine::Scene& s) {
    w = &walker(s, {0, 0, 0});
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{0, 0, 1}, Vec3{1, 0, 1}}) path.push_back(&point(s, p).transform());
    w->Path = path;
    w->target = path[0];
    // With this set the walker goes through Path, and FollowOn is still true after the last point,
    // unlike the arrival at a single target.
    w->StopPathFollow = true;
    w->FollowOn = true;
  };
  load();
  steps(1);
  EXPECT_EQ(w->currentWaypoint, 1);  // it stood on the first point already
  EXPECT_EQ(w->target, path[1]);
  // Each leg is 1 unit, three steps at 0.4, so ten steps are enough to reach the last leg.
  steps(10);
  EXPECT_EQ(w->currentWaypoint, 2);
  steps(20);
  // The index stays at 2, the last of three points, and does not run past the end of the list.
  EXPECT_EQ(w->currentWaypoint, 2);
  EXPECT_EQ(w->target, path[2]);
  EXPECT_NEAR(engine::distance(w->transform().position(), path[2]->position()), 0, kTol);
  EXPECT_TRUE(w->FollowOn);
  EXPECT_EQ(w->ClipNum, 1);
}

}  // namespace
}  // namespace test
