#pragma once
// The play scene's traffic: the navigation mesh of the roads (loaded from its baked form, baked
// again only when the road triangles change), the node path with its "point" triggers, the spawn
// points, the waypoint container, the car templates and the AiManager, which starts the traffic on
// its first frame (IsTestActive), right after the chosen vehicle is placed.

#include "engine/scene/scene.hpp"
#include "scenes/traffic_layout.hpp"

class AiManager;

namespace scenes {

// Builds the traffic of `layout` into `scene`. Objects: "AiManager", "TrafficNodes/Node<i>",
// "NodePath", "TrafficSpawns/Spawn<i>", "TrafficWaypoints", "TrafficPlayerPos" (follows the active
// "Player"); the cars appear as "TrafficCar0".. when the traffic starts.
AiManager& buildPlayTraffic(engine::Scene& scene, const TrafficLayout& layout);

struct LevelTable;
struct TownLayout;

// The traffic of the town: every road's asphalt for the navigation mesh, and the ring road's
// right-hand lane as one loop of nodes (spawn points at every other node), direction 1 on every
// level of `levels`.
TrafficLayout townTrafficLayout(const TownLayout& town, const LevelTable& levels);

// Where a baked navigation mesh named `name` is kept: $BUSRUN_NAVMESH_DIR, else
// $XDG_CACHE_HOME/busrun, else ~/.cache/busrun; empty when none can be found.
std::string navMeshCachePath(const std::string& name);

}  // namespace scenes
