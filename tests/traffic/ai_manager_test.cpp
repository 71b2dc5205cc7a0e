// The traffic manager: spawn points near the player, the node sequence, recycling, the scene data
// check and the pool's templates.
#include <functional>

#include <gtest/gtest.h>

#include "engine/navigation/nav_mesh_agent.hpp"
#include "engine/vehicles/vehicle_controller.hpp"
#include "engine/vehicles/waypoint_container.hpp"
#include "shell/pref_keys.hpp"
#include "tests/engine/scene/test_scene.hpp"
#include "traffic/ai_car_driver.hpp"
#include "traffic/ai_manager.hpp"
#include "traffic/node_point.hpp"
#include "traffic/traffic_data_check.hpp"

namespace test {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vec3;

// Each test drives the manager's methods by hand in a nearly empty scene. The player is left at
// the origin, so an object placed at {d, 0, 0} is d metres away and its x can be read as its
// distance.
class AiManagerTest : public engine::test::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    load();
    GameObject& p = scene().createObject("Player");
    manager = &scene().createObject("AiManager").addComponent<AiManager>();
    manager->PlayerPos = &p.transform();
  }
  Transform* point(Vec3 at) {
    GameObject& o = scene().createObject("P" + std::to_string(++made));
    o.transform().setPosition(at);
    return &o.transform();
  }
  // A ring of `n` nodes 10 m apart along +X, linked both ways (wrapping round).
  std::vector<NodePoint*> ring(int n) {
    std::vector<NodePoint*> out;
    for (int i = 0; i < n; ++i) {
      // The index in the name matters to the data check's tests: its message for a broken link
      // names the object, as in "node 4 (Node4)".
      GameObject& o = scene().createObject("Node" + std::to_string(i));
      o.transform().setPosition({10.0f * static_cast<float>(i), 0, 0});
      out.push_back(&o.addComponent<NodePoint>());
    }
    for (int i = 0; i < n; ++i) {
      out[static_cast<std::size_t>(i)]->nextPoint = out[static_cast<std::size_t>((i + 1) % n)];
      // Adding n before the modulo keeps the index from going below zero: in a ring of 6, node 0
      // gets (0 + 6 - 1) % 6 = 5 as its previous node.
      out[static_cast<std::size_t>(i)]->prevPoint = out[static_cast<std::size_t>((i + n - 1) % n)];
    }
    return out;
  }
  // A car template: a controller and an AI driver on a named template object.
  GameObject& carTemplate(const std::string& name) {
    GameObject& t = scene().createTemplate(name);
    // A pool template needs both components. MissionInit refuses to start when a template such as
    // the bare "Rock" further down has neither.
    t.addComponent<engine::VehicleController>();
    t.addComponent<AiCarDriver>();
    return t;
  }
  // A pool of `n` plain car objects at the given distances from the player, front first.
  std::vector<GameObject*> pool(const std::vector<float>& distances) {
    std::vector<GameObject*> out;
    for (float d : distances) {
      GameObject& car = scene().createObject("Car" + std::to_string(out.size()));
      car.transform().setPosition({d, 0, 0});
      out.push_back(&car);
    }
    // The manager gets its own copy of the list. It rotates and shrinks that copy while the
    // returned one keeps the creation order, so cars[i] means the same car throughout a test.
    manager->objectPooled = out;
    return out;
  }
  AiManager* manager = nullptr;
  int made = 0;
};

