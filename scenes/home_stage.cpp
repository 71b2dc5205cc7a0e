// The Home scene's garage stage: a showroom with one bus per garage vehicle and the camera that
// flies between them.
#include <cmath>

#include "engine/assets/mesh.hpp"
#include "engine/core/math_util.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/tween.hpp"
#include "scenes/bus_model.hpp"
#include "scenes/home_build.hpp"
#include "shell/camera_transition.hpp"
#include "shell/game_manager.hpp"
#include "shell/quality_manual.hpp"

namespace scenes {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Mesh;
using engine::Vec3;

constexpr float kPlatformHeight = 0.3f;  // metres
constexpr float kBusYaw = 118;           // degrees: the bus shows its front and right side to the camera

GameObject& prop(engine::Scene& scene, const std::string& name, std::shared_ptr<Mesh> mesh, Vec3 at, Color color,
                 GameObject* parent = nullptr, bool shadows = true) {
  GameObject& o = scene.createObject(name, parent);
  auto& r = o.addComponent<engine::MeshRenderer>();
  r.mesh = std::move(mesh);
  r.color = color;
  r.castShadows = shadows;
  o.transform().setLocalPosition(at);
  return o;
}

void buildShowroom(engine::Scene& scene, float first, float last) {
  const float width = last - first + 80;
  const float mid = (first + last) / 2;
  prop(scene, "Floor", Mesh::plane(width, 90), {mid, 0, 10}, Color{0.2f, 0.22f, 0.27f}, nullptr, false);
  prop(scene, "BackWall", Mesh::box({width, 14, 0.6f}), {mid, 7, 11}, Color{0.26f, 0.3f, 0.4f});
  prop(scene, "WallBand", Mesh::box({width, 0.5f, 0.2f}), {mid, 9.5f, 10.6f}, Color{1.0f, 0.8f, 0.2f}, nullptr, false);
  prop(scene, "WallBandLow", Mesh::box({width, 0.25f, 0.2f}), {mid, 1.2f, 10.6f}, Color{0.3f, 0.65f, 1.0f}, nullptr,
       false);
  prop(scene, "SideWallLeft", Mesh::box({0.6f, 14, 60}), {first - 30, 7, -15}, Color{0.24f, 0.27f, 0.36f});
  prop(scene, "SideWallRight", Mesh::box({0.6f, 14, 60}), {last + 30, 7, -15}, Color{0.24f, 0.27f, 0.36f});
  // Floor stripes leading to each bay.
  for (float x = first - 20; x <= last + 20; x += 6)
    prop(scene, "FloorStripe", Mesh::box({0.25f, 0.02f, 30}), {x, 0.01f, -8}, Color{0.3f, 0.33f, 0.4f}, nullptr, false);
}

void buildBay(engine::Scene& scene, float x, int index, float spacing) {
  const std::string n = std::to_string(index);
  prop(scene, "PlatformRim" + n, Mesh::cylinder(7.4f, kPlatformHeight * 0.8f, 48), {x, kPlatformHeight * 0.4f, 0},
       Color{1.0f, 0.76f, 0.12f}, nullptr, false);
  prop(scene, "Platform" + n, Mesh::cylinder(7.0f, kPlatformHeight, 48), {x, kPlatformHeight / 2 + 0.02f, 0},
       Color{0.55f, 0.58f, 0.66f}, nullptr, false);
  prop(scene, "Pillar" + n, Mesh::box({1.2f, 14, 1.2f}), {x + spacing / 2, 7, 9.5f}, Color{0.34f, 0.38f, 0.5f});
  prop(scene, "Lamp" + n, Mesh::box({6, 0.3f, 1.2f}), {x, 11.5f, 2}, Color{1, 1, 0.92f}, nullptr, false);
}

// The camera's view point of bus `x`, and its rotation (the same for every bus).
Vec3 viewPoint(float x, Vec3 offset) { return {x + offset.x, offset.y, offset.z}; }
// The camera looks a little to the right of the bus, so the bus stands left of the upgrade card.
constexpr float kViewShift = 2.5f;  // metres
engine::Quat viewRotation(Vec3 offset) {
  return engine::lookRotation(Vec3{kViewShift - offset.x, 1.8f - offset.y, -offset.z});
}

// A camera point with a path from `from` to `to` that swings back and up on the way.
engine::Tween& cameraPoint(engine::Scene& scene, const std::string& name, Vec3 from, Vec3 to, engine::Quat rotation,
                           float seconds, engine::Transform*& pointOut) {
  GameObject& point = scene.createObject(name);
  point.transform().setPose(to, rotation);
  const Vec3 mid = (from + to) * 0.5f + Vec3{0, 1.5f, -4};
  auto& path = point.addComponent<engine::Tween>();
  path.kind = engine::Tween::Kind::Path;
  path.ease = engine::Tween::Ease::InOutSine;
  path.duration = seconds;
  path.path = {from, mid, to};
  path.curved = true;
  pointOut = &point.transform();
  return path;
}
}  // namespace

