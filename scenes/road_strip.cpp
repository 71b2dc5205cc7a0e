#include "scenes/road_strip.hpp"

#include "ambient/path_creator.hpp"
#include "ambient/road_creator.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/scene.hpp"

namespace scenes {

engine::GameObject& buildRoadStrip(engine::Scene& scene, const RoadStripLayout& strip) {
  engine::GameObject& obj = scene.createObject(strip.name);
  // A quarter turn about x lays the path's plane on the ground: path (x, y) -> world (x, z).
  obj.transform().setPose(strip.origin, engine::Quat::euler(90, 0, 0));
  auto& creator = obj.addComponent<PathCreator>();
  creator.CreatePath();
  const std::size_t n = strip.points.size();
  const bool validOpen = !strip.closed && n >= 4 && n % 3 == 1;
  const bool validClosed = strip.closed && n >= 6 && n % 3 == 0;
  if (validOpen || validClosed) {
    creator.path->points = strip.points;
    creator.path->isClosed = strip.closed;
  }
  auto& road = obj.addComponent<RoadCreator>();
  road.roadWidth = strip.roadWidth;
  road.spacing = strip.spacing;
  auto& renderer = obj.addComponent<engine::MeshRenderer>();
  renderer.color = strip.color;
  renderer.castShadows = false;  // flat on the ground: its shadow would fall only on itself
  road.UpdateRoad();
  return obj;
}

}  // namespace scenes
