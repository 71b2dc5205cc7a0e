/*
 * Builds one switched-off bus for each catalogue entry and hands them all to a new VehicleManager.
 * buildPlayVehicles walks the catalogue, and buildVehicle assembles each bus: drawn model, physics
 * rig, controller settings, camera distances, PartManager and, where the entry asks for it, a
 * trailer. The model has to come first, because the rig layout and the PartManager both refer to
 * its children by name. Last, the manager gets its trailer and transport settings, two cargo car
 * templates and the caller's slots.
 */
#include "engine/core/math_util.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/vehicles/camera_config.hpp"
#include "engine/vehicles/trailer_hitch.hpp"
#include "engine/vehicles/vehicle_rig.hpp"
#include "scenes/bus_model.hpp"
#include "scenes/play_build.hpp"
#include "scenes/vehicle_catalog.hpp"
#include "vehicle/collision_groups.hpp"
#include "vehicle/part_manager.hpp"
#include "vehicle/trailer_manager.hpp"
#include "vehicle/vehicle_manager.hpp"

namespace scenes {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Mesh;
using engine::Quat;
using engine::Vec3;

// A camera mount under `parent`, at `at`, looking along `look`.
engine::Transform* mount(engine::Scene& s, GameObject& parent, const std::string& name, Vec3 at, Vec3 look) {
  GameObject& m = s.createObject(name, &parent);
  m.transform().setLocalPosition(at);
  // Vectors here use +Z as the front and +X as the right of the bus: {0, -0.2, 1} looks forward
  // and about 11 degrees down.
  m.transform().setLocalRotation(engine::lookRotation(look));
  return &m.transform();
}

// Walks a slash-separated path one name at a time: "BusModel/Wheel" looks up "BusModel" under the
// root, then "Wheel" under that. Gives null as soon as a name is not found, so callers must check
// or be sure that the object exists.
engine::GameObject* child(GameObject& root, const std::string& path) {
  engine::Transform* t = &root.transform();
  std::size_t start = 0;
  while (t && start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    t = t->find(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return t ? &t->gameObject() : nullptr;
}

PartManager& parts(engine::Scene& s, GameObject& v, const VehicleLook& look) {
  auto& p = v.addComponent<PartManager>();
  // Dereferenced without a check, so buildBusModel must already have put "BusModel" under this
  // vehicle.
  GameObject& model = *child(v, "BusModel");
  p.LeftLight = child(model, "LeftLight");
  p.RightLight = child(model, "RightLight");
  p.HeadLight1 = child(model, "HeadLight1");
  p.HeadLight2 = child(model, "HeadLight2");
  p.DriverModel = child(model, "DriverModel");
  const float half = look.length / 2, w = look.width / 2;
  const float eye = busEyeHeight(look);
  GameObject& mounts = s.createObject("CameraMounts", &v);
  // Views 1 and 2 use the mount's pose relative to its parent (here the mounts holder at the origin).
  // View 1: the driver's eye in the cabin, looking through the windscreen over the dashboard.
  p.CameraPos1 = mount(s, mounts, "CameraPos1", {-w + 0.65f, eye, busCabinFront(look) - kBusEyeBehindFront}, {0, -0.2f, 1});
  // View 2: beside the front door, looking along the bus at the road ahead.
  p.CameraPos2 = mount(s, mounts, "CameraPos2", {w + 1.1f, eye + 0.3f, half - 4.5f}, {-0.14f, -0.12f, 1});
  // Seven metres ahead of the front, looking back at the bus; for a 12 m bus, half is 6 and the
  // mount sits at z = 13.
  p.CameraPos3 = mount(s, mounts, "CameraPos3", {2.5f, 2.5f, half + 7}, {-0.3f, -0.15f, -1});
  p.CameraPos4 = mount(s, mounts, "CameraPos4", {w + 6, 2.2f, 1}, {-1, -0.1f, -0.15f});
  // Just outside the left side near the front, facing straight back as a wing mirror does.
  p.MirrorCamTrans = mount(s, mounts, "MirrorCamTrans", {-w - 0.25f, 2.2f, half - 0.3f}, {0, 0, -1});
  return p;
}

// A luggage trailer behind the bus (drawn; it rides with the bus) and its three loads.
TrailerManager& trailer(engine::Scene& s, GameObject& v, const VehicleLook& look) {
  auto& tm = v.addComponent<TrailerManager>();
  GameObject& hitch = s.createObject("Trailer", &v);
  // The trailer's origin is the coupling point, 0.4 m behind the rear of the bus. Everything on
  // the trailer lies at negative z from here.
  hitch.transform().setLocalPosition({0, 0, -look.length / 2 - 0.4f});
  auto body = std::make_shared<Mesh>();
  body->append(*Mesh::box({0.15f, 0.15f, 1.2f}, Color{0.15f, 0.15f, 0.15f}), {0, 0.55f, -0.6f});      // drawbar
  // The bed is 3.6 m long and centred at -3, so it runs from -1.2 to -4.8, which is where the
  // front and rear boards stand.
  body->append(*Mesh::box({2.2f, 0.25f, 3.6f}, Color{0.35f, 0.37f, 0.4f}), {0, 0.75f, -3.0f});        // bed
  body->append(*Mesh::box({2.2f, 0.6f, 0.08f}, look.stripe), {0, 1.15f, -1.2f});                       // front board
  body->append(*Mesh::box({2.2f, 0.6f, 0.08f}, look.stripe), {0, 1.15f, -4.8f});
  for (float x : {-1.05f, 1.05f}) {
    body->append(*Mesh::box({0.08f, 0.6f, 3.6f}, look.stripe), {x, 1.15f, -3.0f});
    body->append(*Mesh::cylinder(0.4f, 0.3f, 14, true, Color{0.06f, 0.06f, 0.06f}), {x * 1.05f, 0.4f, -3.0f});
  }
  hitch.addComponent<engine::MeshRenderer>().mesh = body;
  // Matches the z of the wheels drawn above; move both together.
  hitch.addComponent<engine::TrailerHitch>().axleDistance = 3;
  tm.Trailer = &hitch;
  const Color loadColours[] = {{0.55f, 0.3f, 0.15f}, {0.2f, 0.35f, 0.7f}, {0.75f, 0.2f, 0.25f}};
  for (int k = 0; k < 3; ++k) {
    GameObject& load = s.createObject("Load" + std::to_string(k), &hitch);
    auto m = std::make_shared<Mesh>();
    // Load 0: suitcases, 1: crates, 2: one tall cargo box.
    if (k == 0) {
      // Three columns in two layers, every second case set back 0.5 m. Case 4 lands at x = 0, y =
      // 1.55, z = -2.4. The lower layer rests on the bed's top at 0.875.
      for (int i = 0; i < 6; ++i)
        m->append(*Mesh::box({0.6f, 0.45f, 0.9f}, loadColours[i % 3]), {-0.6f + 0.6f * static_cast<float>(i % 3), 1.1f + 0.45f * static_cast<float>(i / 3), -2.4f - 0.5f * static_cast<float>(i % 2)});
    } else if (k == 1) {
      for (int i = 0; i < 4; ++i)
        m->append(*Mesh::box({0.9f, 0.9f, 0.9f}, loadColours[0]), {i % 2 == 0 ? -0.5f : 0.5f, 1.35f, -2.3f - 1.1f * static_cast<float>(i / 2)});
    } else {
      m->append(*Mesh::box({1.9f, 1.6f, 3.2f}, loadColours[2]), {0, 1.7f, -3.0f});
    }
    load.addComponent<engine::MeshRenderer>().mesh = m;
    load.setActive(false);
    // The position in this list is the load number that trailerLevel refers to, so the order
    // matters.
    tm.PlayerLoader.push_back(&load);
  }
  return tm;
}

GameObject& buildVehicle(engine::Scene& s, int index, const VehicleEntry& e) {
  GameObject& v = s.createObject("Vehicle" + std::to_string(index));
  v.setTag("Player");
  v.transform().setPose(kPlayStart, Quat::identity());
  buildBusModel(s, &v, e.look);
  engine::VehicleRigLayout layout;
  // The lowest 0.45 m is left out of the body box and bodyBottom raises it by the same amount, so
  // its top stays at the roof: a 3.2 m bus gets a 2.75 m box from 0.45 to 3.2.
  layout.bodySize = {e.look.width, e.look.height - 0.45f, e.look.length};
  layout.bodyBottom = 0.45f;
  layout.axles = busAxlePositions(e.look);
  layout.track = 2 * busWheelX(e.look);
  layout.visualPrefix = "BusModel/Wheel";
  layout.group = game_group::kVehicle;
  layout.groundMask = game_group::kWheelRayMask;
  engine::VehicleController& c = engine::buildVehicleRig(s, v, e.handling, layout);
  // Set after the rig is built from e.handling, so the entry's config has the last word on these
  // three values.
  c.engineTorque = static_cast<float>(e.config.engine);
  c.highspeedsteerAngle = static_cast<float>(e.config.steer);
  c.brake = static_cast<float>(e.config.brake);
  c.runEngineAtAwake = false;  // the player turns the key
  c.autoReverse = true;        // the brake pedal reverses at a standstill
  auto& cfg = v.addComponent<engine::CameraConfig>();
  cfg.distance = e.camera.distance;
  cfg.height = e.camera.height;
  cfg.distanceTrailer = e.camera.distanceTrailer;
  cfg.heightTrailer = e.camera.heightTrailer;
  parts(s, v, e.look);
  if (e.trailer) trailer(s, v, e.look);
  // All vehicles are built at the same start pose, so they would stand inside one another if left
  // active.
  v.setActive(false);  // the set-up switches on the chosen one
  return v;
}

// A small cargo car template: a box body with a cabin, a rigid body, tagged "Car".
GameObject& cargoTemplate(engine::Scene& s, const std::string& name, Color paint) {
  GameObject& t = s.createTemplate(name);
  t.setTag("Car");
  auto& rb = t.addComponent<engine::RigidBody>();
  rb.mass = 1200;
  rb.group = game_group::kCar;
  auto& box = t.addComponent<engine::BoxCollider>();
  // Centred at 0.75 and 1.4 high, the collider spans 0.05 to 1.45, which keeps it just clear of
  // the ground the wheels are drawn on.
  box.size = {1.8f, 1.4f, 4.2f};
  box.center = {0, 0.75f, 0};
  auto mesh = std::make_shared<Mesh>();
  mesh->append(*Mesh::box({1.8f, 0.8f, 4.2f}, paint), {0, 0.6f, 0});
  mesh->append(*Mesh::box({1.6f, 0.6f, 2.2f}, Color{0.15f, 0.2f, 0.28f}), {0, 1.3f, -0.2f});
  for (float x : {-0.85f, 0.85f})
    for (float z : {-1.3f, 1.3f}) mesh->append(*Mesh::cylinder(0.33f, 0.25f, 12, true, Color{0.05f, 0.05f, 0.05f}), {x, 0.33f, z});
  t.addComponent<engine::MeshRenderer>().mesh = mesh;
  return t;
}
}  // namespace

VehicleManager& buildPlayVehicles(engine::Scene& scene, const std::vector<engine::Transform*>& cargoSlots) {
  const VehicleCatalog& catalog = VehicleCatalog::standard();
  auto& vm = scene.createObject("VehicleManager").addComponent<VehicleManager>();
  for (std::size_t i = 0; i < catalog.vehicles.size(); ++i) {
    GameObject& v = buildVehicle(scene, static_cast<int>(i), catalog.vehicles[i]);
    // The three lists are filled in the same pass, so one index means the same vehicle in each.
    // Keep them in step when adding or skipping entries.
    vm.vehicles.push_back(&v);
    vm.VehicleRef.push_back(v.getComponent<engine::VehicleController>());
    vm.VehiclePart.push_back(v.getComponent<PartManager>());
  }
  vm.IsTrailerActive = true;
  vm.trailerLevel = {0, 1, 2};  // load numbers: suitcases, crates, the cargo box (last: later levels)
  vm.IsTransportActive = true;
  vm.CarPrefs = {&cargoTemplate(scene, "CargoCarRed", Color{0.75f, 0.12f, 0.1f}),
                 &cargoTemplate(scene, "CargoCarBlue", Color{0.1f, 0.3f, 0.75f})};
  vm.MissionCarSlots = cargoSlots;
  return vm;
}

}  // namespace scenes