// The candidates are scanned once in list order, and one is appended only if it is strictly nearer
// than all before it in that scan. The result therefore runs from far to near with the nearest
// last, and entries beyond limit + 1 drop off the front. With limit 2, the distances 60, 50, 40,
// 30, 20 all qualify and 40, 30, 20 remain.
TEST_F(AiManagerTest, ClosestPointsKeepEachNewNearestUpToTheLimitPlusOne) {
  struct Case {
    const char* what;
    int limit;
    std::vector<float> distances;  // candidates in list order, along +X from the player
    std::vector<float> kept;       // closePoint afterwards
  };
  const Case cases[] = {
      {"each nearer than all before", 5, {90, 40, 70, 30, 10}, {90, 40, 30, 10}},
      {"nearest first", 5, {10, 40, 70}, {10}},
      {"falling distances keep the last limit + 1", 2, {60, 50, 40, 30, 20}, {40, 30, 20}},
      {"a tie is not nearer", 5, {30, 30, 20}, {30, 20}},
      {"no candidates", 5, {}, {}},
  };
  for (const Case& c : cases) {
    // GetClosestPoints appends, so without this the points of the previous case would still be in
    // the list.
    manager->closePoint.clear();
    manager->PartPoolLimit = c.limit;
    std::vector<Transform*> candidates;
    for (float d : c.distances) candidates.push_back(point({d, 0, 0}));
    manager->GetClosestPoints(candidates);
    std::vector<float> got;
    for (Transform* t : manager->closePoint) got.push_back(t->position().x);
    EXPECT_EQ(got, c.kept) << c.what;
  }
}

// The running minimum starts afresh with each call: the point at 50 m is accepted again although
// the list already holds one at 5 m. Four entries stay under the cap of 5 + 1, so nothing is
// trimmed.
TEST_F(AiManagerTest, ClosestPointsAppendToWhatTheListHolds) {
  manager->PartPoolLimit = 5;
  Transform* far = point({50, 0, 0});
  Transform* near = point({5, 0, 0});
  manager->GetClosestPoints({far, near});
  manager->GetClosestPoints({far, near});
  ASSERT_EQ(manager->closePoint.size(), 4u);
  EXPECT_EQ(manager->closePoint[2], far);
  EXPECT_EQ(manager->closePoint[3], near);
}

// Direction 1 follows nextPoint twice, from node 2 over 3 to 4, and direction 2 follows prevPoint
// twice, over 1 to 0. Another value leaves the path's nextPoint alone, but its prevPoint is still
// set to the nearest node.
TEST_F(AiManagerTest, NodeSequenceTakesTheNearestNodeAndTheNodeTwoAheadInTheLevelsDirection) {
  std::vector<NodePoint*> nodes = ring(6);
  manager->NodePostion = nodes;
  manager->NodePath = &scene().createObject("NodePath").addComponent<NodePoint>();
  manager->PlayerPos->setPosition({21, 0, 3});  // nearest: node 2
  struct Case {
    int direction;
    int ahead;  // index of NodePath.nextPoint afterwards, -1 for unchanged (null)
  };
  for (const Case& c : {Case{1, 4}, Case{2, 0}, Case{3, -1}}) {
    // Cleared for each case, because the node found for direction 2 would otherwise still be there
    // when direction 3 expects null.
    manager->NodePath->nextPoint = nullptr;
    // SetNodeSequence reads the direction from the nodes, not from the manager's per-level list,
    // which MissionInit copies onto them.
    for (NodePoint* n : nodes) n->PathDirection = c.direction;
    manager->SetNodeSequence();
    EXPECT_EQ(manager->PlayerClosePoint, nodes[2]);
    EXPECT_EQ(manager->NodePath->prevPoint, nodes[2]) << "direction " << c.direction;
    EXPECT_EQ(manager->NodePath->nextPoint, c.ahead < 0 ? nullptr : nodes[static_cast<std::size_t>(c.ahead)])
        << "direction " << c.direction;
  }
}

// The player is 5 m from both nodes and only a strictly smaller distance replaces the current
// best, so the list order decides. Swapping the two nodes swaps the answer.
TEST_F(AiManagerTest, CloseOnePointPrefersTheFirstOfEqualDistancesAndIsNoneForNoNodes) {
  std::vector<NodePoint*> nodes = ring(3);
  manager->PlayerPos->setPosition({5, 0, 0});  // as near node 0 as node 1
  EXPECT_EQ(manager->GetCloseOnePoint(nodes), nodes[0]);
  EXPECT_EQ(manager->GetCloseOnePoint({nodes[1], nodes[0]}), nodes[1]);
  EXPECT_EQ(manager->GetCloseOnePoint({}), nullptr);
}

