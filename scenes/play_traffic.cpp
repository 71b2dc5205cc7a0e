#include "scenes/play_traffic.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/core/log.hpp"
#include "engine/core/math_util.hpp"
#include "engine/navigation/nav_mesh_file.hpp"
#include "engine/navigation/navigation_world.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/services/services.hpp"
#include "engine/vehicles/waypoint_container.hpp"
#include "scenes/home_data.hpp"
#include "scenes/level_data.hpp"
#include "scenes/play_build.hpp"
#include "scenes/town_layout.hpp"
#include "scenes/traffic_cars.hpp"
#include "traffic/ai_manager.hpp"
#include "traffic/node_point.hpp"
#include "traffic/player_tracker.hpp"

namespace scenes {

namespace {
using engine::GameObject;
using engine::Quat;
using engine::Vec3;

// The navigator of every traffic car is 1 m wide and 1 m tall: the mesh is baked for it.
engine::NavBakeSettings bakeSettings() {
  engine::NavBakeSettings s;
  s.agentRadius = 1;
  s.agentHeight = 1;
  return s;
}

void loadNavMesh(engine::Scene& scene, const TrafficLayout& layout) {
  const std::vector<std::uint8_t> data =
      engine::NavMeshFile::loadOrBake(layout.navMeshFile, layout.roads, bakeSettings(), scene.engine().log());
  if (!scene.extension<engine::NavigationWorld>().setNavMesh(data))
    scene.engine().log().line("Traffic: the roads have no navigation mesh; the cars steer by their rays alone");
}

std::vector<NodePoint*> nodes(engine::Scene& scene, const TrafficLayout& layout) {
  GameObject& holder = scene.createObject("TrafficNodes");
  std::vector<NodePoint*> out;
  for (std::size_t i = 0; i < layout.nodes.size(); ++i) {
    GameObject& n = scene.createObject("Node" + std::to_string(i), &holder);
    n.setTag("point");
    n.transform().setPose(layout.nodes[i].pose.position, layout.nodes[i].pose.rotation);
    auto& box = n.addComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = {layout.nodeTriggerWidth, 3, layout.nodeTriggerLength};
    box.center = {layout.nodeTriggerShift, 1.5f, 0};
    out.push_back(&n.addComponent<NodePoint>());
  }
  auto link = [&](int i) { return i >= 0 && i < static_cast<int>(out.size()) ? out[static_cast<std::size_t>(i)] : nullptr; };
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i]->nextPoint = link(layout.nodes[i].next);
    out[i]->prevPoint = link(layout.nodes[i].prev);
  }
  return out;
}

std::vector<engine::Transform*> spawns(engine::Scene& scene, const TrafficLayout& layout) {
  GameObject& holder = scene.createObject("TrafficSpawns");
  std::vector<engine::Transform*> out;
  for (std::size_t i = 0; i < layout.spawnPoints.size(); ++i) {
    GameObject& p = scene.createObject("Spawn" + std::to_string(i), &holder);
    p.transform().setPose(layout.spawnPoints[i].position, layout.spawnPoints[i].rotation);
    out.push_back(&p.transform());
  }
  return out;
}

// The asphalt of one road segment from `a` to `b`, `half` metres either side, facing up.
engine::TriangleData segmentQuad(Vec3 a, Vec3 b, float half) {
  const Vec3 d = engine::normalize(Vec3{b.x - a.x, 0, b.z - a.z});
  const Vec3 r{d.z * half, 0, -d.x * half};
  engine::TriangleData t;
  t.positions = {a - r, a + r, b + r, b - r};
  t.indices = {0, 1, 2, 0, 2, 3};
  const Vec3 e1 = t.positions[1] - t.positions[0], e2 = t.positions[2] - t.positions[0];
  if (e1.z * e2.x - e1.x * e2.z < 0) t.indices = {0, 2, 1, 0, 3, 2};  // keep the normal up
  return t;
}

// Nodes every `step` metres round the closed line `line`, `offset` metres to the right of the way
// it runs (right-hand traffic), each facing along the line.
void ringLane(TrafficLayout& l, const std::vector<Vec3>& line, float offset, float step) {
  float carried = 0;  // metres walked since the last node
  const std::size_t n = line.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vec3 a = line[i], b = line[(i + 1) % n];
    const float len = (b - a).length();
    if (len < 1e-3f) continue;
    const Vec3 d = (b - a) * (1 / len);
    const Vec3 right{d.z, 0, -d.x};
    for (float t = step - carried; t < len; t += step) {
      TrafficNode node;
      node.pose = {a + d * t + right * offset, engine::lookRotation(d)};
      l.nodes.push_back(node);
    }
    carried = std::fmod(carried + len, step);
  }
}
}  // namespace

