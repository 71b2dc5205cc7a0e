#include "scenes/road_strip.hpp"

#include "ambient/path_creator.hpp"
#include "ambient/road_creator.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/scene.hpp"

namespace scenes {

engine::GameObject& buildRoadStrip(engine::Scene& scene, const RoadStripSpec& spec) {
  engine::GameObject& obj = scene.createObject(spec.name);
  // A quarter turn about x lays the path's plane on the ground: path (x, y) -> world (x, z).
  obj.transform().setPose(spec.origin, engine::Quat::euler(90, 0, 0));
  auto& creator = obj.addComponent<PathCreator>();
  creator.CreatePath();
  const std::size_t n = spec.points.size();
  const bool validOpen = !spec.closed && n >= 4 && n % 3 == 1;
  const bool validClosed = spec.closed && n >= 6 && n % 3 == 0;
  if (validOpen || validClosed) {
    creator.path->points = spec.points;
    creator.path->isClosed = spec.closed;
  }
  auto& road = obj.addComponent<RoadCreator>();
  road.roadWidth = spec.roadWidth;
  road.spacing = spec.spacing;
  auto& renderer = obj.addComponent<engine::MeshRenderer>();
  renderer.color = spec.color;
  road.UpdateRoad();
  return obj;
}

}  // namespace scenes