TEST_F(AiManagerTest, UpdateNodePointMovesThePathToThatNode) {
  std::vector<NodePoint*> nodes = ring(5);
  manager->NodePath = &scene().createObject("NodePath").addComponent<NodePoint>();
  // Direction 2 from node 1 goes over node 0 and wraps round to node 4 in this ring of five.
  nodes[1]->PathDirection = 2;
  manager->UpdateNodePoint(nodes[1]->gameObject());
  EXPECT_EQ(manager->NodePath->prevPoint, nodes[1]);
  EXPECT_EQ(manager->NodePath->nextPoint, nodes[4]);
  GameObject& plain = scene().createObject("NoNode");
  manager->UpdateNodePoint(plain);  // nothing happens
  EXPECT_EQ(manager->NodePath->prevPoint, nodes[1]);
}

// Each examineFront call takes the front car, stores its distance in playerDist, moves it to the
// spawn node if it is at most nearDistanceRepos away, and puts it at the back. Three calls on
// three cars bring the queue back to its first order.
TEST_F(AiManagerTest, RecyclingThrowsBackNearCarsAndRequeuesEveryCarItKeeps) {
  std::vector<NodePoint*> nodes = ring(4);
  manager->NodePath = &scene().createObject("NodePath").addComponent<NodePoint>();
  manager->NodePath->prevPoint = nodes[3];  // the spawn node, at x = 30
  manager->nearDistanceRepos = 5;
  std::vector<GameObject*> cars = pool({6, 5, 2});
  cars[2]->setActive(false);

  manager->examineFront();  // 6 m: too far, back to the end
  EXPECT_FLOAT_EQ(manager->playerDist, 6);
  EXPECT_EQ(cars[0]->transform().position().x, 6);
  manager->examineFront();  // exactly 5 m: recycled
  EXPECT_FLOAT_EQ(cars[1]->transform().position().x, 30);
  // Left standing at the node, this car would block it, and the next near car would have to wait
  // instead of being set down at once.
  cars[1]->transform().setPosition({30, 0, 8});  // it has driven on
  manager->examineFront();  // near and inactive: switched on and recycled
  EXPECT_TRUE(cars[2]->activeSelf());
  EXPECT_FLOAT_EQ(cars[2]->transform().position().x, 30);
  EXPECT_EQ(manager->objectPooled, (std::vector<GameObject*>{cars[0], cars[1], cars[2]}));
}

TEST_F(AiManagerTest, NoCarIsSetDownOnAnotherOrOnThePlayerAtTheSpawnNode) {
  std::vector<NodePoint*> nodes = ring(4);
  manager->NodePath = &scene().createObject("NodePath").addComponent<NodePoint>();
  manager->NodePath->prevPoint = nodes[3];
  // The second car stands half a metre inside the clearance round the node at x = 30, which is
  // enough to refuse the spot.
  std::vector<GameObject*> cars = pool({2, 30 + AiManager::kSpawnClearance - 0.5f});
  manager->ResPosition(*cars[0]);
  EXPECT_FLOAT_EQ(cars[0]->transform().position().x, 2);  // the spot is taken
  // Switched off before the player moves in, so that in the next attempt the player alone is what
  // blocks the node.
  cars[1]->setActive(false);  // a car out of play takes no room
  manager->PlayerPos->setPosition({33, 0, 0});  // nor may a car be set down on the player
  manager->ResPosition(*cars[0]);
  EXPECT_FLOAT_EQ(cars[0]->transform().position().x, 2);
  manager->PlayerPos->setPosition({0, 0, 0});
  // ResPosition is not called again here: the manager retries its waiting cars by itself as frames
  // run.
  frames(2);  // the car sent back waited for the spot and is set down once it is free
  EXPECT_FLOAT_EQ(cars[0]->transform().position().x, 30);
  EXPECT_TRUE(manager->waitingForSpawn().empty());
}

