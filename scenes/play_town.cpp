#include "engine/core/math_util.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "scenes/play_build.hpp"

namespace scenes {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Mesh;
using engine::Quat;
using engine::Vec3;

constexpr float kTownSize = 600;      // metres, square
constexpr float kRoadHalfWidth = 7;   // metres: two lanes and a shoulder each way
constexpr float kRoadLength = 520;    // metres, the main road along Z
constexpr float kCrossZ = 60;         // the cross road runs along X here
const Color kGrass{0.33f, 0.55f, 0.28f};
const Color kAsphalt{0.22f, 0.22f, 0.24f};
const Color kMarking{0.95f, 0.95f, 0.9f};
const Color kKerb{0.72f, 0.72f, 0.7f};

// A static box: collider and drawing, tagged "Finish" like all ground the bus may touch.
GameObject& staticBox(engine::Scene& s, const std::string& name, Vec3 size, Vec3 center, Color color,
                      Quat rot = Quat::identity(), bool ground = true) {
  GameObject& o = s.createObject(name);
  if (ground) o.setTag("Finish");
  o.transform().setPose(center, rot);
  o.addComponent<engine::BoxCollider>().size = size;
  o.addComponent<engine::MeshRenderer>().mesh = Mesh::box(size, color);
  return o;
}

// A flat strip drawn just above the ground (no collider: the ground carries the wheels).
void strip(engine::Scene& s, GameObject& parent, Vec3 center, float w, float d, Color c, float lift) {
  GameObject& o = s.createObject("Strip", &parent);
  o.transform().setPosition(center + Vec3{0, lift, 0});
  auto& r = o.addComponent<engine::MeshRenderer>();
  r.mesh = Mesh::plane(w, d, c);
  r.castShadows = false;
}

void roads(engine::Scene& s) {
  GameObject& roads = s.createObject("Roads");
  strip(s, roads, {0, 0, 0}, kRoadHalfWidth * 2, kRoadLength, kAsphalt, 0.02f);
  strip(s, roads, {0, 0, kCrossZ}, kRoadLength, kRoadHalfWidth * 2, kAsphalt, 0.021f);
  // Centre line dashes and edge lines.
  for (float z = -kRoadLength / 2 + 4; z < kRoadLength / 2; z += 10)
    if (std::abs(z - kCrossZ) > kRoadHalfWidth + 2) strip(s, roads, {0, 0, z}, 0.2f, 4, kMarking, 0.03f);
  for (float x = -kRoadLength / 2 + 4; x < kRoadLength / 2; x += 10)
    if (std::abs(x) > kRoadHalfWidth + 2) strip(s, roads, {x, 0, kCrossZ}, 4, 0.2f, kMarking, 0.03f);
  // A stop zone's painting near the start, for practice.
  strip(s, roads, {3.5f, 0, 10}, 5, 16, Color{0.85f, 0.7f, 0.1f}, 0.025f);
}

// Kerbs along both sides of the main road, broken at the crossing.
void kerbs(engine::Scene& s) {
  const float h = 0.15f, w = 0.35f;
  const float gapLo = kCrossZ - kRoadHalfWidth, gapHi = kCrossZ + kRoadHalfWidth;
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * (kRoadHalfWidth + w / 2);
    const float lenA = gapLo + kRoadLength / 2, lenB = kRoadLength / 2 - gapHi;
    staticBox(s, "Kerb", {w, h, lenA}, {x, h / 2, -kRoadLength / 2 + lenA / 2}, kKerb);
    staticBox(s, "Kerb", {w, h, lenB}, {x, h / 2, gapHi + lenB / 2}, kKerb);
  }
}

// A ramp up to a platform and down again, beside the road.
void ramp(engine::Scene& s) {
  const float angle = 9, len = 14, width = 7, rise = len * std::sin(angle * engine::kDegToRad);
  const Vec3 base{-30, 0, 0};
  staticBox(s, "RampUp", {width, 0.6f, len}, base + Vec3{0, rise / 2 - 0.25f, -len / 2 - 6},
            Color{0.55f, 0.45f, 0.35f}, Quat::angleAxis(-angle, Vec3::right()));
  staticBox(s, "RampTop", {width, rise, 12}, base + Vec3{0, rise / 2, 0}, Color{0.5f, 0.42f, 0.33f});
  staticBox(s, "RampDown", {width, 0.6f, len}, base + Vec3{0, rise / 2 - 0.25f, len / 2 + 6},
            Color{0.55f, 0.45f, 0.35f}, Quat::angleAxis(angle, Vec3::right()));
}

void buildings(engine::Scene& s) {
  const Color colours[] = {{0.8f, 0.72f, 0.6f}, {0.6f, 0.65f, 0.75f}, {0.75f, 0.55f, 0.5f}, {0.7f, 0.7f, 0.68f}};
  int i = 0;
  for (float z = -220; z <= 220; z += 36) {
    if (std::abs(z - kCrossZ) < 25) continue;
    for (float side : {-1.0f, 1.0f}) {
      const float h = 8 + static_cast<float>((i * 7) % 5) * 4;
      const float x = side * (kRoadHalfWidth + 16);
      if (side < 0 && std::abs(z) < 30) continue;  // room for the ramp
      staticBox(s, "Building", {16, h, 24}, {x, h / 2, z}, colours[i % 4], Quat::identity(), false);
      ++i;
    }
  }
}

// Cones and crates standing loose on the cross road: dynamic, light, knocked over by the bus.
void obstacles(engine::Scene& s) {
  for (int i = 0; i < 8; ++i) {
    GameObject& cone = s.createObject("Cone");
    cone.setTag("Obstacle");
    cone.transform().setPosition({20.0f + static_cast<float>(i) * 4, 0.4f, kCrossZ + (i % 2 == 0 ? -2.0f : 2.0f)});
    cone.addComponent<engine::BoxCollider>().size = {0.4f, 0.8f, 0.4f};
    cone.addComponent<engine::RigidBody>().mass = 5;
    auto mesh = std::make_shared<Mesh>();
    mesh->append(*Mesh::cylinder(0.18f, 0.8f, 10, false, Color{1, 0.45f, 0.05f}));
    mesh->append(*Mesh::box({0.45f, 0.05f, 0.45f}, Color{0.1f, 0.1f, 0.1f}), {0, -0.38f, 0});
    cone.addComponent<engine::MeshRenderer>().mesh = mesh;
  }
  for (int i = 0; i < 4; ++i) {
    GameObject& crate = s.createObject("Crate");
    crate.setTag("Obstacle");
    crate.transform().setPosition({-40.0f - static_cast<float>(i) * 2.5f, 0.5f, kCrossZ + 3});
    crate.addComponent<engine::BoxCollider>().size = {1, 1, 1};
    crate.addComponent<engine::RigidBody>().mass = 40;
    crate.addComponent<engine::MeshRenderer>().mesh = Mesh::box({1, 1, 1}, Color{0.6f, 0.42f, 0.22f});
  }
}
}  // namespace

void buildPlayTown(engine::Scene& scene) {
  GameObject& ground = staticBox(scene, "Ground", {kTownSize, 1, kTownSize}, {0, -0.5f, 0}, kGrass);
  ground.getComponent<engine::MeshRenderer>()->castShadows = false;
  roads(scene);
  kerbs(scene);
  ramp(scene);
  buildings(scene);
  obstacles(scene);
}

}  // namespace scenes
