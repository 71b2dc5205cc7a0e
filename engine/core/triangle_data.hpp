#pragma once
// Plain triangle geometry shared by the renderer's meshes and the physics' mesh colliders:
// positions in metres and three indices per triangle, counter-clockwise seen from outside.

#include <cstdint>
#include <vector>

#include "engine/core/vec3.hpp"

namespace engine {

struct TriangleData {
  std::vector<Vec3> positions;         // vertex positions, local metres
  std::vector<std::uint32_t> indices;  // three per triangle, into positions
};

}  // namespace engine
