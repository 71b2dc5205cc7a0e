/*
 * Turns random centroids into a coloured picture and then into a flat mesh. drawCentroids makes
 * the map, and byRegion or byDistance gives one colour per pixel, lowest row first. picture packs
 * those colours into bytes with the top row first, and board turns the rows over again when it
 * reads them, so the mesh stands upright.
 */
#include "ambient/region_map_picture.hpp"

#include <algorithm>
#include <cfloat>

#include "engine/assets/mesh.hpp"
#include "engine/assets/sprite_library.hpp"
#include "engine/core/math_util.hpp"
#include "engine/core/random.hpp"

namespace {

constexpr float kPixelsPerMetre = 100;
// Caps a board at 128 cells a side; larger pictures are thinned out, not averaged.
constexpr int kMaxBoardCells = 128;

// The clamp comes first because a value outside 0 to 255 would wrap in the cast.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(engine::roundToInt(engine::clamp01(v) * 255)); }

}  // namespace

VoronoiMap RegionMapPicture::drawCentroids(engine::Random& random, PixelSize size, int regions, Colors* regionColors) {
  VoronoiMap map;
  map.width = size.x;
  map.height = size.y;
  // Each region draws x and y and then, if colours are wanted, r, g and b. Passing null for
  // regionColors therefore changes which random numbers the centroids after the first receive.
  for (int i = 0; i < regions; ++i) {
    VoronoiMap::Centroid c;
    c.x = random.range(0, size.x);
    c.y = random.range(0, size.y);
    map.centroids.push_back(c);
    if (regionColors) {
      const float r = random.value();
      const float g = random.value();
      const float b = random.value();
      // Appended, so the list must be empty on entry for its indices to match the regions.
      regionColors->push_back({r, g, b, 1});
    }
  }
  return map;
}

RegionMapPicture::Colors RegionMapPicture::byRegion(const VoronoiMap& map, const Colors& regionColors) {
  const std::vector<int> nearest = map.nearest();
  Colors out(nearest.size());
  // regionColors must hold an entry for each index that nearest() returns.
  for (std::size_t k = 0; k < nearest.size(); ++k) out[k] = regionColors[static_cast<std::size_t>(nearest[k])];
  return out;
}

RegionMapPicture::Colors RegionMapPicture::byDistance(const VoronoiMap& map) {
  const std::vector<float> dist = map.distances(map.nearest());
  float maxDist = -FLT_MAX;
  for (float d : dist) maxDist = std::max(maxDist, d);
  Colors out(dist.size());
  // A single-pixel picture has no distance to scale by: its one pixel (the centre) stays black.
  for (std::size_t k = 0; k < dist.size(); ++k) {
    // The farthest pixel becomes white: a distance of 5 with a maximum of 20 gives 0.25.
    const float grey = maxDist > 0 ? dist[k] / maxDist : 0.0f;
    out[k] = {grey, grey, grey, 1};
  }
  return out;
}

std::shared_ptr<engine::Picture> RegionMapPicture::picture(const Colors& pixels, PixelSize size) {
  auto pic = std::make_shared<engine::Picture>();
  pic->width = size.x;
  pic->height = size.y;
  pic->rgba.resize(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4);
  for (int y = 0; y < size.y; ++y)
    for (int x = 0; x < size.x; ++x) {
      const engine::Color& c = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(size.x) + static_cast<std::size_t>(x)];
      // With a height of 4, y = 0 goes to row 3.
      const std::size_t row = static_cast<std::size_t>(size.y - 1 - y);  // picture rows run top to bottom
      std::uint8_t* px = &pic->rgba[(row * static_cast<std::size_t>(size.x) + static_cast<std::size_t>(x)) * 4];
      px[0] = toByte(c.r);
      px[1] = toByte(c.g);
      px[2] = toByte(c.b);
      px[3] = toByte(c.a);
    }
  ++pic->revision;
  return pic;
}

std::shared_ptr<engine::Mesh> RegionMapPicture::board(const engine::Picture& picture, engine::Vec2 pivot) {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = "region map board";
  const int cellsX = std::min(picture.width, kMaxBoardCells);
  const int cellsY = std::min(picture.height, kMaxBoardCells);
  const float w = static_cast<float>(picture.width) / kPixelsPerMetre;
  const float h = static_cast<float>(picture.height) / kPixelsPerMetre;
  // pivot is a fraction of the board: 0.5 on a picture 200 pixels wide gives w = 2 and left = -1.
  const float left = -pivot.x * w, bottom = -pivot.y * h;
  auto cellColor = [&](int cx, int cy) {
    // Integer division picks the first pixel of a cell's span: with 256 pixels and 128 cells a
    // side, cell 3 reads column 6 and, counted from the bottom, row 249.
    const int px = cx * picture.width / cellsX;
    const int row = picture.height - 1 - cy * picture.height / cellsY;
    const std::uint8_t* p = &picture.rgba[(static_cast<std::size_t>(row) * static_cast<std::size_t>(picture.width) + static_cast<std::size_t>(px)) * 4];
    return engine::Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
  };
  // Exact comparison is enough here, as equal bytes divide to equal floats.
  auto same = [](const engine::Color& a, const engine::Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
  for (int cy = 0; cy < cellsY; ++cy)
    for (int cx = 0; cx < cellsX;) {
      // Hard pixel edges: each cell takes one pixel's colour, no blending between cells; a run of
      // cells of one colour along the row is one quad.
      const engine::Color col = cellColor(cx, cy);
      int end = cx + 1;
      while (end < cellsX && same(cellColor(end, cy), col)) ++end;
      const float x0 = left + w * static_cast<float>(cx) / static_cast<float>(cellsX);
      // The next run's left edge comes from the same formula and index, so neighbouring quads meet
      // without a gap.
      const float x1 = left + w * static_cast<float>(end) / static_cast<float>(cellsX);
      const float y0 = bottom + h * static_cast<float>(cy) / static_cast<float>(cellsY);
      const float y1 = bottom + h * static_cast<float>(cy + 1) / static_cast<float>(cellsY);
      const auto base = static_cast<std::uint32_t>(mesh->positions.size());
      for (const engine::Vec3 v : {engine::Vec3{x0, y0, 0}, engine::Vec3{x1, y0, 0}, engine::Vec3{x1, y1, 0}, engine::Vec3{x0, y1, 0}}) {
        mesh->positions.push_back(v);
        mesh->normals.push_back({0, 0, -1});
        mesh->colors.push_back(col);
      }
      // Two triangles share the diagonal from corner 0 to corner 2. Quads share no vertices, since
      // a shared one could carry only one of the two colours.
      for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh->indices.push_back(base + i);
      cx = end;
    }
  return mesh;
}
