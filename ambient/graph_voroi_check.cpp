/*
 * Draws a random region picture and hands it to a renderer chosen in the scene. CreateMap selects
 * colour or distance drawing, and both paths share the engine's random source and end in
 * GetImageFromColorArray.
 */
#include "ambient/graph_voroi_check.hpp"

#include "engine/render/mesh_renderer.hpp"
#include "engine/services/services.hpp"

void GraphVoroiCheck::CreateMap() {
  // Every call draws a fresh random map and replaces the kept picture, also when CreateMap is run
  // by name after the start. Without a renderer the picture is still generated and kept.
  Voroimap = drawnByDistance ? GetMapByDistance() : GetMap();
  if (spriteimage) spriteimage->mesh = RegionMapPicture::board(*Voroimap, {1, 1});
}

std::shared_ptr<engine::Picture> GraphVoroiCheck::GetMap() {
  RegionMapPicture::Colors regionColors;
  const VoronoiMap map = RegionMapPicture::drawCentroids(engine().random(), imageDim, regionAmount, &regionColors);
  return GetImageFromColorArray(RegionMapPicture::byRegion(map, regionColors));
}

std::shared_ptr<engine::Picture> GraphVoroiCheck::GetMapByDistance() {
  // Null asks for no region colours, as the shading is worked out from the map alone.
  const VoronoiMap map = RegionMapPicture::drawCentroids(engine().random(), imageDim, regionAmount, nullptr);
  return GetImageFromColorArray(RegionMapPicture::byDistance(map));
}

int GraphVoroiCheck::GetClosestCentroidIndex(engine::Vec2 pixelPos, const std::vector<VoronoiMap::Centroid>& centroids) {
  return VoronoiMap::closestCentroidIndex(pixelPos.x, pixelPos.y, centroids);
}

std::shared_ptr<engine::Picture> GraphVoroiCheck::GetImageFromColorArray(const RegionMapPicture::Colors& pixelColors) const {
  return RegionMapPicture::picture(pixelColors, imageDim);
}

ENGINE_NAMES(GraphVoroiCheck) {
  bind.computed("imageDim", [](GraphVoroiCheck& self) {
    return std::to_string(self.imageDim.x) + "," + std::to_string(self.imageDim.y);
  });
  ENGINE_FIELD(regionAmount);
  ENGINE_FIELD(drawnByDistance);
  ENGINE_FIELD(spriteimage);
  ENGINE_FIELD(width);
  ENGINE_FIELD(height);
  ENGINE_OP(CreateMap);
}
