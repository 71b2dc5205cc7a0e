#pragma once
// Bakes a navigation mesh (Recast, one tile) from walkable triangle sets, and hashes the input so
// that a baked form on disk can be told stale. The baked form is Detour's tile data, ready for
// NavigationWorld::setNavMesh.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/triangle_data.hpp"

namespace engine {

// Recast settings; lengths in metres, slopes in degrees.
struct NavBakeSettings {
  float cellSize = 0.5f;        // horizontal voxel size (cost grows with area / cellSize²)
  float cellHeight = 0.2f;      // vertical voxel size
  float agentRadius = 1.0f;     // walkable area is eroded by this much from every edge
  float agentHeight = 1.0f;     // clearance needed above the surface
  float agentClimb = 0.4f;      // step height an agent walks over
  float maxSlope = 35.0f;       // steepest walkable slope
  float maxEdgeLength = 12.0f;  // longest polygon edge along a border
  float maxEdgeError = 1.3f;    // how far a border may stray from the voxel contour
};

class NavMeshBaker {
 public:
  // A 64-bit hash of the triangles (world metres) and the settings: equal input, equal hash.
  static std::uint64_t inputHash(const std::vector<TriangleData>& surfaces, const NavBakeSettings& settings);
  // Builds the tile data from every triangle of `surfaces` (world metres, Y up). Empty with a
  // reason in `error` when the input has no triangles or nothing walkable is left.
  static std::vector<std::uint8_t> bake(const std::vector<TriangleData>& surfaces, const NavBakeSettings& settings,
                                        std::string& error);
};

}  // namespace engine
