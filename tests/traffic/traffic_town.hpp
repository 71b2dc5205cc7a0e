#pragma once
// A small town for the traffic's tests and benchmarks: a rectangular loop of 10 m roads with a
// cross road through the middle (two T junctions), walled in by two blocks inside the loop and a
// wall around it, and a parked bus tagged "Player" beside the south road. Its TrafficLayout lays
// 20 nodes around the loop (direction 1 runs anticlockwise seen from above: east along the south
// road) and a spawn point halfway between each two nodes.

#include <string>
#include <vector>

#include "engine/core/math_util.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/scene/scene.hpp"
#include "engine/vehicles/vehicle_rig.hpp"
#include "scenes/traffic_layout.hpp"
#include "vehicle/collision_groups.hpp"

namespace test {

struct RoadRect {
  float x0, x1, z0, z1;  // world metres
  bool contains(engine::Vec3 p, float margin = 0) const {
    return p.x >= x0 - margin && p.x <= x1 + margin && p.z >= z0 - margin && p.z <= z1 + margin;
  }
};

// The road surface: the four sides of the loop and the cross road.
inline std::vector<RoadRect> townRoads() {
  return {{-65, 65, -45, -35}, {-65, 65, 35, 45}, {-65, -55, -45, 45}, {55, 65, -45, 45}, {-5, 5, -45, 45}};
}

inline bool onTownRoad(engine::Vec3 p, float margin = 0) {
  for (const RoadRect& r : townRoads())
    if (r.contains(p, margin)) return true;
  return false;
}

// Where the bus is parked: in the south road's right-hand lane, facing east.
inline constexpr engine::Vec3 kTownBusPos{12, 0, -43.4f};

inline engine::GameObject& townWall(engine::Scene& s, const std::string& name, engine::Vec3 size, engine::Vec3 center) {
  engine::GameObject& o = s.createObject(name);
  o.transform().setPosition(center);
  o.addComponent<engine::BoxCollider>().size = size;
  return o;
}

// The ground, the walls and blocks, and the parked bus.
inline void buildTrafficTown(engine::Scene& s) {
  using engine::Vec3;
  engine::GameObject& ground = townWall(s, "Ground", {200, 1, 140}, {0, -0.5f, 0});
  ground.setTag("Finish");
  townWall(s, "BlockWest", {50, 3, 70}, {-30, 1.5f, 0});
  townWall(s, "BlockEast", {50, 3, 70}, {30, 1.5f, 0});
  townWall(s, "WallNorth", {140, 3, 2}, {0, 1.5f, 46});
  townWall(s, "WallSouth", {140, 3, 2}, {0, 1.5f, -46});
  townWall(s, "WallWest", {2, 3, 94}, {-66, 1.5f, 0});
  townWall(s, "WallEast", {2, 3, 94}, {66, 1.5f, 0});

  engine::GameObject& bus = s.createObject("Bus");
  bus.setTag("Player");
  bus.transform().setPose(kTownBusPos, engine::Quat::angleAxis(90, Vec3::up()));
  engine::VehicleRigLayout layout;
  layout.group = game_group::kVehicle;
  layout.groundMask = game_group::kWheelRayMask;
  engine::VehicleController& c = engine::buildVehicleRig(s, bus, engine::VehicleHandling{}, layout);
  c.runEngineAtAwake = false;
  c.AIController = true;
  c.handbrakeInput = true;  // parked
}

inline engine::TriangleData townQuad(const RoadRect& r) {
  engine::TriangleData t;
  t.positions = {{r.x0, 0, r.z0}, {r.x1, 0, r.z0}, {r.x1, 0, r.z1}, {r.x0, 0, r.z1}};
  t.indices = {0, 2, 1, 0, 3, 2};
  return t;
}

// The corners of the loop in the order of direction 1.
inline std::vector<engine::Vec3> townLoopCorners() { return {{-60, 0, -40}, {60, 0, -40}, {60, 0, 40}, {-60, 0, 40}}; }

inline scenes::TrafficLayout trafficTownLayout(const std::string& navMeshFile, int cars = 5) {
  using engine::Vec3;
  scenes::TrafficLayout l;
  for (const RoadRect& r : townRoads()) l.roads.push_back(townQuad(r));
  const std::vector<Vec3> corners = townLoopCorners();
  for (std::size_t c = 0; c < corners.size(); ++c) {
    const Vec3 a = corners[c], b = corners[(c + 1) % corners.size()];
    const int steps = static_cast<int>((b - a).length() / 20);
    const engine::Quat facing = engine::lookRotation(engine::normalize(b - a));
    for (int i = 0; i < steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      scenes::TrafficNode n;
      n.pose = {a + (b - a) * t, facing};
      l.nodes.push_back(n);
      l.spawnPoints.push_back({a + (b - a) * (t + 0.5f / static_cast<float>(steps)), facing});
    }
  }
  const int n = static_cast<int>(l.nodes.size());
  for (int i = 0; i < n; ++i) {
    l.nodes[static_cast<std::size_t>(i)].next = (i + 1) % n;
    l.nodes[static_cast<std::size_t>(i)].prev = (i + n - 1) % n;
  }
  for (const scenes::TrafficNode& node : l.nodes) l.waypoints.push_back(node.pose.position);
  l.pathDirection = {1, 2, 1};
  l.carCount = cars;
  l.navMeshFile = navMeshFile;
  return l;
}

}  // namespace test
