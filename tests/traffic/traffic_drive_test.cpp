// The traffic in a small town: five cars drive for two minutes of game time around a parked bus.
#include <filesystem>
#include <map>

#include <gtest/gtest.h>

#include "engine/navigation/navigation_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/vehicles/vehicle_controller.hpp"
#include "scenes/play_traffic.hpp"
#include "shell/pref_keys.hpp"
#include "tests/engine/scene/test_scene.hpp"
#include "tests/traffic/traffic_town.hpp"
#include "traffic/ai_car_driver.hpp"
#include "traffic/ai_manager.hpp"
#include "traffic/node_point.hpp"

namespace test {
namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Vec3;

class TrafficDriveTest : public engine::test::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    navFile = (fs::temp_directory_path() / ("busrun-traffic-" + std::string(::testing::UnitTest::GetInstance()
                                                                                  ->current_test_info()->name()) + ".bin"))
                  .string();
    fs::remove(navFile);
  }
  void TearDown() override { fs::remove(navFile); }
  void start(int level) {
    engine.prefs().setInt(prefkey::kLevelNumber, level);
    build = [this](engine::Scene& s) {
      buildTrafficTown(s);
      scenes::buildPlayTraffic(s, trafficTownLayout(navFile));
    };
    load();
    frames(1);
  }
  std::vector<GameObject*> cars() {
    std::vector<GameObject*> out;
    for (int i = 0;; ++i) {
      GameObject* c = engine.activeScene()->findAny("TrafficCar" + std::to_string(i));
      if (!c) return out;
      out.push_back(c);
    }
  }
  std::string navFile;
};

// Two minutes in the town: every car stays on the road and keeps driving, and no jam holds a car
// (within 1.5 m of one spot) for longer than 30 s. The stuck rule backs a car out after 4 s, but
// a car pressed into a corner may need a few rounds of it, and a car waiting in the node ahead
// for the spawn node to come free waits for the car standing there.
void driveTwoMinutes(engine::Engine& engine, const std::vector<GameObject*>& cars, bool checkStill = true) {
  constexpr int kTicks = 120 * 50;
  constexpr float kLongestStill = 30;
  struct Still {
    Vec3 at;
    int since = 0;
  };
  std::vector<Still> still(cars.size());
  std::vector<float> longest(cars.size(), 0);
  std::vector<float> travelled(cars.size(), 0);
  std::vector<Vec3> where(cars.size());  // where each car stood still longest
  std::vector<Vec3> last(cars.size());
  for (std::size_t i = 0; i < cars.size(); ++i) last[i] = still[i].at = cars[i]->transform().position();
  for (int tick = 1; tick <= kTicks; ++tick) {
    engine.frame(0.02);
    for (std::size_t i = 0; i < cars.size(); ++i) {
      const Vec3 p = cars[i]->transform().position();
      ASSERT_TRUE(onTownRoad(p, 0.5f)) << cars[i]->name() << " left the road at " << engine::toText(p) << " after "
                                       << tick / 50 << " s";
      ASSERT_GT(p.y, -0.5f) << cars[i]->name();
      ASSERT_LT(p.y, 3.0f) << cars[i]->name();
      const float step = (p - last[i]).length();
      if (step < 3) travelled[i] += step;  // a jump is a recycling, not driving
      last[i] = p;
      if ((p - still[i].at).length() > 1.5f) still[i] = {p, tick};
      const float held = static_cast<float>(tick - still[i].since) / 50;
      if (held > longest[i]) {
        longest[i] = held;
        where[i] = p;
      }
    }
  }
  for (std::size_t i = 0; i < cars.size() && checkStill; ++i) {
    EXPECT_LE(longest[i], kLongestStill) << cars[i]->name() << " stood still too long at " << engine::toText(where[i]);
    EXPECT_GT(travelled[i], 100) << cars[i]->name() << " hardly drove";
  }
}

TEST_F(TrafficDriveTest, FiveCarsDriveTwoMinutesOnTheRoadsAroundAParkedBus) {
  start(0);
  AiManager* ai = AiManager::instance;
  ASSERT_NE(ai, nullptr);
  EXPECT_TRUE(ai->dataErrors().empty());
  ASSERT_TRUE(engine.activeScene()->extension<engine::NavigationWorld>().hasNavMesh());
  const std::vector<GameObject*> pool = cars();
  ASSERT_EQ(pool.size(), 5u);
  for (GameObject* c : pool) {
    EXPECT_TRUE(c->activeSelf()) << c->name();
    EXPECT_TRUE(c->compareTag("Car"));
    EXPECT_TRUE(c->getComponent<engine::VehicleController>()->AIController);
    EXPECT_TRUE(c->getComponent<engine::VehicleController>()->autoReverse);
    EXPECT_FALSE(c->getComponent<engine::VehicleController>()->canEngineStall);
  }
  driveTwoMinutes(engine, pool);
  int passed = 0;
  for (AiCarDriver* d : ai->AiDrivers) passed += d->totalWaypointPassed;
  EXPECT_GT(passed, 0);
  EXPECT_GT(ai->playerDist, 0);
}

// The town's spawn points face the way of direction 1: on a level with direction 2 the cars start
// facing against the traffic and find their way round by rays and the stuck rule, on the road.
TEST_F(TrafficDriveTest, TrafficKeepsToTheRoadOnALevelWithDirectionTwo) {
  start(1);
  const std::vector<GameObject*> pool = cars();
  ASSERT_EQ(pool.size(), 5u);
  for (NodePoint* n : AiManager::instance->NodePostion)  // the nodes face the level's traffic
    EXPECT_NEAR(n->transform().forward().dot(engine::normalize(n->prevPoint->transform().position() -
                                                                           n->transform().position())), 1, 1e-3);
  driveTwoMinutes(engine, pool, false);
}

TEST_F(TrafficDriveTest, TheBakedMeshIsKeptAndReused) {
  start(0);
  ASSERT_TRUE(fs::exists(navFile));
  const auto written = fs::last_write_time(navFile);
  start(0);  // the scene again: the mesh is read, not baked and written again
  EXPECT_EQ(fs::last_write_time(navFile), written);
  EXPECT_TRUE(engine.activeScene()->extension<engine::NavigationWorld>().hasNavMesh());
}

TEST_F(TrafficDriveTest, ALevelWithoutADirectionStartsNoTraffic) {
  start(3);  // the town's data covers levels 0 to 2
  EXPECT_TRUE(cars().empty());
  EXPECT_TRUE(engine.log().contains("Traffic not started: PathDirection has no entry for level 3"));
}

}  // namespace
}  // namespace test
