#pragma once
// Lays a flat strip of quads along the evenly sampled path of the PathCreator on the same object.
// The strip lies in the object's x-y plane (z = 0); lay the object on its back for a road on the
// ground. Texture coordinates run across (u 0 left, 1 right) and along (v 0 at the ends, 1 in the
// middle).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/vec3.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"

namespace engine {
struct Mesh;
}

// A road strip as built: 2 vertices per sample, triangle indices, texture coordinates.
struct RoadMesh {
  std::vector<engine::Vec3> vertices;  // metres, z = 0
  std::vector<int> triangles;          // three vertex indices per triangle
  std::vector<engine::Vec2> uv;        // one per vertex

  // The drawable form (positions, indices, normals along +z).
  std::shared_ptr<engine::Mesh> toMesh() const;
};

class RoadCreator : public engine::Component {
  ENGINE_COMPONENT(RoadCreator)
 public:
  float spacing = 1;        // metres between road samples, > 0
  float roadWidth = 1;      // metres, full width of the strip
  bool autoUpdate = false;  // for the path tool: rebuild after each edit
  float tiling = 1;         // texture repeats per 20 m of road
  RoadMesh road;                     // the strip built last
  engine::Vec2 textureScale{1, 1};   // the road material's texture scale (1, repeats along)

  // Rebuilds the strip from the current path into `road` and the MeshRenderer on this object.
  void UpdateRoad();
  // The strip through `points`; a closed one joins its last quad back to the first two vertices.
  RoadMesh CreateRoadMesh(const std::vector<engine::Vec2>& points, bool isClosed) const;
  ENGINE_NAMED(RoadCreator);
};
