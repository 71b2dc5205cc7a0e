// Stand-in town: today's placeholder streets plus a plain stop template and one empty route object a
// level, until the real town replaces it.
#include "scenes/town_builder.hpp"

#include "engine/physics/box_collider.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "scenes/play_build.hpp"

namespace scenes {

namespace {
engine::GameObject& stopTemplate(engine::Scene& scene) {
  using namespace engine;
  GameObject& stop = scene.createObject("MissionInfo");
  GameObject& zone = scene.createObject("Zone", &stop);
  auto& box = zone.addComponent<BoxCollider>();
  box.size = {5, 4, 16};
  box.center = {0, 2, 0};
  box.isTrigger = true;
  for (const char* sign : {"PickPointSign", "DropPointSign"}) {
    GameObject& s = scene.createObject(sign, &stop);
    s.transform().setLocalPosition({3.5f, 1.5f, 0});
    s.addComponent<MeshRenderer>().mesh = Mesh::box({0.3f, 3, 0.3f}, Color{1, 0.8f, 0.1f});
  }
  for (int i = 0; i < 4; ++i)
    scene.createObject("SpawnPos" + std::to_string(i), &stop).transform().setLocalPosition({4.5f, 0, -3.0f + 2.0f * i});
  stop.setActive(false);
  return stop;
}
}  // namespace

TownBuild buildTown(engine::Scene& scene, const LevelTable& levels) {
  buildPlayTown(scene);
  TownBuild out;
  for (std::size_t i = 0; i < levels.levels.size(); ++i) {
    engine::GameObject& route = scene.createObject("MapRoute" + std::to_string(i));
    route.setActive(false);
    out.MapRoute.push_back(&route);
  }
  out.stopTemplate = &stopTemplate(scene);
  return out;
}

}  // namespace scenes
