// Street furniture: lamps along every road, give-way signs where streets meet, and trees along the
// verge between the ring road and the wall. Only drawn, merged into a few meshes.
#include <cmath>

#include "engine/core/math_util.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "scenes/town_parts.hpp"

namespace scenes::town {

namespace {
using engine::Color;
using engine::MeshBuilder;
using engine::Vec3;

void lamp(MeshBuilder& m, Vec3 p, Vec3 towardRoad) {
  m.cylinder(p, 0.09f, 6.5f, kMetal, 6);
  m.cylinder(p, 0.18f, 0.6f, engine::shade(kMetal, 0.8f), 6);
  const Vec3 arm = p + Vec3{0, 6.4f, 0} + towardRoad * 0.8f;
  const float yaw = std::atan2(towardRoad.x, towardRoad.z) * 57.2957795f;
  // Arm and head are seen from below: boxes with their bottoms.
  const Color light{1.0f, 0.95f, 0.75f};
  m.closedBox(arm, {0.08f, 0.08f, 1.6f}, kMetal, kMetal, kMetal, yaw);
  m.closedBox(arm + towardRoad * 0.8f + Vec3{0, -0.08f, 0}, {0.35f, 0.14f, 0.7f}, light, kMetal, light, yaw);
}

void sign(MeshBuilder& m, Vec3 p, float yaw, Color face) {
  m.cylinder(p, 0.05f, 2.6f, kMetal, 6);
  m.box(p + Vec3{0, 2.6f, 0}, {0.75f, 0.75f, 0.04f}, face, face, yaw);
  m.box(p + engine::turnYaw({0, 2.6f, 0.03f}, yaw), {0.55f, 0.55f, 0.02f}, kWhitePaint, kWhitePaint, yaw);
}

void lampsAlong(MeshBuilder& m, const TownLayout& t, std::size_t index) {
  const auto& line = t.roads[index].line;
  const float off = t.roadWidth / 2 + t.pavementWidth - 0.5f;
  float next = t.lampSpacing / 2, run = 0;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const Vec3 a = line[i], b = line[i + 1];
    const float len = (b - a).length();
    const Vec3 d = (b - a) * (1.0f / len), right{d.z, 0, -d.x};
    while (next <= run + len) {
      const Vec3 p = a + d * (next - run);
      for (float side : {-1.0f, 1.0f}) {
        const Vec3 at = p + right * (side * off);
        if (t.distanceToRoads(at.x, at.z, static_cast<int>(index)) < t.roadWidth / 2 + 6) continue;
        lamp(m, at + Vec3{0, t.kerbHeight, 0}, right * -side);
      }
      next += t.lampSpacing;
    }
    run += len;
  }
}

// Give-way signs on the pavement where a side street joins (each end of the avenues and streets).
void junctionSigns(MeshBuilder& m, const TownLayout& t) {
  for (std::size_t i = 1; i < t.roads.size(); ++i) {
    const auto& line = t.roads[i].line;
    for (int end = 0; end < 2; ++end) {
      const Vec3 p = end == 0 ? line.front() : line.back();
      const Vec3 q = end == 0 ? line[1] : line[line.size() - 2];
      const Vec3 d = engine::normalize(q - p), right{d.z, 0, -d.x};
      // The sign faces traffic leaving the side street into the junction.
      const Vec3 at = p + d * (t.roadWidth / 2 + t.pavementWidth + 2) - right * (t.roadWidth / 2 + 1.2f);
      sign(m, at + Vec3{0, t.kerbHeight, 0}, std::atan2(d.x, d.z) * 57.2957795f + 180, Color{0.85f, 0.12f, 0.1f});
    }
  }
}
}  // namespace

void buildStreetFurniture(engine::Scene& scene, const TownLayout& layout) {
  engine::GameObject& root = scene.createObject("StreetFurniture");
  MeshBuilder lamps, trees;
  for (std::size_t i = 0; i < layout.roads.size(); ++i) lampsAlong(lamps, layout, i);
  junctionSigns(lamps, layout);
  // The verge between the ring road's pavement and the wall: a row of trees on each side.
  const float inner = 170 + layout.roadWidth / 2 + layout.pavementWidth + 3;
  const float outer = layout.half - 3;
  int n = 0;
  for (float a = -layout.half + 6; a < layout.half - 6; a += layout.vergeTreeSpacing)
    for (int side = 0; side < 4; ++side)
      for (float d : {inner + 1.5f, outer - 1.0f}) {
        if (d > outer || d < inner) continue;
        const float jitter = (rand01(5, n) - 0.5f) * 3;
        const float s = side % 2 == 0 ? -1.0f : 1.0f;
        const Vec3 p = side < 2 ? Vec3{a + jitter, 0, s * d} : Vec3{s * d, 0, a + jitter};
        if (layout.distanceToRoads(p.x, p.z) < layout.roadWidth / 2 + layout.pavementWidth + 2) continue;
        tree(trees, p, 0.9f + rand01(6, n) * 0.5f, rand01(7, n) < 0.45f);
        ++n;
      }
  // A lamp is a thin pole: past a few hundred metres it is under a pixel wide, so the far ones go.
  decoration(scene, &root, "Lamps", lamps, true, true).getComponent<engine::MeshRenderer>()->detailRadius = 1;
  decoration(scene, &root, "VergeTrees", trees, true, true);
}

}  // namespace scenes::town
