#pragma once
// A road strip laid along a curved path, for scene builders: an object lying flat at `origin`
// whose PathCreator holds the path (path x, y become world x, z) and whose RoadCreator has built
// the strip into its MeshRenderer.

#include <string>
#include <vector>

#include "engine/core/vec3.hpp"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace scenes {

struct RoadStripLayout {
  std::string name = "RoadStrip";
  engine::Vec3 origin;                // world metres; the strip lies flat this high
  std::vector<engine::Vec2> points;   // the path's anchors and controls (3n + 1 open, 3n closed)
  bool closed = false;                // `points` form a closed path
  float roadWidth = 7;                // metres
  float spacing = 1;                  // metres between samples, > 0
  engine::Color color{0.25f, 0.25f, 0.27f};
};

// The strip object; an invalid point count leaves the new object's default one-segment path.
engine::GameObject& buildRoadStrip(engine::Scene& scene, const RoadStripLayout& strip);

}  // namespace scenes