TEST_F(AiManagerTest, ACarSentBackWhileTheSpawnIsTakenWaitsForItInTurn) {
  std::vector<NodePoint*> nodes = ring(4);
  manager->NodePath = &scene().createObject("NodePath").addComponent<NodePoint>();
  manager->NodePath->prevPoint = nodes[3];  // the spawn node, at x = 30
  std::vector<GameObject*> cars = pool({31, 60, 80, 90});
  manager->ResPosition(*cars[1]);
  manager->ResPosition(*cars[2]);
  manager->ResPosition(*cars[1]);  // asked twice, it still waits once
  manager->ResPosition(*cars[3]);
  // An inactive car keeps its place in the list for now, but is dropped without being moved once
  // frames run, even with another car still waiting ahead of it.
  cars[3]->setActive(false);  // taken out of play while it waits
  EXPECT_EQ(manager->waitingForSpawn(), (std::vector<GameObject*>{cars[1], cars[2], cars[3]}));
  frames(2);
  EXPECT_FLOAT_EQ(cars[1]->transform().position().x, 60);  // the car at the spawn still stands there

  cars[0]->transform().setPosition({50, 0, 0});  // it drives off
  // Two frames could serve two cars, but the first one set down occupies the node itself, so only
  // one leaves the queue.
  frames(2);
  EXPECT_FLOAT_EQ(cars[1]->transform().position().x, 30);  // the first to wait goes first
  EXPECT_FLOAT_EQ(cars[2]->transform().position().x, 80);  // the next waits for it to leave
  EXPECT_EQ(manager->waitingForSpawn(), std::vector<GameObject*>{cars[2]});

  manager->MissionComplete = true;  // from now on nothing is moved back
  // This frees the node, so the car at 80 m stays put because of MissionComplete and not because
  // the spot is taken. The waiting list is emptied rather than kept for later.
  cars[1]->transform().setPosition({55, 0, 0});
  frames(2);
  EXPECT_FLOAT_EQ(cars[2]->transform().position().x, 80);
  EXPECT_TRUE(manager->waitingForSpawn().empty());
  EXPECT_FLOAT_EQ(cars[3]->transform().position().x, 90);
}

// With IsThrowActive off, a near car is switched off and not requeued. The first three calls drop
// the car at 3 m, requeue the one at 40 m and drop the one at 1 m; the other three keep meeting
// the 40 m car.
TEST_F(AiManagerTest, WithoutThrowingNearCarsLeaveThePoolForGood) {
  manager->IsThrowActive = false;
  std::vector<GameObject*> cars = pool({3, 40, 1});
  for (int i = 0; i < 6; ++i) manager->examineFront();
  EXPECT_FALSE(cars[0]->activeSelf());
  EXPECT_FALSE(cars[2]->activeSelf());
  EXPECT_TRUE(cars[1]->activeSelf());
  EXPECT_EQ(manager->objectPooled, std::vector<GameObject*>{cars[1]});
  cars[1]->transform().setPosition({0, 0, 0});
  manager->examineFront();
  EXPECT_TRUE(manager->objectPooled.empty());
  manager->examineFront();  // an empty pool: the routine only waits
  EXPECT_FLOAT_EQ(manager->playerDist, 0);
}

