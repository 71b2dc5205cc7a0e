#pragma once
// The nearest-centre map behind the region map components: every pixel (x, y) of a W x H picture
// belongs to its nearest centre by Euclidean distance, ties going to the lowest index.
//
// nearest() is exact and fast: the picture is cut into square tiles, and for each tile only the
// centres that can be nearest to one of its pixels are kept (a centre whose closest point of the
// tile is farther than some other centre's farthest point never wins there). Squared distances
// of integer pixels are compared as whole numbers where that gives the float rule's answer, and as
// float distances on very large pictures. bruteNearest() is the plain scan.

#include <vector>

struct VoronoiMap {
  struct Centroid {
    int x = 0, y = 0;  // pixel column and row
  };

  int width = 1;                   // W, pixels, >= 1
  int height = 1;                  // H, pixels, >= 1
  std::vector<Centroid> centroids;  // at least one

  // Index of the nearest centre for every pixel, at y * W + x.
  std::vector<int> nearest() const;
  // The same, by scanning every centre for every pixel.
  std::vector<int> bruteNearest() const;
  // Distance of every pixel to its nearest centre, at y * W + x.
  std::vector<float> distances(const std::vector<int>& nearestIndex) const;
  // The nearest centre of one point by the plain scan (ties to the lowest index).
  static int closestCentroidIndex(float px, float py, const std::vector<Centroid>& centroids);

 private:
  int closestAmong(float px, float py, const std::vector<int>& candidates) const;
  void fillTile(int x0, int y0, int x1, int y1, std::vector<int>& candidates, std::vector<int>& out) const;
};
