/*
 * Samples the path of the PathCreator on the same object and turns the points into a ribbon of
 * left/right vertex pairs. UpdateRoad keeps that ribbon in `road`, hands the renderer a mesh
 * converted from it and sets the texture scale from the number of samples. CreateRoadMesh only
 * reads roadWidth and its arguments, so `road` changes in UpdateRoad alone.
 */
#include "ambient/road_creator.hpp"

#include <cmath>

#include "ambient/path_creator.hpp"
#include "ambient/plane_math.hpp"
#include "engine/assets/mesh.hpp"
#include "engine/core/math_util.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/game_object.hpp"

using engine::Vec2;

std::shared_ptr<engine::Mesh> RoadMesh::toMesh() const {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = "road";
  mesh->positions = vertices;
  mesh->indices.assign(triangles.begin(), triangles.end());
  mesh->normals.assign(vertices.size(), engine::Vec3{0, 0, 1});
  return mesh;
}

void RoadCreator::UpdateRoad() {
  auto* creator = gameObject().getComponent<PathCreator>();
  if (!creator || !creator->path) return;  // nothing authored yet
  const std::vector<Vec2> pts = creator->path->CalculateEvenlySpacedPoints(spacing, 1);
  road = CreateRoadMesh(pts, creator->path->IsClosed());
  if (auto* renderer = gameObject().getComponent<engine::MeshRenderer>()) renderer->mesh = road.toMesh();
  // 40 samples 1 m apart with tiling 1 give 40 * 1 * 0.05 = 2 repeats.
  const int textureRepeat = engine::roundToInt(tiling * static_cast<float>(pts.size()) * spacing * 0.05f);
  textureScale = Vec2{1, static_cast<float>(textureRepeat)};
}

RoadMesh RoadCreator::CreateRoadMesh(const std::vector<Vec2>& points, bool isClosed) const {
  RoadMesh m;
  const int n = static_cast<int>(points.size());
  // With no points, n - 1 below would turn the index count negative.
  if (n == 0) return m;
  m.vertices.resize(static_cast<std::size_t>(2 * n));
  m.uv.resize(static_cast<std::size_t>(2 * n));
  // Two triangles per gap between samples: 4 points need 18 indices open, 24 closed.
  m.triangles.resize(static_cast<std::size_t>(3 * (2 * (n - 1) + (isClosed ? 2 : 0))));
  auto pt = [&](int i) { return points[static_cast<std::size_t>(i)]; };
  for (int i = 0; i < n; ++i) {
    const std::size_t v = static_cast<std::size_t>(2 * i);
    // Adding the steps to both neighbours points the cross-section along the bend; an open end has
    // just one step to use.
    Vec2 forward;
    if (i < n - 1 || isClosed) forward = forward + (pt((i + 1) % n) - pt(i));
    if (i > 0 || isClosed) forward = forward + (pt(i) - pt((i - 1 + n) % n));
    forward = ambient::normalize(forward);
    const Vec2 left{-forward.y, forward.x};
    const Vec2 a = pt(i) + left * roadWidth * 0.5f;
    const Vec2 b = pt(i) - left * roadWidth * 0.5f;
    m.vertices[v] = {a.x, a.y, 0};
    m.vertices[v + 1] = {b.x, b.y, 0};
    // A single sample has no length to spread v over: it sits at the start.
    const float completion = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
    // Five samples get 0, 0.5, 1, 0.5, 0.
    const float w = 1 - std::fabs(2 * completion - 1);
    m.uv[v] = {0, w};
    m.uv[v + 1] = {1, w};
    if (i < n - 1 || isClosed) {
      const int vi = 2 * i;
      // The wrap matters on the closing quad: with n = 4 and i = 3, vi is 6, next 0 and nextRight
      // 1.
      const int next = (vi + 2) % (2 * n);
      const int nextRight = (vi + 3) % (2 * n);
      const int tri[6] = {vi, next, vi + 1, vi + 1, next, nextRight};
      for (int k = 0; k < 6; ++k) m.triangles[static_cast<std::size_t>(6 * i + k)] = tri[k];
    }
  }
  return m;
}

ENGINE_NAMES(RoadCreator) {
  ENGINE_FIELD(spacing);
  ENGINE_FIELD(roadWidth);
  ENGINE_FIELD(autoUpdate);
  ENGINE_FIELD(tiling);
  bind.computed("vertexCount", [](RoadCreator& self) { return engine::toText(static_cast<int>(self.road.vertices.size())); });
  ENGINE_OP(UpdateRoad);
}