TEST_F(AiManagerTest, MissionCompleteReactivatesAndRequeuesButMovesNothing) {
  manager->MissionComplete = true;
  manager->UseNodePoint = false;
  // A valid spawn point is supplied so that the car staying at x = 2 is the work of
  // MissionComplete, not of a missing destination.
  manager->closePoint = {point({80, 0, 0})};
  std::vector<GameObject*> cars = pool({2});
  cars[0]->setActive(false);
  manager->examineFront();
  EXPECT_TRUE(cars[0]->activeSelf());
  EXPECT_FLOAT_EQ(cars[0]->transform().position().x, 2);
  EXPECT_EQ(manager->objectPooled.size(), 1u);
}

// UseNodePoint selects the source: the path's prevPoint when set, else the front of closePoint,
// whose rotation is taken over along with its position. If the chosen source is empty, the car
// stays where it is.
TEST_F(AiManagerTest, ResPositionUsesTheSpawnNodeOrTheFirstSpawnPoint) {
  GameObject& car = scene().createObject("Car");
  manager->UseNodePoint = false;
  manager->ResPosition(car);  // no spawn point: stays
  EXPECT_EQ(car.transform().position(), Vec3{});
  Transform* first = point({7, 0, 1});
  first->setRotation(engine::Quat::angleAxis(90, Vec3::up()));
  manager->closePoint = {first, point({9, 0, 0})};
  manager->ResPosition(car);
  EXPECT_EQ(car.transform().position(), (Vec3{7, 0, 1}));
  EXPECT_NEAR(car.transform().forward().x, 1, 1e-5);
  manager->UseNodePoint = true;
  manager->NodePath = &scene().createObject("NodePath").addComponent<NodePoint>();
  manager->ResPosition(car);  // no spawn node yet: stays
  EXPECT_EQ(car.transform().position(), (Vec3{7, 0, 1}));
  manager->NodePath->prevPoint = ring(2)[1];
  manager->ResPosition(car);
  EXPECT_EQ(car.transform().position(), (Vec3{10, 0, 0}));
}

// The routine waits first and examines afterwards, so playerDist is still 0 after 59 frames. All
// the cars are beyond the 1 m limit, so none is moved and the distances simply follow the queue.
TEST_F(AiManagerTest, RecyclingRoutineExaminesOneCarPerSecondOfGameTime) {
  manager->nearDistanceRepos = 1;
  pool({10, 20, 30});
  manager->startRoutine(manager->TimerCheck(), "TimerCheck");
  frames(59);  // just under a second
  EXPECT_FLOAT_EQ(manager->playerDist, 0);
  frames(2);
  EXPECT_FLOAT_EQ(manager->playerDist, 10);
  frames(60);
  EXPECT_FLOAT_EQ(manager->playerDist, 20);
  manager->IsTimeActive = false;  // the routine ends after its next examination
  // Clearing the flag does not cut short the wait in progress. Two seconds cover that wait and the
  // last examination.
  frames(120);
  EXPECT_FALSE(manager->isRoutineRunning("TimerCheck"));
}

// A manager whose data is sound for levels 0 to 2: a ring of nodes, spawn points, two templates.
class AiManagerStartTest : public AiManagerTest {
 protected:
  void SetUp() override {
    AiManagerTest::SetUp();
    makeSound(*manager);
  }
  void makeSound(AiManager& m) {
    m.NodePostion = ring(6);
    m.NodePath = &scene().createObject("NodePath").addComponent<NodePoint>();
    // Indexed by level: level 1 runs in direction 2, the others in direction 1. There must be an
    // entry for each of the levelCount levels.
    m.PathDirection = {1, 2, 1};
    m.levelCount = 3;
    // The points run from x = 100 down to 40, all beyond the player at x = 31, so each is nearer
    // than the one before and qualifies for closePoint.
    for (int i = 0; i < 7; ++i) m.PartPostion.push_back(point({100.0f - 10.0f * static_cast<float>(i), 0, 5}));
    // Two templates are needed to have a choice that leaves out the last one, as the pool does
    // when it has more than one.
    m.PoolObjPrefeb = {&carTemplate("Hatch"), &carTemplate("Spare")};
    m.waypointsContainer = &scene().createObject("Waypoints").addComponent<engine::WaypointContainer>();
    m.waypointsContainer->waypoints = {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}, {40, 0, 0}, {50, 0, 0}};
    // One metre past node 3, which makes that node the nearest and so the spawn node.
    m.PlayerPos->setPosition({31, 0, 0});
  }
  // A second manager with sound data, beside the first.
  AiManager& freshManager() {
    auto& m = scene().createObject("AiManager2").addComponent<AiManager>();
    m.PlayerPos = manager->PlayerPos;
    makeSound(m);
    return m;
  }
};

