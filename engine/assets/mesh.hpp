#pragma once
// Triangle meshes made by code: boxes, cylinders, spheres, planes and their combinations.
// Positions in metres, Y up; normals per vertex; triangles counter-clockwise seen from outside.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/triangle_data.hpp"
#include "engine/core/vec3.hpp"

namespace engine {

// `positions` and `indices` (from TriangleData) with what drawing adds.
struct Mesh : TriangleData {
  std::string name;
  std::vector<Vec3> normals;
  std::vector<Color> colors;       // per vertex, multiplied with the renderer's colour
  std::uint64_t revision = 0;      // bump after editing so the renderer uploads it again

  // Appends another mesh moved by `offset`, rotated by `rotation`, scaled by `scale`, tinted.
  void append(const Mesh& other, Vec3 offset = {}, Quat rotation = {}, Vec3 scale = Vec3::one(),
              Color tint = Color::white());

  // Appends one flat triangle (its own three vertices) of normal `n` and colour `color`.
  void addTriangle(Vec3 a, Vec3 b, Vec3 c, Vec3 n, Color color);

  static std::shared_ptr<Mesh> box(Vec3 size, Color color = Color::white());
  // Around the local X axis when `alongX` (a wheel), else around Y (a pole).
  static std::shared_ptr<Mesh> cylinder(float radius, float length, int segments = 16, bool alongX = false,
                                        Color color = Color::white());
  static std::shared_ptr<Mesh> sphere(float radius, int segments = 12, Color color = Color::white());
  static std::shared_ptr<Mesh> plane(float width, float depth, Color color = Color::white());
};

}  // namespace engine
