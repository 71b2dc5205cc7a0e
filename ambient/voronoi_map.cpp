#include "ambient/voronoi_map.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

namespace {

using Dist = std::int64_t;

// Squared distance from a centre to the nearest point of [x0, x1) x [y0, y1) (pixel centres).
Dist minDistToTile(const VoronoiMap::Centroid& c, int x0, int y0, int x1, int y1) {
  const Dist dx = c.x < x0 ? x0 - c.x : (c.x > x1 - 1 ? c.x - (x1 - 1) : 0);
  const Dist dy = c.y < y0 ? y0 - c.y : (c.y > y1 - 1 ? c.y - (y1 - 1) : 0);
  return dx * dx + dy * dy;
}

// Squared distance from a centre to the farthest pixel of the tile.
Dist maxDistToTile(const VoronoiMap::Centroid& c, int x0, int y0, int x1, int y1) {
  const Dist dx = std::max(std::abs(c.x - x0), std::abs(c.x - (x1 - 1)));
  const Dist dy = std::max(std::abs(c.y - y0), std::abs(c.y - (y1 - 1)));
  return dx * dx + dy * dy;
}

int tileSize(int width, int height, std::size_t regions) {
  // About a quarter of a region's side, so a tile sees only a handful of centres.
  const double side = std::sqrt(static_cast<double>(width) * height / static_cast<double>(std::max<std::size_t>(regions, 1)));
  return std::clamp(static_cast<int>(side / 4), 4, 32);
}

}  // namespace

int VoronoiMap::closestCentroidIndex(float px, float py, const std::vector<Centroid>& centroids) {
  int best = 0;
  float bestDist = FLT_MAX;
  for (std::size_t i = 0; i < centroids.size(); ++i) {
    const float dx = px - static_cast<float>(centroids[i].x);
    const float dy = py - static_cast<float>(centroids[i].y);
    const float d = std::sqrt(dx * dx + dy * dy);
    if (d < bestDist) {
      best = static_cast<int>(i);
      bestDist = d;
    }
  }
  return best;
}

std::vector<int> VoronoiMap::bruteNearest() const {
  std::vector<int> out(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      out[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
          closestCentroidIndex(static_cast<float>(x), static_cast<float>(y), centroids);
  return out;
}

std::vector<int> VoronoiMap::nearest() const {
  std::vector<int> out(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  if (centroids.empty()) return out;
  const int tile = tileSize(width, height, centroids.size());
  std::vector<int> candidates;
  candidates.reserve(centroids.size());
  for (int y0 = 0; y0 < height; y0 += tile)
    for (int x0 = 0; x0 < width; x0 += tile)
      fillTile(x0, y0, std::min(x0 + tile, width), std::min(y0 + tile, height), candidates, out);
  return out;
}

void VoronoiMap::fillTile(int x0, int y0, int x1, int y1, std::vector<int>& candidates, std::vector<int>& out) const {
  // Every pixel of the tile has some centre within `bound`; a centre whose float distance to the
  // whole tile is larger can neither win nor tie at any of its pixels.
  Dist bound = INT64_MAX;
  for (const Centroid& c : centroids) bound = std::min(bound, maxDistToTile(c, x0, y0, x1, y1));
  const float boundDist = std::sqrt(static_cast<float>(bound));
  candidates.clear();
  for (std::size_t i = 0; i < centroids.size(); ++i)
    if (std::sqrt(static_cast<float>(minDistToTile(centroids[i], x0, y0, x1, y1))) <= boundDist)
      candidates.push_back(static_cast<int>(i));
  // Below 2^22 distinct whole squared distances have distinct float roots, so comparing the
  // squares gives the float rule's answer; larger pictures compare the float distances themselves.
  const bool exactSquares = static_cast<Dist>(width) * width + static_cast<Dist>(height) * height < (Dist{1} << 22);
  for (int y = y0; y < y1; ++y) {
    int* row = &out[static_cast<std::size_t>(y) * static_cast<std::size_t>(width)];
    for (int x = x0; x < x1; ++x) {
      if (!exactSquares) {
        row[x] = closestAmong(static_cast<float>(x), static_cast<float>(y), candidates);
        continue;
      }
      int best = candidates.front();
      Dist bestDist = INT64_MAX;
      for (int i : candidates) {  // in index order, strictly closer: ties keep the lowest index
        const Centroid& c = centroids[static_cast<std::size_t>(i)];
        const Dist dx = x - c.x, dy = y - c.y;
        const Dist d = dx * dx + dy * dy;
        if (d < bestDist) {
          bestDist = d;
          best = i;
        }
      }
      row[x] = best;
    }
  }
}

int VoronoiMap::closestAmong(float px, float py, const std::vector<int>& candidates) const {
  int best = candidates.front();
  float bestDist = FLT_MAX;
  for (int i : candidates) {
    const Centroid& c = centroids[static_cast<std::size_t>(i)];
    const float dx = px - static_cast<float>(c.x);
    const float dy = py - static_cast<float>(c.y);
    const float d = std::sqrt(dx * dx + dy * dy);
    if (d < bestDist) {
      best = i;
      bestDist = d;
    }
  }
  return best;
}

std::vector<float> VoronoiMap::distances(const std::vector<int>& nearestIndex) const {
  std::vector<float> out(nearestIndex.size());
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::size_t k = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
      const Centroid& c = centroids[static_cast<std::size_t>(nearestIndex[k])];
      const float dx = static_cast<float>(x - c.x), dy = static_cast<float>(y - c.y);
      out[k] = std::sqrt(dx * dx + dy * dy);
    }
  return out;
}
