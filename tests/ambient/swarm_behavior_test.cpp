#include "ambient/swarm_behavior.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "ambient/drone_behavior.hpp"
#include "engine/core/math_util.hpp"
#include "tests/ambient/ambient_scene.hpp"

namespace test {
namespace {

using engine::Vec3;

class SwarmTest : public engine::test::SceneTest {
 protected:
  // A swarm at `centre` whose drones are placed by hand (no spawning).
  SwarmBehavior& handSwarm(Vec3 centre) {
    auto& obj = scene().createObject("Swarm");
    obj.transform().setPosition(centre);
    auto& swarm = obj.addComponent<SwarmBehavior>();
    swarm.drones = std::make_shared<SwarmBehavior::DroneList>();
    return swarm;
  }
  DroneBehavior& addDrone(SwarmBehavior& swarm, Vec3 at, Vec3 velocity = {}) {
    auto& obj = scene().createObject("Drone");
    obj.transform().setPosition(at);
    addFlyingBody(obj).setVelocity(velocity);
    auto& d = obj.addComponent<DroneBehavior>();
    d.drones = swarm.drones;
    d.swarm = &swarm;
    swarm.drones->push_back(&obj);
    return d;
  }
};

TEST_F(SwarmTest, SpawnsAroundItselfOrLogsWithoutATemplate) {
  load();
  auto& tmpl = scene().createTemplate("DroneTemplate");
  addFlyingBody(tmpl);
  tmpl.addComponent<DroneBehavior>();
  auto& obj = scene().createObject("Swarm");
  obj.transform().setPosition({100, 40, -50});
  auto& swarm = obj.addComponent<SwarmBehavior>();
  swarm.droneCount = 30;
  swarm.spawnRadius = 20;
  swarm.droneTemplate = &tmpl;
  auto& empty = scene().createObject("EmptySwarm").addComponent<SwarmBehavior>();
  engine.log().drain();
  frames(1);
  ASSERT_TRUE(swarm.drones);
  ASSERT_EQ(swarm.drones->size(), 30u);
  for (engine::GameObject* d : *swarm.drones) {
    const Vec3 p = d->transform().position();
    EXPECT_NEAR(p.y, 40, 0.01f);
    EXPECT_LE(std::hypot(p.x - 100, p.z + 50), 20.01f);
    EXPECT_EQ(d->transform().parent(), &obj.transform());
    EXPECT_EQ(d->getComponent<DroneBehavior>()->drones, swarm.drones);
  }
  EXPECT_FALSE(empty.drones);
  EXPECT_EQ(engine.log().drain().size(), 1u);
}

TEST_F(SwarmTest, LoneDroneKeepsItsHorizontalVelocity) {
  load();
  auto& swarm = handSwarm({0, 50, 0});
  auto& lone = addDrone(swarm, {0, 50, 0}, {3, 2, -4});
  addDrone(swarm, {60, 50, 0});  // beyond the neighbour radius
  lone.Flock();
  EXPECT_EQ(lone._separation, Vec3{});
  EXPECT_EQ(lone._alignment, Vec3{});
  EXPECT_EQ(lone._cohesion, Vec3{});
  EXPECT_EQ(lone._bounds, Vec3{});
  EXPECT_EQ(lone.gameObject().getComponent<engine::RigidBody>()->velocity(), (Vec3{3, 0, -4}));
}

TEST_F(SwarmTest, TermsOfTwoCloseDrones) {
  load();
  auto& swarm = handSwarm({0, 50, 0});
  auto& a = addDrone(swarm, {0, 50, 0});
  addDrone(swarm, {4, 50, 0}, {0, 0, 10});
  a.CalculateVelocities();
  // Separation: away from the other, 1 / distance long, with no limit.
  EXPECT_NEAR(a._separation.x, -0.25f, 1e-6f);
  EXPECT_NEAR(a._separation.length(), 0.25f, 1e-6f);
  // Alignment: the neighbours' average velocity, at most maxSteer.
  EXPECT_NEAR(a._alignment.z, 0.05f, 1e-6f);
  // Cohesion: towards the neighbours' centre at maxSpeed, a correction of at most maxSteer.
  EXPECT_NEAR(a._cohesion.x, 0.05f, 1e-6f);
  EXPECT_EQ(a._bounds, Vec3{});  // the neighbour is inside the box
  // Steering turned the drone to face the centre of its neighbours.
  EXPECT_NEAR(a.transform().forward().x, 1, 1e-5f);
}

TEST_F(SwarmTest, BoundsPullWhenANeighbourStraysOutsideTheBox) {
  load();
  auto& swarm = handSwarm({0, 50, 0});
  swarm.swarmBounds = {100, 100};
  auto& inside = addDrone(swarm, {40, 50, 0});
  addDrone(swarm, {80, 50, 0});  // outside the box (|x| > 50), 40 from `inside`
  inside.CalculateVelocities();
  EXPECT_NEAR(inside._bounds.x, -0.05f, 1e-6f);
  EXPECT_NEAR(inside._cohesion.x, 0.05f, 1e-6f);
  // Bounds steer after cohesion: the drone ends up facing the swarm centre.
  EXPECT_NEAR(inside.transform().forward().x, -1, 1e-5f);
}

TEST_F(SwarmTest, VelocityStaysHorizontalAndUnderTheTopSpeed) {
  load();
  auto& swarm = handSwarm({0, 50, 0});
  std::vector<DroneBehavior*> all;
  for (int i = 0; i < 12; ++i)
    all.push_back(&addDrone(swarm, {static_cast<float>(i % 4) * 3, 50 + static_cast<float>(i), static_cast<float>(i / 4) * 3},
                            {static_cast<float>(i) - 6, 5, 0}));
  frames(3);  // the first physics steps have run
  for (int step = 0; step < 200; ++step) {
    frames(1);
    for (DroneBehavior* d : all) {
      const Vec3 v = d->gameObject().getComponent<engine::RigidBody>()->velocity();
      ASSERT_LE(v.length(), 20 + 1e-3f);
      ASSERT_NEAR(v.y, 0, 0.25f);  // only the physics step's gravity/lift rounding
    }
  }
}

TEST_F(SwarmTest, SteeringTermsWithoutSeparationChangeVelocityByAtMostOnePointFive) {
  load();
  auto& swarm = handSwarm({0, 50, 0});
  swarm.swarmBounds = {10, 10};
  auto& d = addDrone(swarm, {0, 50, 0}, {5, 0, 5});
  addDrone(swarm, {30, 50, 30}, {-20, 0, 0});  // outside the box, within 50, farther than 6
  d.Flock();
  const Vec3 after = d.gameObject().getComponent<engine::RigidBody>()->velocity();
  EXPECT_LE((after - Vec3{5, 0, 5}).length(), 1.5f + 1e-5f);
  EXPECT_GT((after - Vec3{5, 0, 5}).length(), 0.1f);
}

// A drone of another kind: the swarm plans no part of its turns, it steers every one by itself.
class SelfSteeredDrone : public DroneBehavior {
  ENGINE_COMPONENT(SelfSteeredDrone)
};

struct SwarmRun {
  bool grid = false;
  int drones = 100;
  engine::Quat rotation;          // of the swarm
  engine::Vec2 bounds{300, 300};  // the swarm box
  bool selfSteered = false;
};

// Every drone's velocity, position and rotation (x, y, z, then w).
void appendDrones(const SwarmBehavior& swarm, std::vector<Vec3>& out) {
  for (engine::GameObject* d : *swarm.drones) {
    out.push_back(d->getComponent<engine::RigidBody>()->velocity());
    out.push_back(d->transform().position());
    const engine::Quat q = d->transform().rotation();
    out.push_back({q.x, q.y, q.z});
    out.push_back({q.w, 0, 0});
  }
}

// A swarm run for `steps` steps: appendDrones of its drones.
std::vector<Vec3> runSwarm(const SwarmRun& run, int steps) {
  engine::Engine eng;
  eng.prefs().openInMemory();
  eng.random().seed(42);
  eng.scenes().registerScene(0, "Swarm", [&](engine::Scene& s) {
    auto& tmpl = s.createTemplate("Drone");
    addFlyingBody(tmpl);
    if (run.selfSteered)
      tmpl.addComponent<SelfSteeredDrone>();
    else
      tmpl.addComponent<DroneBehavior>();
    auto& swarm = s.createObject("Swarm").addComponent<SwarmBehavior>();
    swarm.transform().setPose({0, 30, 0}, run.rotation);
    swarm.droneCount = run.drones;
    swarm.spawnRadius = 150;
    swarm.swarmBounds = run.bounds;
    swarm.droneTemplate = &tmpl;
    swarm.useNeighbourGrid = run.grid;
  });
  eng.scenes().loadScene(0);
  for (int i = 0; i < steps; ++i) eng.frame(0.02);
  std::vector<Vec3> out;
  appendDrones(*eng.activeScene()->findComponent<SwarmBehavior>(), out);
  return out;
}

// Swarms placed by hand under turned swarm objects: drones at many heights, so that they face up
// and down steeply, one of them on its swarm's very centre; and a swarm of a pair stacked straight
// above each other (the lower one faces straight up, which no plan follows).
std::vector<Vec3> runStackedSwarms(bool selfSteered, int steps) {
  engine::Engine eng;
  eng.prefs().openInMemory();
  eng.scenes().registerScene(0, "Swarm", [&](engine::Scene& s) {
    const auto addSwarm = [&](Vec3 centre, engine::Vec2 bounds, const std::vector<Vec3>& at) {
      auto& swarm = s.createObject("Swarm").addComponent<SwarmBehavior>();
      swarm.transform().setPose(centre, engine::Quat::euler(0, 70, 0));
      swarm.swarmBounds = bounds;
      swarm.drones = std::make_shared<SwarmBehavior::DroneList>();
      for (const Vec3 p : at) {
        auto& obj = s.createObject("Drone");
        obj.transform().setPosition(p);
        addFlyingBody(obj).setVelocity({std::fmod(p.x, 3.0f), 0, 1});
        DroneBehavior& d = selfSteered ? obj.addComponent<SelfSteeredDrone>() : obj.addComponent<DroneBehavior>();
        d.drones = swarm.drones;
        d.swarm = &swarm;
        obj.transform().setParent(&swarm.transform(), true);
        swarm.drones->push_back(&obj);
      }
    };
    std::vector<Vec3> many = {{0, 30, 0}};
    for (int i = 0; i < 13; ++i) {
      const float f = static_cast<float>(i);
      many.push_back({std::sin(f) * 25, 30 + std::cos(f * 1.7f) * 30, std::cos(f * 0.6f) * 25});
    }
    addSwarm({0, 30, 0}, {40, 40}, many);
    addSwarm({500, 20, 0}, {1000, 1000}, {{500, 0, 0}, {500, 40, 0}});
  });
  eng.scenes().loadScene(0);
  for (int i = 0; i < steps; ++i) eng.frame(0.02);
  std::vector<Vec3> out;
  for (SwarmBehavior* swarm : eng.activeScene()->findComponents<SwarmBehavior>()) appendDrones(*swarm, out);
  return out;
}

void expectSameRuns(const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(a[i], b[i]);
  }
}

// Each drone's neighbours add into the same lanes whether found by the grid, by a scan of the
// whole swarm (300 drones) or from the pairs measured once a step (100): the runs agree to the bit.
TEST(SwarmGridTest, NeighbourGridGivesTheStraightforwardLoopsResults) {
  for (const int drones : {300, 100}) {
    SCOPED_TRACE(drones);
    expectSameRuns(runSwarm({true, drones, {}, {300, 300}}, 60), runSwarm({false, drones, {}, {300, 300}}, 60));
  }
}

// Where the pairs are measured the swarm plans every drone's cohesion, bounds and facing four
// drones abreast: the drones end where, as fast and turned as, drones steering every turn by
// themselves, under a turned swarm too and with many strays outside a small box.
TEST(SwarmGridTest, PlannedTurnsGiveTheBitsOfDronesSteeringThemselves) {
  const engine::Quat turned = engine::Quat::euler(10, 35, -5);
  const std::vector<SwarmRun> runs = {{false, 100, {}, {300, 300}}, {false, 100, turned, {300, 300}},
                                      {false, 37, {}, {60, 90}}};
  for (const SwarmRun& run : runs) {
    SCOPED_TRACE(run.drones);
    SwarmRun self = run;
    self.selfSteered = true;
    expectSameRuns(runSwarm(run, 60), runSwarm(self, 60));
  }
  expectSameRuns(runStackedSwarms(false, 30), runStackedSwarms(true, 30));
}

}  // namespace
}  // namespace test