AiManager& buildPlayTraffic(engine::Scene& scene, const TrafficLayout& layout) {
  loadNavMesh(scene, layout);
  // Before the manager, so that the player's position is current when the traffic starts.
  GameObject& player = scene.createObject("TrafficPlayerPos");
  player.addComponent<PlayerTracker>();

  GameObject& waypoints = scene.createObject("TrafficWaypoints");
  auto& container = waypoints.addComponent<engine::WaypointContainer>();
  container.waypoints = layout.waypoints;

  auto& ai = scene.createObject("AiManager").addComponent<AiManager>();
  ai.PlayerPos = &player.transform();
  ai.waypointsContainer = &container;
  ai.NodePostion = nodes(scene, layout);
  ai.NodePath = &scene.createObject("NodePath").addComponent<NodePoint>();
  ai.PartPostion = spawns(scene, layout);
  ai.PathDirection = layout.pathDirection;
  ai.levelCount = static_cast<int>(layout.pathDirection.size());
  ai.PartPoolLimit = layout.carCount;
  ai.PoolObjPrefeb = buildTrafficCarTemplates(scene);
  ai.IsTestActive = true;
  return ai;
}

TrafficLayout townTrafficLayout(const TownLayout& town, const LevelTable& levels) {
  TrafficLayout l;
  // Every road's asphalt is drivable: one flat quad per segment of its centre line (the joints of
  // curves overlap a little, which the mesh's voxels merge).
  const float half = town.roadWidth / 2;
  for (const TownRoad& road : town.roads) {
    const std::size_t n = road.line.size();
    const std::size_t segments = road.closed ? n : n - 1;
    for (std::size_t i = 0; n >= 2 && i < segments; ++i) l.roads.push_back(segmentQuad(road.line[i], road.line[(i + 1) % n], half));
  }
  // The traffic keeps to the ring road's right-hand lane, as one loop of nodes every 20 m: the
  // ring meets every avenue and street, so the cars pass the bus's routes without crossing its stops.
  const TownRoad* ring = nullptr;
  for (const TownRoad& road : town.roads)
    if (road.closed && (!ring || road.line.size() > ring->line.size())) ring = &road;
  const float laneOffset = 2.5f;
  if (ring) ringLane(l, ring->line, laneOffset, 20);
  // A node's trigger spans the road and both pavements, so that a car that drifted out of its
  // lane still meets the node ahead and is sent back to the spawn node.
  l.nodeTriggerWidth = town.roadWidth + 2 * town.pavementWidth;
  l.nodeTriggerShift = -laneOffset;
  const int n = static_cast<int>(l.nodes.size());
  for (int i = 0; i < n; ++i) {
    l.nodes[static_cast<std::size_t>(i)].next = (i + 1) % n;
    l.nodes[static_cast<std::size_t>(i)].prev = (i + n - 1) % n;
  }
  for (int i = 0; i < n; i += 2) l.spawnPoints.push_back(l.nodes[static_cast<std::size_t>(i)].pose);
  // Waypoints round the loop from the node nearest the first level's start.
  const Vec3 start = levels.levels.empty() ? kPlayStart : levels.levels.front().StartPos.position;
  std::size_t first = 0;
  for (std::size_t i = 0; i < l.nodes.size(); ++i)
    if ((l.nodes[i].pose.position - start).length() < (l.nodes[first].pose.position - start).length()) first = i;
  for (std::size_t i = 0; i < l.nodes.size(); ++i) l.waypoints.push_back(l.nodes[(first + i) % l.nodes.size()].pose.position);
  l.pathDirection.assign(std::max<std::size_t>(levels.levels.size(), 1), 1);
  l.navMeshFile = navMeshCachePath("town");
  return l;
}

std::string navMeshCachePath(const std::string& name) {
  namespace fs = std::filesystem;
  const std::string file = "navmesh-" + name + ".bin";
  if (const char* dir = std::getenv("BUSRUN_NAVMESH_DIR"); dir && *dir) return (fs::path(dir) / file).string();
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/')
    return (fs::path(xdg) / "busrun" / file).string();
  if (const char* home = std::getenv("HOME"); home && *home) return (fs::path(home) / ".cache" / "busrun" / file).string();
  return {};
}

}  // namespace scenes
