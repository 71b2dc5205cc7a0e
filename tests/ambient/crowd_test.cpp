/*
 * Checks crowd movement: a leader wanders between random points, its members are pushed toward it,
 * toward the centre of the others and away from close neighbours, and agents and a lone wanderer
 * move by similar rules. The tests work in two ways. Some let frames run, so that the components
 * start themselves and settle; others set the state by hand and call fixedUpdate once, so that a
 * single step can be compared with exact numbers. Leader and members are linked both ways, through
 * the member's leader pointer and the leader's Flocks list.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "ambient/ai_agent.hpp"
#include "ambient/manage_ai_rule.hpp"
#include "ambient/nimbus_flock.hpp"
#include "ambient/nimbus_flock_controller.hpp"
#include "ambient/target_move.hpp"
#include "engine/core/math_util.hpp"
#include "tests/engine/scene/test_scene.hpp"

namespace test {
namespace {

using engine::Vec3;

class CrowdTest : public engine::test::SceneTest {
 protected:
  NimbusFlockController& leaderAt(Vec3 at) {
    auto& obj = scene().createObject("Leader");
    obj.transform().setPosition(at);
    return obj.addComponent<NimbusFlockController>();
  }
  // Fills both ends of the link but leaves FlockCount alone. The leader sets the count itself once
  // frames run, so a test that calls fixedUpdate on a member before any frame must set it by hand.
  NimbusFlock& memberAt(NimbusFlockController& leader, Vec3 at) {
    auto& obj = scene().createObject("Walker");
    obj.transform().setPosition(at);
    auto& m = obj.addComponent<NimbusFlock>();
    m.leader = &leader;
    leader.Flocks.push_back(&obj);
    return m;
  }
};

// The target is the start position plus a centre equal to it, give or take bound: x is 5 + 5 ± 10,
// so 0 to 20. The zero y bound leaves y at exactly 2 + 2 = 4.
TEST_F(CrowdTest, WanderTargetsLieAroundTwiceTheStart) {
  load();
  // The frame lets the leader record initialPosition, which the targets are built from.
  auto& leader = leaderAt({5, 2, 5});
  leader.bound = {10, 0, 10};
  frames(1);
  EXPECT_EQ(leader.initialPosition, (Vec3{5, 2, 5}));
  for (int i = 0; i < 50; ++i) {
    leader.CalculateNextMovementPoint();
    const Vec3 t = leader.nextMovementPoint;
    EXPECT_FLOAT_EQ(t.y, 4);
    EXPECT_GE(t.x, 0);
    EXPECT_LE(t.x, 20);
    EXPECT_GE(t.z, 0);
    EXPECT_LE(t.z, 20);
  }
}

// The distance is checked after the move: 10.3 - 0.4 = 9.9 is under 10, so the target changes
// within that very step.
TEST_F(CrowdTest, LeaderNearItsTargetPicksANewOneInTheSameStep) {
  load();
  auto& leader = leaderAt({0, 0, 0});
  leader.bound = {200, 0, 200};
  frames(1);
  // Face the target 10.3 m ahead: one step of 0.4 m brings it within 10.
  leader.nextMovementPoint = {0, 0, 10.3f};
  // The first frame gives the leader a target of its own, so target and heading are both set after
  // it. Identity faces +z, which puts the whole step into z.
  leader.transform().setRotation(engine::Quat::identity());
  leader.fixedUpdate();
  EXPECT_NE(leader.nextMovementPoint, (Vec3{0, 0, 10.3f}));
  EXPECT_NEAR(leader.transform().position().z, 0.4f, 1e-5f);
}

// With FlockCount 1 there are no others to average over, and dividing by FlockCount - 1 would
// divide by zero. The member stays put although its leader is 30 m away.
TEST_F(CrowdTest, SingleMemberNeverMoves) {
  load();
  auto& leader = leaderAt({0, 0, 0});
  leader.bound = {50, 0, 50};
  auto& m = memberAt(leader, {30, 0, 0});
  frames(60);
  EXPECT_EQ(leader.FlockCount, 1);
  EXPECT_EQ(m.transform().position(), (Vec3{30, 0, 0}));
  EXPECT_EQ(m.velocity, Vec3{});
  EXPECT_EQ(m.randomPush, Vec3{});  // the random routine never started
}

// With two members the centre is simply the other member's position. The leader push is half the
// distance to the leader: 50 gives 25, 10 gives 5.
TEST_F(CrowdTest, PushesOfTheDefaults) {
  load();
  struct Case {
    const char* name;
    float leaderDist;  // member to leader along x
    float otherDist;   // member to the other member along z
    float leaderPush, centerPush, avoidPush;
  };
  // At distance 0 there is no direction to flee in, so avoidance must be zero rather than NaN. At
  // 10, half of a radius of 20, it is half of the full force.
  const Case cases[] = {
      {"leader 50, centre 60", 50, 60, 25, 5, 0},
      {"leader 100, centre 30", 100, 30, 50, 0, 0},
      {"on top of each other", 10, 0, 5, 0, 0},
      {"other at 10: half-strength avoidance", 10, 10, 5, 0, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& leader = leaderAt({c.leaderDist, 0, 0});
    auto& m = memberAt(leader, {0, 0, 0});
    memberAt(leader, {0, 0, c.otherDist});
    leader.FlockCount = 2;
    m.fixedUpdate();
    EXPECT_NEAR(m.leaderPush.length(), c.leaderPush, 1e-4f);
    EXPECT_NEAR(m.centerPush.length(), c.centerPush, 1e-4f);
    EXPECT_NEAR(m.avoidPush.length(), c.avoidPush, 1e-4f);
  }
}

// The avoidance and centre pushes over larger flocks agree to the bit with the steps summed one
// member at a time, in list order: flocks of sizes around a multiple of four, an empty entry, a
// member on the very spot of the one steering, members just inside and outside the radius.
TEST_F(CrowdTest, PushesOverAFlockAgreeWithTheSumsInListOrder) {
  load();
  struct Case {
    const char* name;
    std::vector<Vec3> others;  // beside the member at (0.3, 0, -0.7); NaN x: an empty entry
  };
  // NaN serves as the marker because no real position equals it; it must be tested with isnan, as
  // NaN compares unequal even to itself.
  const float gap = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"three, all close", {{1, 0, 2}, {-3, 0.5f, 4}, {7, 0, -2}}},
      {"seven with an empty entry and one on the spot",
       {{5, 0, 1}, {gap, 0, 0}, {0.3f, 0, -0.7f}, {-19.5f, 0, 0}, {20.3f, 0, -0.7f}, {12, 0, 13}, {-2, 1, -9}}},
      {"nine, most beyond reach", {{40, 0, 0}, {0, 0, 45}, {-60, 0, 3}, {2, 0, 2}, {31, 0, -31}, {90, 0, 1},
                                   {-25, 0, -25}, {3, 0, 19}, {-70, 0, -70}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& leader = leaderAt({100, 0, 0});
    const Vec3 p{0.3f, 0, -0.7f};
    auto& m = memberAt(leader, p);
    for (const Vec3& q : c.others) {
      if (std::isnan(q.x))
        leader.Flocks.push_back(nullptr);
      else
        memberAt(leader, q);
    }
    // The count includes the steering member and empty entries. In the second case the list holds
    // 8 entries, so the sums are divided by 7 although only 6 members are added up.
    leader.FlockCount = static_cast<int>(leader.Flocks.size());
    m.fixedUpdate();
    Vec3 sum, avoid;
    for (const engine::GameObject* o : leader.Flocks) {
      if (!o || o == &m.gameObject()) continue;
      const Vec3 q = o->transform().position();
      // A member on the same spot still counts toward the centre; only avoidance leaves it out,
      // through d > 0.
      sum += q;
      const Vec3 rel = p - q;
      const float d = rel.length();
      if (d > 0 && d < m.avoidanceRadius) avoid += (rel / d) * (1 - d / m.avoidanceRadius) * m.avoidanceForce;
    }
    const float others = static_cast<float>(leader.FlockCount - 1);
    const Vec3 toCenter = sum / others - p;
    const float centerDist = toCenter.length();
    const Vec3 center = centerDist > m.cohesionRadius
                            ? (toCenter / centerDist) * (centerDist / m.cohesionRadius - 1) * m.cohesionVelocity
                            : Vec3{};
    // Floating-point addition depends on order, so comparing bits catches a regrouped sum that a
    // tolerance would let through. The same operations must therefore be kept, in the same order,
    // here and in the component.
    EXPECT_TRUE(engine::sameBits(m.avoidPush, avoid / others));
    EXPECT_TRUE(engine::sameBits(m.centerPush, center));
  }
}

TEST_F(CrowdTest, MembersStartFromRestAndKeepUpWithTheLeader) {
  load();
  auto& leader = leaderAt({0, 0, 0});
  leader.bound = {40, 0, 40};
  std::vector<NimbusFlock*> members;
  for (int i = 0; i < 5; ++i) members.push_back(&memberAt(leader, {static_cast<float>(i) * 4, 0, 10}));
  auto& child = *members.front();
  // Keeps the world position while parenting, so the member starts where it was placed.
  child.transform().setParent(&leader.transform(), true);
  frames(2);
  EXPECT_EQ(child.transform().parent(), nullptr);  // members leave their parent
  EXPECT_NEAR(child.randomFreq, 0.1f, 1e-6f);
  frames(120);
  for (NimbusFlock* m : members) {
    EXPECT_FLOAT_EQ(m->minSpeed, 20);
    // Raised to the leader's speed each step, then damped by the step's own share.
    EXPECT_GT(m->velocity.length(), 18);
  }
}

// No agent is given a leader here; each must find it through ManageAiRule::instance, which a later
// rule takes over as soon as it is created, before any frame runs.
TEST_F(CrowdTest, AgentsFindTheLastCreatedRuleLeader) {
  load();
  scene().createObject("Old").addComponent<ManageAiRule>();
  auto& rule = scene().createObject("Rule").addComponent<ManageAiRule>();
  EXPECT_EQ(ManageAiRule::instance, &rule);
  rule.bound = {20, 0, 20};
  auto& a = scene().createObject("A").addComponent<AiAgent>();
  auto& b = scene().createObject("B").addComponent<AiAgent>();
  rule.Flocks = {&a.gameObject(), &b.gameObject()};
  frames(30);
  EXPECT_EQ(a.leader, &rule);
  EXPECT_EQ(rule.FlockCount, 2);
  EXPECT_NE(a.transform().position(), Vec3{});
}

// The first frame covers start-up, so only the second is measured: 20 m/s for 1/60 s is about
// 0.333 m, whatever the random direction.
TEST_F(CrowdTest, TargetMoveWandersEachFrame) {
  load();
  auto& obj = scene().createObject("Wanderer");
  obj.transform().setPosition({0, 20, 0});
  auto& t = obj.addComponent<TargetMove>();
  t.Bound = {30, 5, 30};
  frames(1);
  const Vec3 first = obj.transform().position();
  frames(1);  // one frame: Speed x frame time
  EXPECT_NEAR((obj.transform().position() - first).length(), 20.0f / 60.0f, 1e-3f);
}

}  // namespace
}  // namespace test
