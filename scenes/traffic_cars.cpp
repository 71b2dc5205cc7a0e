#include "scenes/traffic_cars.hpp"

#include <memory>
#include <string>

#include "engine/assets/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/vehicles/vehicle_rig.hpp"
#include "traffic/ai_car_driver.hpp"
#include "vehicle/collision_groups.hpp"

namespace scenes {

namespace {
using engine::Color;
using engine::Mesh;
using engine::Vec3;

constexpr float kWheelRadius = 0.33f;  // metres
const Color kTyre{0.05f, 0.05f, 0.05f};
const Color kGlass{0.15f, 0.2f, 0.28f};
const Color kLamp{1.0f, 0.97f, 0.8f};
const Color kTail{0.8f, 0.05f, 0.05f};

// The shape of one kind of car, metres.
struct CarKind {
  const char* name;
  float length, width;
  float bodyHeight;   // top of the lower body above the ground
  float cabinHeight;  // roof above the lower body (0: the body is the cabin, as on a van)
  float cabinLength;  // length of the glass house
  float cabinShift;   // its offset along Z from the middle
  float wheelbase;
  Color paint;
  bool roofSign;      // a taxi sign on the roof
};

const CarKind kKinds[] = {
    {"TrafficHatchback", 3.8f, 1.7f, 0.95f, 0.55f, 2.0f, -0.35f, 2.4f, Color{0.8f, 0.15f, 0.12f}, false},
    {"TrafficSaloon", 4.6f, 1.8f, 0.9f, 0.5f, 2.3f, -0.1f, 2.8f, Color{0.2f, 0.35f, 0.6f}, false},
    {"TrafficVan", 5.0f, 1.95f, 2.0f, 0.0f, 0.0f, 0.0f, 3.1f, Color{0.9f, 0.9f, 0.88f}, false},
    {"TrafficTaxi", 4.6f, 1.8f, 0.9f, 0.5f, 2.3f, -0.1f, 2.8f, Color{0.95f, 0.75f, 0.1f}, true},
    // Last in the list: the pool draws it only when it is the only template.
    {"TrafficPickup", 5.0f, 1.85f, 1.0f, 0.6f, 1.5f, 0.8f, 3.0f, Color{0.3f, 0.45f, 0.3f}, false},
};

std::shared_ptr<Mesh> bodyMesh(const CarKind& k) {
  auto m = std::make_shared<Mesh>();
  const float bottom = kWheelRadius * 0.9f;
  const float lower = k.bodyHeight - bottom;
  m->append(*Mesh::box({k.width, lower, k.length}, k.paint), {0, bottom + lower / 2, 0});
  if (k.cabinHeight > 0) {
    m->append(*Mesh::box({k.width * 0.9f, k.cabinHeight, k.cabinLength}, kGlass),
              {0, k.bodyHeight + k.cabinHeight / 2, k.cabinShift});
    m->append(*Mesh::box({k.width * 0.92f, 0.06f, k.cabinLength * 0.9f}, k.paint),
              {0, k.bodyHeight + k.cabinHeight, k.cabinShift});  // roof
  } else {
    // A van: windscreen and side windows up front on the tall body.
    m->append(*Mesh::box({k.width * 0.9f, 0.6f, 0.05f}, kGlass), {0, k.bodyHeight - 0.45f, k.length / 2 + 0.01f});
    for (float x : {-1.0f, 1.0f})
      m->append(*Mesh::box({0.05f, 0.55f, 1.0f}, kGlass), {x * (k.width / 2 + 0.01f), k.bodyHeight - 0.45f, k.length / 2 - 0.8f});
  }
  for (float x : {-1.0f, 1.0f}) {
    m->append(*Mesh::box({0.3f, 0.15f, 0.05f}, kLamp), {x * (k.width / 2 - 0.25f), bottom + lower * 0.6f, k.length / 2 + 0.01f});
    m->append(*Mesh::box({0.3f, 0.15f, 0.05f}, kTail), {x * (k.width / 2 - 0.25f), bottom + lower * 0.6f, -k.length / 2 - 0.01f});
  }
  if (k.roofSign)
    m->append(*Mesh::box({0.7f, 0.22f, 0.3f}, Color{1, 1, 0.85f}), {0, k.bodyHeight + k.cabinHeight + 0.14f, k.cabinShift});
  return m;
}

engine::GameObject& carTemplate(engine::Scene& s, const CarKind& k) {
  engine::GameObject& t = s.createTemplate(k.name);
  t.setTag("Car");
  engine::GameObject& model = s.createObject("CarModel", &t);
  auto& body = model.addComponent<engine::MeshRenderer>();
  body.mesh = bodyMesh(k);
  body.closed = true;  // boxes
  const float track = k.width - 0.25f;
  for (int i = 0; i < 4; ++i) {
    engine::GameObject& w = s.createObject("Wheel" + std::to_string(i), &model);
    w.transform().setLocalPosition({(i % 2 == 0 ? -0.5f : 0.5f) * track, kWheelRadius, (i < 2 ? 0.5f : -0.5f) * k.wheelbase});
    auto& wheel = w.addComponent<engine::MeshRenderer>();
    wheel.mesh = Mesh::cylinder(kWheelRadius, 0.22f, 14, true, kTyre);
    wheel.closed = true;
  }

  engine::VehicleHandling h;
  h.mass = 1200;
  h.centerOfMass = {0, 0.45f, 0};
  h.topSpeed = 45;  // speed units: 15 m/s
  h.wheelRadius = kWheelRadius;
  h.suspensionRestLength = 0.25f;
  h.suspensionTravel = 0.15f;
  h.maxSuspensionForce = 30000;
  h.handbrakeForce = 4000;
  h.lowSpeedSteerAngle = 35;
  h.dragCoefficient = 0.8f;
  engine::VehicleRigLayout layout;
  layout.bodySize = {k.width, k.bodyHeight - kWheelRadius * 0.9f + k.cabinHeight, k.length};
  layout.bodyBottom = kWheelRadius * 0.9f;
  layout.axles = {k.wheelbase / 2, -k.wheelbase / 2};
  layout.track = track;
  layout.visualPrefix = "CarModel/Wheel";
  layout.group = game_group::kCar;
  layout.groundMask = game_group::kWheelRayMask;
  // Neither a "body" nor "wheel"s: the mission's zones look for the player's body, and stops count
  // the player's wheels; a car passing through must not reach a stop or fail the level. So its
  // wheels need no trigger volumes at all (a hundred cars would carry four hundred).
  layout.bodyName = "CarBody";
  layout.wheelTag.clear();
  layout.wheelTriggers = false;
  engine::VehicleController& c = engine::buildVehicleRig(s, t, h, layout);
  c.engineTorque = 450;  // about 4 kN at the tyres in first gear
  c.highspeedsteerAngle = 15;
  c.brake = 1500;
  c.runEngineAtAwake = true;
  c.AIController = true;
  c.canEngineStall = false;
  c.autoReverse = true;
  t.addComponent<AiCarDriver>();
  return t;
}
}  // namespace

std::vector<engine::GameObject*> buildTrafficCarTemplates(engine::Scene& scene) {
  std::vector<engine::GameObject*> out;
  for (const CarKind& k : kKinds) out.push_back(&carTemplate(scene, k));
  return out;
}

}  // namespace scenes