void buildHomeStage(HomeBuild& b) {
  engine::Scene& scene = b.scene;
  const auto& vehicles = b.catalog.vehicles;
  const float spacing = b.data.spacing;
  const int count = static_cast<int>(vehicles.size());
  const float last = spacing * static_cast<float>(std::max(count - 1, 0));
  buildShowroom(scene, 0, last);

  GameObject& sun = scene.createObject("Sun");
  auto& light = sun.addComponent<engine::Light>();
  light.intensity = 1.05f;
  light.ambient = 0.42f;
  light.shadowDistance = 35;  // the showroom is small: its shadows fit a quarter of the usual map
  sun.transform().setRotation(engine::lookRotation(Vec3{-0.35f, -1, 0.55f}));

  for (int i = 0; i < count; ++i) {
    const float x = spacing * static_cast<float>(i);
    buildBay(scene, x, i, spacing);
    GameObject& vehicle = scene.createObject("Vehicle" + std::to_string(i));
    vehicle.transform().setPose({x, kPlatformHeight, 0}, engine::Quat::euler(0, kBusYaw, 0));
    buildBusModel(scene, &vehicle, vehicles[static_cast<std::size_t>(i)].look);
    b.gm.Vehicles.push_back(&vehicle);
  }

  // The camera rides on one point at a time; the main menu's point shows the first two bays.
  GameObject& cam = scene.createObject("GarageCamera");
  auto& camera = cam.addComponent<engine::Camera>();
  camera.fieldOfView = 50;
  camera.background = Color{0.07f, 0.09f, 0.16f, 1};
  b.quality.MyCam = &camera;
  GameObject& start = scene.createObject("CameraStart");
  const Vec3 look{std::min(last, spacing) * 0.5f, 1.8f, 0};
  const Vec3 startAt = look + Vec3{2, 5.5f, -24};
  start.transform().setPose(startAt, engine::lookRotation(look - startAt));
  b.flight.CamRef = &cam.transform();
  b.flight.StartPos = &start.transform();

  const Vec3 off = b.data.cameraOffset;
  const engine::Quat rot = viewRotation(off);
  for (int i = 0; i < count; ++i) {
    const float x = spacing * static_cast<float>(i);
    const Vec3 to = viewPoint(x, off);
    const Vec3 fromPrev = i > 0 ? viewPoint(x - spacing, off) : to + Vec3{-12, 4, -8};
    const Vec3 fromNext = i < count - 1 ? viewPoint(x + spacing, off) : to + Vec3{12, 4, -8};
    engine::Transform* point = nullptr;
    b.flight.CameraPaths.push_back(
        &cameraPoint(scene, "CameraPoint" + std::to_string(i), fromPrev, to, rot, b.data.flightSeconds, point));
    b.flight.CameraPoints.push_back(point);
    b.flight.RevCameraPaths.push_back(
        &cameraPoint(scene, "RevCameraPoint" + std::to_string(i), fromNext, to, rot, b.data.flightSeconds, point));
    b.flight.RevCameraPoints.push_back(point);
  }
}

}  // namespace scenes
