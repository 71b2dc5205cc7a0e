// The town: every level's start, stops and checkpoints on flat road ground tagged "Finish", the
// routes, the hazards' volumes, the stop template, and a closed world that stops a bus.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "engine/core/math_util.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/vehicles/vehicle_controller.hpp"
#include "engine/vehicles/vehicle_rig.hpp"
#include "scenes/town_builder.hpp"
#include "scenes/town_layout.hpp"
#include "tests/engine/scene/test_scene.hpp"

namespace test {
namespace {

using engine::GameObject;
using engine::Vec3;
using scenes::LevelEntry;
using scenes::LevelPose;
using scenes::LevelTable;
using scenes::TownLayout;

constexpr float kTol = 0.05f;  // metres

// Counts the volumes tagged "wheel" inside its trigger, and remembers who entered.
class VolumeWatch : public engine::Component {
  ENGINE_COMPONENT(VolumeWatch)
 public:
  int wheels = 0;
  std::set<std::string> entered;
  void onTriggerEnter(const engine::Contact& c) override {
    entered.insert(c.other->name());
    if (c.other->compareTag("wheel")) ++wheels;
  }
  void onTriggerExit(const engine::Contact& c) override {
    if (c.other->compareTag("wheel")) --wheels;
  }
};

Vec3 heading(float yaw) { return {std::sin(yaw * engine::kDegToRad), 0, std::cos(yaw * engine::kDegToRad)}; }
Vec3 rightOf(float yaw) { return {std::cos(yaw * engine::kDegToRad), 0, -std::sin(yaw * engine::kDegToRad)}; }

class TownTest : public engine::test::SceneTest {
 protected:
  void buildWith(std::function<void(engine::Scene&)> extra = {}) {
    build = [this, extra](engine::Scene& s) {
      town = scenes::buildTown(s, LevelTable::standard());
      if (extra) extra(s);
    };
    load();
    physics = &scene().extension<engine::PhysicsWorld>();
    frames(1);
  }
  // What stands under (x, z): the ground's object and its height.
  bool groundAt(float x, float z, engine::RaycastHit& hit) {
    return physics->raycast({x, 20, z}, {0, -1, 0}, 60, engine::collision_group::kAll, hit);
  }
  // A pose lies on flat ground tagged "Finish" over `halfLength` metres ahead and behind and
  // `halfWidth` either side.
  void expectFlatGround(const LevelPose& p, float halfLength, float halfWidth, const std::string& what) {
    for (float f : {-1.0f, 0.0f, 1.0f})
      for (float s : {-1.0f, 0.0f, 1.0f}) {
        const Vec3 q = p.position + heading(p.yaw) * (f * halfLength) + rightOf(p.yaw) * (s * halfWidth);
        engine::RaycastHit hit;
        ASSERT_TRUE(groundAt(q.x, q.z, hit)) << what;
        EXPECT_TRUE(hit.object->compareTag("Finish")) << what << " stands on " << hit.object->name();
        EXPECT_NEAR(hit.point.y, 0, kTol) << what;
      }
  }
  // A bus rig of `length` metres with three axles, standing at `p`.
  GameObject& bus(engine::Scene& s, Vec3 p, float yaw, float length = 13, float width = 2.6f) {
    GameObject& b = s.createObject("Bus");
    b.transform().setPose(p, engine::Quat::angleAxis(yaw, Vec3::up()));
    engine::VehicleRigLayout layout;
    layout.bodySize = {width, 3, length};
    layout.axles = {length / 2 - 1.8f, -length / 2 + 3.2f, -length / 2 + 1.8f};
    layout.track = width - 0.5f;
    auto& c = engine::buildVehicleRig(s, b, engine::VehicleHandling{}, layout);
    c.runEngineAtAwake = true;
    c.AIController = true;
    return b;
  }

