#pragma once
// What both region map components share: drawing the centres (and colours) from the run's random
// numbers, colouring the pixels by region or by distance, the picture and the board that shows it.

#include <memory>
#include <vector>

#include "ambient/voronoi_map.hpp"
#include "engine/core/vec3.hpp"

namespace engine {
class Random;
struct Mesh;
struct Picture;
}  // namespace engine

// Picture size in pixels.
struct PixelSize {
  int x = 64;  // W, columns, >= 1
  int y = 64;  // H, rows, >= 1
};

class RegionMapPicture {
 public:
  // Pixel colours at y * W + x.
  using Colors = std::vector<engine::Color>;

  // `regions` random centres (x then y, each in [0, size)); with `regionColors`, each centre's
  // r, g, b in [0, 1] are drawn right after its position.
  static VoronoiMap drawCentroids(engine::Random& random, PixelSize size, int regions, Colors* regionColors);
  // Every pixel takes its region's colour.
  static Colors byRegion(const VoronoiMap& map, const Colors& regionColors);
  // Every pixel is grey by its distance to its centre over the largest such distance.
  static Colors byDistance(const VoronoiMap& map);
  // A W x H picture, pixel (x, y) at column x and row y counted from the bottom, no smoothing.
  static std::shared_ptr<engine::Picture> picture(const Colors& pixels, PixelSize size);
  // A flat board in the object's x-y plane at 100 pixels per metre, its pivot at `pivot` (0..1 of
  // width and height), coloured per cell from the picture (at most 128 cells a side).
  static std::shared_ptr<engine::Mesh> board(const engine::Picture& picture, engine::Vec2 pivot);
};
