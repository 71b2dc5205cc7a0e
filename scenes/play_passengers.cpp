#include "scenes/play_passengers.hpp"

#include <memory>
#include <string>

#include "ambient/passenger_boarding.hpp"
#include "ambient/single_player.hpp"
#include "engine/anim/animator.hpp"
#include "engine/assets/mesh.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/tween.hpp"
#include "mission/mission_info.hpp"
#include "mission/mission_manager.hpp"
#include "mission/passanger_manager.hpp"
#include "mission/trigger_next.hpp"
#include "scenes/passenger_figure.hpp"
#include "vehicle/collision_groups.hpp"
#include "vehicle/vehicle_manager.hpp"

namespace scenes {

namespace {
using engine::GameObject;
using engine::Quat;
using engine::Scene;
using engine::Vec3;

constexpr float kWalkingSpeed = 1.4f;  // metres per second, an unhurried adult
constexpr int kWaitingCode = 1;        // pose code of a passenger waiting at the stop
constexpr int kSeatRows = 5;           // rows of two seats behind the front door
constexpr int kStandPlaces = 3;        // standing places in the aisle

// The figures the stops draw from: a few body shapes and colours.
const PassengerFigure::Look kLooks[] = {
    {1.78f, 1.0f, false, 1, 0, 0, 0}, {1.66f, 0.9f, true, 4, 1, 1, 2},  {1.84f, 1.3f, false, 6, 2, 2, 4},
    {1.6f, 1.1f, true, 2, 4, 3, 3},   {1.3f, 0.85f, false, 3, 3, 0, 1}, {1.72f, 1.15f, false, 5, 1, 1, 3},
};

Quat yaw(float degrees) { return Quat::angleAxis(degrees, Vec3::up()); }

void templates(Scene& s, PassangerManager& pm) {
  int n = 0;
  for (const PassengerFigure::Look& look : kLooks) {
    GameObject& o = s.createObject("Passenger" + std::to_string(n++));
    PassengerFigure::buildParts(s, o, look);
    auto& animator = o.addComponent<engine::Animator>();
    auto& walker = o.addComponent<SinglePlayer>();
    walker.animator = &animator;
    walker.ClipNum = kWaitingCode;
    walker.speed = kWalkingSpeed;
    o.addComponent<PassengerFigure>();
    auto& volume = o.addComponent<engine::SphereCollider>();
    volume.isTrigger = true;
    volume.radius = 0.3f;
    volume.center = {0, 0.9f, 0};
    volume.group = game_group::kPedestrian;
    volume.mask = engine::collision_group::kTrigger;  // it only meets the walking nodes and zones
    o.setActive(false);
    pm.PassangerPref.push_back(&o);
  }
}

// Two glass leaves across the shelter's front that slide apart when a bus stops.
void stopDoor(Scene& s, MissionInfo& info) {
  GameObject& stop = info.gameObject();
  GameObject& door = s.createObject("Door", &stop);
  constexpr float x = 3.9f, y = 1.35f, leaf = 1.2f, travel = 1.15f;
  for (float side : {-1.0f, 1.0f}) {
    GameObject& l = s.createObject(side < 0 ? "LeafL" : "LeafR", &door);
    auto& r = l.addComponent<engine::MeshRenderer>();
    r.mesh = engine::Mesh::box({0.05f, 2.3f, leaf - 0.04f}, engine::Color{0.55f, 0.72f, 0.8f});
    const Vec3 closed{x, y, side * leaf / 2};
    l.transform().setLocalPosition(closed);
    auto& t = l.addComponent<engine::Tween>();
    t.kind = engine::Tween::Kind::Slide;
    t.ease = engine::Tween::Ease::InOutSine;
    t.duration = 1.0f;
    t.fromOffset = closed;
    t.toOffset = closed + Vec3{0, 0, side * travel};
  }
  // Waiting passengers face the road.
  for (engine::Transform* slot : info.SpawnPos)
    if (slot) slot->setLocalRotation(yaw(-90));
  info.bindParts();
}

GameObject& node(Scene& s, const char* name) {
  GameObject& o = s.createObject(name);
  auto& box = o.addComponent<engine::BoxCollider>();
  box.isTrigger = true;
  box.size = {0.7f, 2, 0.7f};
  box.center = {0, 1, 0};
  box.group = engine::collision_group::kTrigger;
  box.mask = game_group::kPedestrian;
  o.addComponent<TriggerNext>();
  return o;
}

engine::Transform* marker(Scene& s, GameObject& parent, const std::string& name, Vec3 at, float heading = 0) {
  GameObject& o = s.createObject(name, &parent);
  o.transform().setLocalPosition(at);
  o.transform().setLocalRotation(yaw(heading));
  return &o.transform();
}

// The places of one bus, in its own frame, measured from its driver: the front door is beside the
// driver on the right, the floor under the driver's seat.
void vehicleParts(Scene& s, GameObject& v) {
  engine::Transform* model = v.transform().find("BusModel");
  engine::Transform* driver = model ? model->find("DriverModel") : nullptr;
  if (!driver) return;
  const Vec3 d = v.transform().inverseTransformPoint(driver->position());
  const float ground = model->localPosition().y;
  const float halfW = 0.65f - d.x, floor = d.y - 0.45f, doorZ = d.z + 0.1f;
  GameObject& parts = s.createObject("Boarding", &v);
  marker(s, parts, "Kerb", {halfW + 0.9f, ground + 0.1f, doorZ}, -90);
  marker(s, parts, "Door", {halfW - 0.35f, floor, doorZ}, -90);
  marker(s, parts, "Aisle", {0, floor, doorZ - 0.9f}, 180);
  for (int r = 0; r < kSeatRows; ++r)
    for (int side = 0; side < 2; ++side)
      marker(s, parts, "Seat" + std::to_string(r * 2 + side),
             {side == 0 ? 0.55f : -0.55f, floor, doorZ - 1.8f - 0.85f * static_cast<float>(r)});
  for (int i = 0; i < kStandPlaces; ++i)
    marker(s, parts, "Stand" + std::to_string(i), {0.05f, floor, doorZ - 2.2f - 1.7f * static_cast<float>(i)}, 90);
  // The front door's leaf slides back along the outside of the body.
  const float y = floor + 1.05f;
  GameObject& leaf = s.createObject("SlideDoor", &parts);
  leaf.addComponent<engine::MeshRenderer>().mesh =
      engine::Mesh::box({0.05f, 2.0f, 1.05f}, engine::Color{0.16f, 0.2f, 0.26f});
  leaf.transform().setLocalPosition({halfW + 0.06f, y, doorZ});
  marker(s, parts, "SlideClosed", {halfW + 0.06f, y, doorZ});
  marker(s, parts, "SlideOpen", {halfW + 0.14f, y, doorZ - 1.1f});
}
}  // namespace

void buildPlayPassengers(Scene& scene, MissionManager& mm, VehicleManager& vm) {
  auto* pm = mm.gameObject().getComponent<PassangerManager>();
  if (!pm) return;
  templates(scene, *pm);
  if (mm.missionInfo) stopDoor(scene, *mm.missionInfo);
  for (GameObject* v : vm.vehicles)
    if (v) vehicleParts(scene, *v);
  // The chain: the pavement by the door, the doorway, the aisle (which hands out the places).
  GameObject& kerb = node(scene, "BoardingKerb");
  GameObject& door = node(scene, "BoardingDoor");
  GameObject& aisle = node(scene, "BoardingAisle");
  kerb.getComponent<TriggerNext>()->Next = &door;
  door.getComponent<TriggerNext>()->Next = &aisle;
  auto& boarding = mm.gameObject().addComponent<PassengerBoarding>();
  boarding.chain = {&kerb.transform(), &door.transform(), &aisle.transform()};
  boarding.walkerSpeed = kWalkingSpeed;
}

}  // namespace scenes
