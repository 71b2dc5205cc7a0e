// The town of the play scene: ground, roads, buildings, places, hazards, the stop template and the
// route drawing of every level.
#include "scenes/town_builder.hpp"

#include "engine/physics/box_collider.hpp"
#include "engine/physics/box_set_collider.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "scenes/town_parts.hpp"

namespace scenes {

namespace town {

engine::GameObject& solidBox(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                             engine::Vec3 center, engine::Vec3 size, bool ground, float yaw) {
  engine::GameObject& o = scene.createObject(name, parent);
  if (ground) o.setTag("Finish");
  o.transform().setPose(center, engine::Quat::angleAxis(yaw, engine::Vec3::up()));
  o.addComponent<engine::BoxCollider>().size = size;
  return o;
}

void addSolid(SolidBoxes& boxes, engine::Vec3 center, engine::Vec3 size, float yaw) {
  // `size` is measured before the turn: at yaw 90 a box of {10, 6, 20} covers 20 m along world x
  // and 10 m along z.
  boxes.push_back({center, size, engine::Quat::angleAxis(yaw, engine::Vec3::up())});
}

engine::GameObject& solidBoxes(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                               SolidBoxes boxes) {
  engine::GameObject& o = scene.createObject(name, parent);
  // The boxes carry their own world centres and turns, so no pose is set here; fillBlock passes a
  // parent it never moves.
  o.addComponent<engine::BoxSetCollider>().boxes = std::move(boxes);
  return o;
}

engine::GameObject& decoration(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                               engine::MeshBuilder& mesh, bool shadows, bool closed) {
  engine::GameObject& o = scene.createObject(name, parent);
  auto& r = o.addComponent<engine::MeshRenderer>();
  // groundPieces goes on filling the same builder after this call, so it relies on finish leaving
  // the builder empty.
  r.mesh = mesh.finish(name);
  r.castShadows = shadows;
  r.closed = closed;
  return o;
}

float rand01(int seed, int n) {
  // The casts come before the products because unsigned overflow wraps, while signed overflow
  // would be undefined.
  unsigned h = static_cast<unsigned>(seed) * 2654435761u ^ static_cast<unsigned>(n) * 2246822519u;
  h ^= h >> 15;
  h *= 2779262737u;
  h ^= h >> 13;
  // The low 24 bits fit a float exactly, so the largest result is 16777215 / 16777216 and never
  // rounds up to 1.
  return static_cast<float>(h & 0xffffffu) / 16777216.0f;
}

}  // namespace town

TownBuild buildTown(engine::Scene& scene, const LevelTable& levels) {
  const TownLayout& layout = TownLayout::standard();
  TownBuild out;
  town::buildGround(scene, layout);
  town::buildRoads(scene, layout);
  town::buildBlocks(scene, layout);
  town::buildCargoSlots(scene, layout, out);
  town::buildStreetFurniture(scene, layout);
  // buildGround leaves the pit uncovered and buildBlocks skips the quarry block; both are left to
  // this step.
  town::buildHazards(scene, layout, out);
  out.stopTemplate = &town::buildStopTemplate(scene);
  town::buildRoutes(scene, levels, out);
  return out;
}

}  // namespace scenes
