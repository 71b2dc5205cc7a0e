#pragma once
// A random region map drawn once, on the first frame (CreateMap), kept in Voroimap and shown on the
// renderer named in the scene as a board of 100 pixels per metre whose top-right corner is at that
// renderer's object.

#include <memory>
#include <vector>

#include "ambient/region_map_picture.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"

namespace engine {
class MeshRenderer;
struct Picture;
}  // namespace engine

class GraphVoroiCheck : public engine::Component {
  ENGINE_COMPONENT(GraphVoroiCheck)
 public:
  PixelSize imageDim;                         // picture size in pixels, each >= 1
  int regionAmount = 16;                      // number of regions, >= 1
  bool drawnByDistance = false;               // grey distance picture instead of region colours
  engine::MeshRenderer* spriteimage = nullptr;  // where the picture is shown; none shows nothing
  std::shared_ptr<engine::Picture> Voroimap;  // the generated picture, kept after generation
  float width = 1;                            // not used by the map
  float height = 1;                           // not used by the map

  void start() override { CreateMap(); }
  // Generates the picture in the chosen mode and shows it.
  void CreateMap();
  // Region colours: every pixel takes its nearest centre's random colour.
  std::shared_ptr<engine::Picture> GetMap();
  // Grey by distance to the nearest centre.
  std::shared_ptr<engine::Picture> GetMapByDistance();
  // Index of the centre nearest to pixelPos; ties go to the lowest index.
  static int GetClosestCentroidIndex(engine::Vec2 pixelPos, const std::vector<VoronoiMap::Centroid>& centroids);
  // A point-filtered picture of imageDim from colours at y * W + x.
  std::shared_ptr<engine::Picture> GetImageFromColorArray(const RegionMapPicture::Colors& pixelColors) const;
  ENGINE_NAMED(GraphVoroiCheck);
};
