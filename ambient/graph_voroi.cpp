/*
 * Generates one random region picture at start and publishes it under a name of its own. The draw
 * mode picks one of two paths: both get a map from drawCentroids, turn it into one colour per
 * pixel and pack the result through GetImageFromColorArray.
 */
#include "ambient/graph_voroi.hpp"

#include "engine/assets/sprite_library.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/services/services.hpp"

void GraphVoroi::start() {
  texture = drawByDistance ? GetDiagramByDistance() : GetDiagram();
  // The instance id keeps two of these components on different objects from sharing a library
  // entry.
  sprite = "GraphVoroi" + std::to_string(gameObject().instanceId());
  engine().sprites().add(sprite, texture);
  if (auto* renderer = gameObject().getComponent<engine::MeshRenderer>())
    renderer->mesh = RegionMapPicture::board(*texture, {0.5f, 0.5f});
}

std::shared_ptr<engine::Picture> GraphVoroi::GetDiagram() {
  RegionMapPicture::Colors regionColors;
  // Map and colours come from one call and must stay paired, since byRegion combines them.
  const VoronoiMap map = RegionMapPicture::drawCentroids(engine().random(), imageDim, regionAmount, &regionColors);
  return GetImageFromColorArray(RegionMapPicture::byRegion(map, regionColors));
}

std::shared_ptr<engine::Picture> GraphVoroi::GetDiagramByDistance() {
  const VoronoiMap map = RegionMapPicture::drawCentroids(engine().random(), imageDim, regionAmount, nullptr);
  return GetImageFromColorArray(RegionMapPicture::byDistance(map));
}

int GraphVoroi::GetClosestCentroidIndex(engine::Vec2 pixelPos, const std::vector<VoronoiMap::Centroid>& centroids) {
  return VoronoiMap::closestCentroidIndex(pixelPos.x, pixelPos.y, centroids);
}

std::shared_ptr<engine::Picture> GraphVoroi::GetImageFromColorArray(const RegionMapPicture::Colors& pixelColors) const {
  return RegionMapPicture::picture(pixelColors, imageDim);
}

ENGINE_NAMES(GraphVoroi) {
  // Exposed as one text, x first: 256 by 128 reads "256,128".
  bind.computed("imageDim", [](GraphVoroi& self) {
    return std::to_string(self.imageDim.x) + "," + std::to_string(self.imageDim.y);
  });
  ENGINE_FIELD(regionAmount);
  ENGINE_FIELD(drawByDistance);
  ENGINE_FIELD(sprite);
}
