#include "ambient/flock.hpp"

#include <gtest/gtest.h>

#include "ambient/flock_controller.hpp"
#include "engine/core/math_util.hpp"
#include "tests/ambient/ambient_scene.hpp"

namespace test {
namespace {

using engine::Vec3;

class FlockTest : public engine::test::SceneTest {
 protected:
  // A controller with no spawning and members placed by hand; every weight zero unless set.
  FlockController& handController() {
    auto& c = scene().createObject("Birds").addComponent<FlockController>();
    c.centerWeight = c.velocityWeight = c.separationWeight = c.followWeight = c.randomizeWeight = 0;
    return c;
  }
  Flock& addMember(FlockController& c, Vec3 at, Vec3 velocity = {}) {
    auto& obj = scene().createObject("Bird");
    obj.transform().setPosition(at);
    addFlyingBody(obj).setVelocity(velocity);
    auto& m = obj.addComponent<Flock>();
    m.Controller = &c;
    c.FlockList.push_back(&m);
    return m;
  }
};

TEST_F(FlockTest, SpawnsAroundTheControllerAndAveragesOverTheConfiguredSize) {
  load();
  auto& tmpl = scene().createTemplate("Bird");
  addFlyingBody(tmpl);
  tmpl.addComponent<Flock>();
  auto& obj = scene().createObject("Birds");
  obj.transform().setPosition({10, 30, 10});
  auto& c = obj.addComponent<FlockController>();
  c.memberTemplate = &tmpl;
  c.flockSize = 8;
  frames(1);
  ASSERT_EQ(c.FlockList.size(), 8u);
  Vec3 sum;
  for (Flock* m : c.FlockList) {
    EXPECT_EQ(m->Controller, &c);
    EXPECT_EQ(m->transform().parent(), &obj.transform());
    EXPECT_NEAR(m->RandomFreq, 0.1f, 1e-6f);
    sum += m->transform().position();
  }
  c.flockSize = 16;  // the divisor is the configured size, not the list length
  c.fixedUpdate();
  EXPECT_TRUE(engine::approxEqual(c.FlockCenter, sum / 16.0f));
}

TEST_F(FlockTest, SeparationFallsOffWithDistance) {
  load();
  auto& c = handController();
  c.separationWeight = 1;
  auto& a = addMember(c, {0, 10, 0});
  addMember(c, {2, 10, 0});
  addMember(c, {0, 10, 0});  // on the same spot: no direction to part in
  const Vec3 s = a.Steer();
  EXPECT_NEAR(s.x, -0.5f, 1e-6f);
  EXPECT_NEAR(s.length(), 0.5f, 1e-6f);
}

// The controller's sums, each pair measured once, give every member the very bits of a plain
// loop over the others in list order, whatever the flock's size and with a member listed twice.
TEST_F(FlockTest, SummedSeparationsMatchAPlainLoopInListOrder) {
  for (const bool repeat : {false, true}) {
    SCOPED_TRACE(repeat);
    load();
    auto& c = handController();
    for (int i = 0; i < 11; ++i)
      addMember(c, {static_cast<float>(i % 4) * 1.7f - 2.1f, 10 + static_cast<float>(i) * 0.37f, static_cast<float>(i / 3) * -2.3f});
    addMember(c, c.FlockList[4]->transform().position());  // on another's very spot
    if (repeat) c.FlockList.push_back(c.FlockList[2]);
    for (Flock* m : c.FlockList) {
      const Vec3 p = m->transform().position();
      Vec3 expected;
      for (Flock* other : c.FlockList) {
        if (other == m) continue;
        const Vec3 rel = p - other->transform().position();
        const float d2 = rel.lengthSquared();
        if (d2 > 0) expected += rel / d2;
      }
      const Vec3* summed = c.separationOf(*m);
      ASSERT_NE(summed, nullptr);
      EXPECT_EQ(*summed, expected);
    }
  }
}

// The averages read each member once a step and its turn steers by what they read: the same bits
// as its own reads, and nothing before the averages have read it.
TEST_F(FlockTest, MembersSteerByWhatTheAveragesReadThisStep) {
  load();
  auto& c = handController();
  c.centerWeight = 2;
  c.velocityWeight = 10;
  c.separationWeight = 5;
  auto& a = addMember(c, {0.3f, 10, -0.7f}, {1.5f, 0, 2.25f});
  addMember(c, {-1.1f, 10.4f, 0.2f}, {0, 0, -3});
  EXPECT_EQ(c.filedOf(a), nullptr);
  c.fixedUpdate();
  const FlockController::Filed* filed = c.filedOf(a);
  ASSERT_NE(filed, nullptr);
  EXPECT_EQ(filed->position, a.transform().position());
  EXPECT_EQ(filed->velocity, a.Rigid->velocity());
  const Vec3 byFiling = a.Steer();
  a.listIndex = -1;  // not found in the list: the member reads for itself
  EXPECT_EQ(c.filedOf(a), nullptr);
  EXPECT_EQ(a.Steer(), byFiling);
}

TEST_F(FlockTest, SteerSumsTheWeightedTerms) {
  load();
  auto& target = scene().createObject("Target");
  target.transform().setPosition({0, 10, 20});
  auto& c = handController();
  c.centerWeight = 2;
  c.velocityWeight = 10;
  c.followWeight = 5;
  c.target = &target.transform();
  c.FlockCenter = {1, 10, 0};
  c.FlockVelocity = {0, 0, 3};
  auto& m = addMember(c, {0, 10, 0}, {0, 0, 1});
  const Vec3 s = m.Steer();
  // 2 * (1, 0, 0) + 10 * (0, 0, 2) + 5 * (0, 0, 20)
  EXPECT_TRUE(engine::approxEqual(s, Vec3{2, 0, 120})) << s.x << " " << s.z;
}

TEST_F(FlockTest, MemberStepReplacesAndClampsTheVelocity) {
  load();
  struct Case {
    const char* name;
    Vec3 center;     // FlockCenter; the member stands at the origin
    Vec3 start;      // its velocity before the step
    float expected;  // speed after the step
  };
  const Case cases[] = {
      {"steer too slow: raised to min", {100, 0, 0}, {}, 5},             // 2 * 100 * 0.02 = 4 -> 5
      {"steer too fast: cut to max", {2000, 0, 0}, {}, 50},              // 80 -> 50
      {"steer in range: replaces", {500, 0, 0}, {0, 0, 40}, 20},         // 20 along x
      {"no steer: keeps the old, clamped", {}, {0, 0, 60}, 50},          // keeps z 60 -> 50
      {"no steer and at rest: stays at rest", {}, {}, 0},                // normalising zero gives zero
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto& c = handController();
    c.centerWeight = 2;
    c.FlockCenter = k.center;
    auto& m = addMember(c, {}, k.start);
    m.fixedUpdate();
    EXPECT_NEAR(m.Rigid->velocity().length(), k.expected, 1e-4f);
  }
}

TEST_F(FlockTest, MemberWithoutControllerDoesNothing) {
  load();
  auto& obj = scene().createObject("Stray");
  addFlyingBody(obj).setVelocity({0, 0, 1});
  auto& m = obj.addComponent<Flock>();
  m.fixedUpdate();
  EXPECT_EQ(m.Rigid->velocity(), (Vec3{0, 0, 1}));
  EXPECT_EQ(m.randomLoop, 0);
}

TEST_F(FlockTest, JitterRenewsAfterItsPeriod) {
  load();
  auto& c = handController();
  auto& m = addMember(c, {});
  for (int i = 0; i < 5; ++i) m.Steer();  // 0.1 s: not yet past the period
  EXPECT_EQ(m.randomize, Vec3{});
  m.Steer();
  EXPECT_NEAR(m.randomize.length(), 1, 1e-5f);
  EXPECT_EQ(m.randomLoop, 0);
}

}  // namespace
}  // namespace test