// PathDir takes the stored level number, 1, and PathDirection[1] = 2 is copied to the nodes. From
// node 3 the path then goes back over 2 to node 1. closePoint keeps x = 90 down to 40, so cars 0
// to 4 stand at 90 to 50 and the last point stays unused.
TEST_F(AiManagerStartTest, MissionInitBuildsThePoolAndPlacesCarIAtSpawnPointI) {
  engine.prefs().setInt(prefkey::kLevelNumber, 1);
  manager->MissionInit();
  EXPECT_TRUE(manager->dataErrors().empty());
  EXPECT_EQ(manager->PathDir, 1);
  for (NodePoint* n : manager->NodePostion) EXPECT_EQ(n->PathDirection, 2);
  EXPECT_EQ(manager->NodePath->prevPoint, manager->NodePostion[3]);
  EXPECT_EQ(manager->NodePath->nextPoint, manager->NodePostion[1]);
  ASSERT_EQ(manager->objectPooled.size(), 5u);
  ASSERT_EQ(manager->closePoint.size(), 6u);  // all seven fell in distance: the last limit + 1 kept
  for (std::size_t i = 0; i < 5; ++i) {
    GameObject* car = manager->objectPooled[i];
    EXPECT_EQ(car->name(), "TrafficCar" + std::to_string(i));
    EXPECT_EQ(car->transform().position(), manager->closePoint[i]->position());
    EXPECT_EQ(manager->AiDrivers[i]->currentWaypoint, static_cast<int>(i));
    EXPECT_EQ(manager->AiDrivers[i]->waypointsContainer, manager->waypointsContainer);
    EXPECT_EQ(manager->AiControllers[i], car->getComponent<engine::VehicleController>());
    EXPECT_NE(manager->AiDrivers[i]->navigator, nullptr);
    // The cars first steer for the spawn node, the path's prevPoint, and not for the node two
    // links ahead.
    EXPECT_EQ(manager->AiDrivers[i]->navigator->destination(), manager->NodePostion[3]->transform().position());
  }
  EXPECT_TRUE(manager->isRoutineRunning("TimerCheck"));
  manager->Init();  // a full pool is not filled again
  EXPECT_EQ(manager->objectPooled.size(), 5u);
}

TEST_F(AiManagerStartTest, TheLastTemplateIsDrawnOnlyWhenItIsTheOnlyOne) {
  // Tell the kinds apart by a value each template carries.
  manager->PoolObjPrefeb[0]->getComponent<engine::VehicleController>()->engineTorque = 100;
  manager->PoolObjPrefeb[1]->getComponent<engine::VehicleController>()->engineTorque = 200;
  // More draws make it unlikely that the last template would be missed by chance if it could be
  // drawn. Seven is also as many cars as the seven spawn points allow.
  manager->PartPoolLimit = 7;
  manager->MissionInit();
  ASSERT_EQ(manager->objectPooled.size(), 7u);
  for (engine::VehicleController* c : manager->AiControllers) EXPECT_EQ(c->engineTorque, 100);

  AiManager& single = freshManager();
  single.PoolObjPrefeb = {single.PoolObjPrefeb[1]};
  // Every manager gets newly made templates, so the value set above does not carry over to this
  // one.
  single.PoolObjPrefeb[0]->getComponent<engine::VehicleController>()->engineTorque = 200;
  single.MissionInit();
  ASSERT_EQ(single.objectPooled.size(), 5u);
  for (engine::VehicleController* c : single.AiControllers) EXPECT_EQ(c->engineTorque, 200);
}

