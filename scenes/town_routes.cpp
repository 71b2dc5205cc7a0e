// The route drawing of every level: arrows painted along the route on the road, and the level's
// checkpoint gates (each a "checkpoint" volume across the road). One inactive object per level.
#include <cmath>

#include "engine/physics/box_collider.hpp"
#include "scenes/town_parts.hpp"

namespace scenes::town {

namespace {
using engine::Color;
using engine::GameObject;
using engine::MeshBuilder;
using engine::Vec3;

constexpr float kArrowGap = 6;     // metres between arrows
constexpr float kLift = 0.1f;      // above the asphalt, the markings and the stop bays
constexpr float kLaneOffset = 2.5f;  // a checkpoint's pose is on the lane, this far right of the centre
constexpr Color kArrow{0.2f, 0.85f, 1.0f};

// A chevron pointing along `d`, its tip at `p`.
void chevron(MeshBuilder& m, Vec3 p, Vec3 d) {
  const Vec3 right{d.z, 0, -d.x};
  // Two arms meeting at the tip, 1.6 m back and 1.6 m out each side.
  const float w = 0.55f, yaw = std::atan2(d.x, d.z) * 57.2957795f;
  for (float s : {-1.0f, 1.0f}) {
    const Vec3 back = p - d * 1.6f + right * (s * 1.6f);
    const Vec3 mid = (p + back) * 0.5f;
    m.box(mid, {w, 0.01f, (back - p).length() + w * 0.5f}, kArrow, yaw - s * 45);
  }
}

void arrows(MeshBuilder& m, const std::vector<Vec3>& route) {
  float next = 3;
  float run = 0;
  for (std::size_t i = 0; i + 1 < route.size(); ++i) {
    const Vec3 a{route[i].x, kLift, route[i].z}, b{route[i + 1].x, kLift, route[i + 1].z};
    const float len = (b - a).length();
    if (len < 1e-3f) continue;
    const Vec3 d = (b - a) * (1.0f / len);
    while (next <= run + len) {
      chevron(m, a + d * (next - run), d);
      next += kArrowGap;
    }
    run += len;
  }
}

void gate(MeshBuilder& m) {
  // Posts at both road edges (the pose is on the lane, 2.5 m right of the centre line).
  const float left = -kLaneOffset - 6.2f, right = -kLaneOffset + 6.2f, top = 5.6f;
  for (float x : {left, right}) {
    m.box({x, top / 2, 0}, {0.35f, top, 0.35f}, Color{0.95f, 0.95f, 0.95f});
    m.box({x, top + 0.3f, 0}, {0.5f, 0.6f, 0.5f}, kArrow);
  }
  const int cells = 16;
  for (int i = 0; i < cells; ++i) {
    const float cx = left + (right - left) * (static_cast<float>(i) + 0.5f) / cells;
    m.box({cx, top - 0.35f, 0}, {(right - left) / cells, 0.7f, 0.1f}, i % 2 == 0 ? kArrow : Color{0.05f, 0.25f, 0.5f});
  }
}
}  // namespace

void buildRoutes(engine::Scene& scene, const LevelTable& levels, TownBuild& out) {
  for (std::size_t l = 0; l < levels.levels.size(); ++l) {
    const LevelEntry& e = levels.levels[l];
    GameObject& route = scene.createObject("MapRoute" + std::to_string(l));
    MeshBuilder m;
    arrows(m, e.route);
    decoration(scene, &route, "RouteArrows", m, false);
    for (std::size_t k = 0; k < e.checkpoints.size(); ++k) {
      const LevelPose& p = e.checkpoints[k];
      GameObject& cp = scene.createObject("Checkpoint" + std::to_string(k), &route);
      cp.transform().setPose(p.position, engine::Quat::angleAxis(p.yaw, Vec3::up()));
      auto& box = cp.addComponent<engine::BoxCollider>();
      box.isTrigger = true;
      box.size = {11, 5, 3};
      box.center = {-kLaneOffset, 2.5f, 0};
      MeshBuilder g;
      gate(g);
      decoration(scene, &cp, "Gate", g);
      out.missionVolumes.push_back({&cp, "checkpoint"});
    }
    route.setActive(false);
    out.MapRoute.push_back(&route);
  }
}

}  // namespace scenes::town
