#pragma once
// A random region map drawn once, on the first frame, and shown on this object: a picture in the
// sprite library (named "GraphVoroi<object id>") and, when the object has a MeshRenderer, a board
// of 100 pixels per metre centred on the object.

#include <memory>
#include <string>
#include <vector>

#include "ambient/region_map_picture.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"

namespace engine {
struct Picture;
}

class GraphVoroi : public engine::Component {
  ENGINE_COMPONENT(GraphVoroi)
 public:
  PixelSize imageDim;          // picture size in pixels, each >= 1
  int regionAmount = 16;       // number of regions, >= 1
  bool drawByDistance = false;  // grey distance picture instead of region colours
  std::shared_ptr<engine::Picture> texture;  // the picture shown, once generated
  std::string sprite;                        // its name in the sprite library

  void start() override;
  // Region colours: every pixel takes its nearest centre's random colour.
  std::shared_ptr<engine::Picture> GetDiagram();
  // Grey by distance to the nearest centre: black at the centres, white at the farthest pixel.
  std::shared_ptr<engine::Picture> GetDiagramByDistance();
  // Index of the centre nearest to pixelPos; ties go to the lowest index.
  static int GetClosestCentroidIndex(engine::Vec2 pixelPos, const std::vector<VoronoiMap::Centroid>& centroids);
  // A point-filtered picture of imageDim from colours at y * W + x.
  std::shared_ptr<engine::Picture> GetImageFromColorArray(const RegionMapPicture::Colors& pixelColors) const;
  ENGINE_NAMED(GraphVoroi);
};