  scenes::TownBuild town;
  engine::PhysicsWorld* physics = nullptr;
  const TownLayout& layout = TownLayout::standard();
  const LevelTable& levels = LevelTable::standard();
};

// The stops a level creates: the finish and its LevelPick pick-up stops, in driving order.
std::vector<LevelPose> stopsInOrder(const LevelEntry& e) {
  std::vector<LevelPose> out;
  const LevelPose picks[] = {e.DropPos3, e.DropPos4, e.DropPos5};
  for (int k = 0; k < e.LevelPick; ++k) out.push_back(picks[k]);
  out.push_back(e.DropPos2);
  return out;
}

float distanceAlong(const std::vector<Vec3>& route, Vec3 p, float& offRoute) {
  float best = 1e9f, at = 0, run = 0;
  for (std::size_t i = 0; i + 1 < route.size(); ++i) {
    const Vec3 a = route[i], b = route[i + 1], d = b - a;
    const float len = d.length();
    const float t = std::clamp(((p - a).dot(d)) / std::max(len * len, 1e-6f), 0.0f, 1.0f);
    const Vec3 q = a + d * t;
    const float dist = std::hypot(p.x - q.x, p.z - q.z);
    if (dist < best) best = dist, at = run + len * t;
    run += len;
  }
  offRoute = best;
  return at;
}

float routeLength(const std::vector<Vec3>& r) {
  float len = 0;
  for (std::size_t i = 0; i + 1 < r.size(); ++i) len += (r[i + 1] - r[i]).length();
  return len;
}

TEST_F(TownTest, EveryLevelStartsAndStopsOnFlatRoadOnTheDrivingSide) {
  buildWith();
  const float half = layout.roadWidth / 2;
  for (std::size_t l = 0; l < levels.levels.size(); ++l) {
    const LevelEntry& e = levels.levels[l];
    const std::string name = "level " + std::to_string(l);
    // The start: on a road lane or in the depot yard, with room for the bus.
    expectFlatGround(e.StartPos, 7, 1.5f, name + " start");
    bool inDepot = false;
    for (const auto& b : layout.blocks)
      if (b.kind == "depot" && b.rect.contains(e.StartPos.position.x, e.StartPos.position.z)) inDepot = true;
    EXPECT_TRUE(inDepot || layout.distanceToRoads(e.StartPos.position.x, e.StartPos.position.z) < half) << name;
    for (const LevelPose& s : {e.DropPos2, e.DropPos3, e.DropPos4, e.DropPos5}) {
      expectFlatGround(s, 9, 2.2f, name + " stop");
      // The bay lies inside the asphalt, right of the centre line, heading along the road.
      const Vec3 p = s.position;
      const float d = layout.distanceToRoads(p.x, p.z);
      EXPECT_GT(d, 2.4f) << name;
      EXPECT_LT(d + 2.2f, half + kTol) << name;
      const Vec3 centre = p - rightOf(s.yaw) * 3.2f;
      EXPECT_LT(layout.distanceToRoads(centre.x, centre.z), 0.3f) << name << " stop is not on the right-hand side";
      // Nothing else in the bay: no junction within reach of its ends.
      for (float f : {-12.0f, 12.0f}) {
        const Vec3 q = centre + heading(s.yaw) * f;
        int roadsHere = 0;
        for (std::size_t r = 0; r < layout.roads.size(); ++r)
          if (layout.distanceToRoad(r, q.x, q.z) < half + 1) ++roadsHere;
        EXPECT_EQ(roadsHere, 1) << name << " stop too close to a junction";
      }
    }
    for (const LevelPose& c : e.checkpoints) expectFlatGround(c, 3, 1.5f, name + " checkpoint");
  }
}

TEST_F(TownTest, EveryRouteRunsOnTheRoadsFromTheStartThroughThePickUpStopsInOrderToTheFinish) {
  int works = 0, edge = 0, withCheckpoints = 0;
  for (std::size_t l = 0; l < levels.levels.size(); ++l) {
    const LevelEntry& e = levels.levels[l];
    const std::string name = "level " + std::to_string(l);
    ASSERT_GE(e.route.size(), 2u) << name;
    EXPECT_LT(engine::distance(e.route.front(), e.StartPos.position), 4.0f) << name;
    float prev = -1, off = 0;
    for (const LevelPose& s : stopsInOrder(e)) {
      const float at = distanceAlong(e.route, s.position, off);
      EXPECT_LT(off, 1.5f) << name << " a stop is off the route";
      EXPECT_GT(at, prev) << name << " stops out of order";
      prev = at;
    }
    EXPECT_LT(engine::distance(e.route.back(), e.DropPos2.position), 1.5f) << name << " route does not end at the finish";
    for (const LevelPose& c : e.checkpoints) {
      distanceAlong(e.route, c.position, off);
      EXPECT_LT(off, 1.0f) << name << " checkpoint off the route";
    }
    // Every point past the start lies on a road.
    for (std::size_t k = 1; k < e.route.size(); ++k)
      EXPECT_LT(layout.distanceToRoads(e.route[k].x, e.route[k].z), layout.roadWidth / 2) << name << " point " << k;
    // A careful driver makes it: the clock allows well under town speed (50 units = 16.7 m/s).
    EXPECT_GT(e.MissionTime, routeLength(e.route) / 6.0f + 20.0f * static_cast<float>(e.LevelPick + 1)) << name;
    bool passesWorks = false, passesEdge = false;
    for (const Vec3& p : e.route) {
      passesWorks = passesWorks || layout.works.contains(p.x, p.z, 6);
      passesEdge = passesEdge || layout.pit.contains(p.x, p.z, 12);
    }
    works += passesWorks;
    edge += passesEdge;
    withCheckpoints += !e.checkpoints.empty();
  }
  EXPECT_GE(works, 1);
  EXPECT_GE(edge, 1);
  EXPECT_GE(withCheckpoints, 3);
}

TEST_F(TownTest, LevelsGetHarderAndPayMore) {
  ASSERT_EQ(levels.levels.size(), static_cast<std::size_t>(LevelTable::kLevelCount));
  std::set<int> picks;
  int early = 0, late = 0;
  for (std::size_t l = 0; l < levels.levels.size(); ++l) {
    const LevelEntry& e = levels.levels[l];
    picks.insert(e.LevelPick);
    (l < 10 ? early : late) += e.LevelPick;
    if (l > 0) {
      EXPECT_GT(e.MissionCoin, levels.levels[l - 1].MissionCoin) << l;
      EXPECT_GT(e.MissionTCoin, levels.levels[l - 1].MissionTCoin) << l;
    }
  }
  EXPECT_EQ(picks, (std::set<int>{0, 1, 2, 3}));
  EXPECT_GT(late, early);
}

TEST_F(TownTest, RoutesCheckpointsAndHazardVolumesAreBuilt) {
  buildWith();
  ASSERT_EQ(town.MapRoute.size(), levels.levels.size());
  std::map<std::string, int> events;
  for (const auto& v : town.missionVolumes) {
    ASSERT_NE(v.object, nullptr);
    auto* box = v.object->getComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr) << v.event;
    EXPECT_TRUE(box->isTrigger) << v.event;
    ++events[v.event];
  }
  std::size_t checkpoints = 0;
  for (std::size_t l = 0; l < town.MapRoute.size(); ++l) {
    GameObject* r = town.MapRoute[l];
    EXPECT_EQ(r->name(), "MapRoute" + std::to_string(l));
    EXPECT_FALSE(r->activeSelf()) << l;
    for (std::size_t k = 0; k < levels.levels[l].checkpoints.size(); ++k) {
      engine::Transform* cp = r->transform().find("Checkpoint" + std::to_string(k));
      ASSERT_NE(cp, nullptr) << l;
      EXPECT_LT(engine::distance(cp->position(), levels.levels[l].checkpoints[k].position), kTol);
    }
    checkpoints += levels.levels[l].checkpoints.size();
  }
  EXPECT_EQ(events["checkpoint"], static_cast<int>(checkpoints));
  EXPECT_EQ(events["passanger"], static_cast<int>(layout.workers.size()));
  EXPECT_GE(events["fall"], 1);
  EXPECT_EQ(events.size(), 3u);
}

TEST_F(TownTest, TheStopTemplateHasEveryPartTheMissionUses) {
  buildWith();
  GameObject* stop = town.stopTemplate;
  ASSERT_NE(stop, nullptr);
  EXPECT_FALSE(stop->activeSelf());
  engine::Transform* zone = stop->transform().find("Zone");
  ASSERT_NE(zone, nullptr);
  ASSERT_NE(zone->gameObject().getComponent<engine::BoxCollider>(), nullptr);
  EXPECT_TRUE(zone->gameObject().getComponent<engine::BoxCollider>()->isTrigger);
  ASSERT_NE(stop->transform().find("PickPointSign"), nullptr);
  ASSERT_NE(stop->transform().find("DropPointSign"), nullptr);
  // Up to three waiting passengers each draw a different place.
  int spawns = 0;
  while (stop->transform().find("SpawnPos" + std::to_string(spawns))) ++spawns;
  EXPECT_GE(spawns, 3);
}

// The zone holds all six wheels of the longest bus standing in the bay, with some slack, and not
// a bus that stopped well short.
TEST_F(TownTest, TheStopZoneHoldsSixWheelsOfTheLongestBus) {
  struct Case {
    float ahead;     // metres the bus stands ahead of the bay's centre
    float aside;     // metres to the right
    bool allInside;  // six wheels in the zone
  };
  const Case cases[] = {{0, 0, true}, {2.5f, 0, true}, {-2.5f, 0, true}, {0, 0.7f, true}, {0, -0.7f, true}, {7, 0, false}};
  const LevelPose at = levels.levels[0].DropPos3;
  for (const Case& c : cases) {
    VolumeWatch* watch = nullptr;
    buildWith([&](engine::Scene& s) {
      GameObject& stop = s.instantiate(*town.stopTemplate, at.position, engine::Quat::angleAxis(at.yaw, Vec3::up()));
      stop.setActive(true);
      watch = &stop.transform().find("Zone")->gameObject().addComponent<VolumeWatch>();
      bus(s, at.position + heading(at.yaw) * c.ahead + rightOf(at.yaw) * c.aside, at.yaw);
    });
    frames(60);
    EXPECT_EQ(watch->wheels >= 6, c.allInside) << c.ahead << " " << c.aside << ": " << watch->wheels;
  }
}

TEST_F(TownTest, TheGroundHasNoHoleAnywhereInTheWorld) {
  buildWith();
  for (float x = -layout.half + 1; x < layout.half; x += 7)
    for (float z = -layout.half + 1; z < layout.half; z += 7) {
      engine::RaycastHit hit;
      ASSERT_TRUE(groundAt(x, z, hit)) << x << " " << z;
      EXPECT_GT(hit.point.y, -layout.pitDepth - kTol) << x << " " << z;
    }
}

// Full gas at the wall, and off the quarry's edge: the bus stays in the world, and the fall is
// caught by a fall volume and the pit's floor.
TEST_F(TownTest, TheWorldEdgeAndTheQuarryStopABus) {
  struct Case {
    const char* what;
    Vec3 start;
    float yaw;
  };
  const Case cases[] = {
      {"north wall", {20, 0, layout.half - 14}, 0},
      {"west wall", {-layout.half + 14, 0, 20}, 270},
      {"quarry edge", {layout.pit.x0 - 9, 0, (layout.pit.z0 + layout.pit.z1) / 2}, 90},
      {"shop front", {0, 0, -60}, 90},  // Centre Avenue, heading into the shops east of it
  };
  for (const Case& c : cases) {
    GameObject* b = nullptr;
    std::vector<VolumeWatch*> falls;
    buildWith([&](engine::Scene& s) { b = &bus(s, c.start, c.yaw, 12); });
    for (const auto& v : town.missionVolumes)
      if (v.event == "fall") falls.push_back(&v.object->addComponent<VolumeWatch>());
    auto* controller = b->getComponent<engine::VehicleController>();
    controller->ControllerStart();
    for (int i = 0; i < 50 * 12; ++i) {
      controller->gasInput = 1;
      engine.frame(0.02);
    }
    const Vec3 p = b->transform().position();
    const bool intoBuilding = std::string(c.what) == "shop front";
    if (intoBuilding)
      EXPECT_LT(p.x, 14.0f) << "drove through a building";
    else
      EXPECT_GT(engine::distance(p, c.start), 4.0f) << c.what << " did not drive";
    EXPECT_LT(std::fabs(p.x), layout.half) << c.what;
    EXPECT_LT(std::fabs(p.z), layout.half) << c.what;
    EXPECT_GT(p.y, -layout.pitDepth - 2) << c.what << " fell through";
    bool fell = false;
    for (VolumeWatch* w : falls) fell = fell || w->entered.count("body") > 0;
    EXPECT_EQ(fell, std::string(c.what) == "quarry edge") << c.what;
  }
}

}  // namespace
}  // namespace test