// The distances from the player at x = 31 rise from 4 m, so only the point at 35 enters closePoint
// and serves car 0. Cars 1 to 4 take the nearest points of PartPostion not yet used, 45 to 75,
// which uses up all five.
TEST_F(AiManagerStartTest, CarsPastTheSpawnListTakeTheNearestFreeCandidates) {
  // Candidates in rising distance: closePoint keeps only the first, the nearest.
  manager->PartPostion.clear();
  for (int i = 0; i < 5; ++i) manager->PartPostion.push_back(point({35.0f + 10.0f * static_cast<float>(i), 0, 0}));
  manager->MissionInit();
  ASSERT_EQ(manager->closePoint.size(), 1u);
  std::vector<float> xs;
  for (GameObject* car : manager->objectPooled) xs.push_back(car->transform().position().x);
  EXPECT_EQ(xs, (std::vector<float>{35, 45, 55, 65, 75}));
}

TEST_F(AiManagerStartTest, UnsoundDataKeepsTheTrafficFromStarting) {
  struct Case {
    const char* what;
    std::function<void(AiManager&)> spoil;
    const char* reason;
  };
  // The check covers all levels, not just the one being played: two entries for three levels fail
  // at level 2. For the broken link, node 5 loses its nextPoint, and node 4 is reported because
  // its second step ends there.
  const Case cases[] = {
      {"no direction for the level", [](AiManager& m) { m.PathDirection = {1, 1}; }, "no entry for level 2"},
      {"a direction that is not 1 or 2", [](AiManager& m) { m.PathDirection = {1, 0, 1}; }, "PathDirection[1] is 0"},
      {"a broken link", [](AiManager& m) { m.NodePostion[4]->nextPoint->nextPoint = nullptr; }, "node 4 (Node4) has no node two links ahead"},
      {"too few spawn points", [](AiManager& m) { m.PartPostion.resize(3); }, "PartPostion holds 3 spawn points for 5 cars"},
      {"a template without a driver", [this](AiManager& m) { m.PoolObjPrefeb.push_back(&scene().createTemplate("Rock")); }, "PoolObjPrefeb[2]"},
      {"no path holder", [](AiManager& m) { m.NodePath = nullptr; }, "NodePath is not set"},
  };
  for (const Case& c : cases) {
    // Each case spoils a manager of its own, with its own ring and templates, so no damage reaches
    // the next case.
    AiManager& m = freshManager();
    c.spoil(m);
    m.MissionInit();
    bool named = false;
    for (const std::string& e : m.dataErrors()) named = named || e.find(c.reason) != std::string::npos;
    EXPECT_TRUE(named) << c.what;
    EXPECT_TRUE(m.objectPooled.empty()) << c.what;
    EXPECT_FALSE(m.isRoutineRunning("TimerCheck")) << c.what;
    EXPECT_TRUE(engine.log().contains("Traffic not started")) << c.what;
  }
  freshManager().MissionInit();  // the same data unspoilt starts
  // The newest manager is the one in AiManager::instance; the earlier ones in this test all have
  // empty pools.
  EXPECT_EQ(AiManager::instance->objectPooled.size(), 5u);
}

// The data is sound here, so it is UseThrowable alone that keeps MissionInit from filling the pool
// and starting the routine.
TEST_F(AiManagerStartTest, WithoutThrowableNothingStarts) {
  manager->UseThrowable = false;
  manager->MissionInit();
  EXPECT_TRUE(manager->objectPooled.empty());
  EXPECT_FALSE(manager->isRoutineRunning("TimerCheck"));
}

}  // namespace
}  // namespace test
