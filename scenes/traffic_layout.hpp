#pragma once
// What the traffic needs from a town: the road surface the cars may drive on (for the navigation
// mesh), the node path along the roads, the candidate spawn points, the traffic direction of each
// level and the waypoints that measure the cars' progress.

#include <string>
#include <vector>

#include "engine/core/triangle_data.hpp"
#include "engine/core/vec3.hpp"

namespace scenes {

struct TrafficPose {
  engine::Vec3 position;                              // world metres, on the road surface
  engine::Quat rotation = engine::Quat::identity();  // facing the way traffic leaves it
};

// One node of the traffic path: a pose and the indices of its neighbours in `nodes` (-1: none).
struct TrafficNode {
  TrafficPose pose;
  int next = -1;  // the following node (traffic with direction 1 runs toward it)
  int prev = -1;  // the preceding node (direction 2)
};

struct TrafficLayout {
  std::vector<engine::TriangleData> roads;  // walkable road triangles, world metres, Y up
  std::vector<TrafficNode> nodes;           // the node path; every node needs links two deep
  std::vector<TrafficPose> spawnPoints;     // candidate spawn points, at least one per car
  std::vector<int> pathDirection;           // 1 or 2 per level number, one entry for every level
  std::vector<engine::Vec3> waypoints;      // progress markers, more than there are cars
  int carCount = 5;                         // cars in the pool
  // Each node's "point" trigger box in the node's own frame (x to the right of the way traffic
  // runs, z along it), metres: its size across and along the road and how far its middle lies to
  // the node's right. A box across the whole carriageway catches a car wherever it passes.
  float nodeTriggerWidth = 6;
  float nodeTriggerLength = 6;
  float nodeTriggerShift = 0;
  std::string navMeshFile;  // where the baked navigation mesh is kept; empty: baked at every start
};

}  // namespace scenes
