/*
 * Turns the town's JSON description into a checked layout and answers how far a point is from the
 * roads. Loading fills a local layout, rounding each road's corners on the way, and hands it to
 * the caller only when everything has been read, so a failed load leaves the caller's layout as it
 * was. The shared layout is loaded through the same path, with failure turned into an exception.
 * Distance queries walk the rounded centre lines, whose closed loops repeat their first point at
 * the end.
 */
#include "scenes/town_layout.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/math_util.hpp"
#include "scenes/vehicle_catalog.hpp"

namespace scenes {

namespace {
using nlohmann::json;
using engine::Vec3;

constexpr float kPi = 3.14159265358979f;

// The messages name no field: load's catch puts the path and the current field in front of them.
TownRect readRect(const json& j) {
  if (!j.is_array() || j.size() != 4) throw std::runtime_error("must be [x0, z0, x1, z1]");
  TownRect r{j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
  if (r.x1 <= r.x0 || r.z1 <= r.z0) throw std::runtime_error("must have x0 < x1 and z0 < z1");
  return r;
}

Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }

// Replaces every corner of the polyline by an arc of `radius` (points every ~5 degrees).
std::vector<Vec3> roundCorners(const std::vector<Vec3>& pts, bool closed, float radius) {
  // Nothing to round: the points are returned as given, with the first repeated for a closed line.
  // pts must not be empty then, which load makes sure of.
  if (radius <= 0 || pts.size() < 3) {
    std::vector<Vec3> out = pts;
    if (closed) out.push_back(pts.front());
    return out;
  }
  std::vector<Vec3> out;
  const std::size_t n = pts.size();
  for (std::size_t i = 0; i < n; ++i) {
    const bool end = !closed && (i == 0 || i == n - 1);
    if (end) {
      out.push_back(pts[i]);
      continue;
    }
    // The indices wrap round for closed lines; the ends of an open one were dealt with above.
    const Vec3 p = pts[i], prev = pts[(i + n - 1) % n], next = pts[(i + 1) % n];
    const Vec3 a = engine::normalize(flat(prev - p)), b = engine::normalize(flat(next - p));
    // The angle between the two legs, a quarter turn for a right-angled corner. The clamp is
    // needed because rounding can push the dot product just past 1, where acos gives NaN.
    const float turn = std::acos(std::clamp(a.dot(b), -1.0f, 1.0f));
    // A right angle with radius 20 gives a cut of 20 and a centre 28.3 from the corner. A segment
    // has to be at least as long as the cuts at its two ends, or the arcs run into each other.
    const float cut = radius / std::tan(turn / 2);  // from the corner to where the arc starts
    const Vec3 s = p + a * cut, e = p + b * cut;
    const Vec3 bis = engine::normalize(a + b);
    const Vec3 c = p + bis * (radius / std::sin(turn / 2));
    float a0 = std::atan2(s.z - c.z, s.x - c.x), a1 = std::atan2(e.z - c.z, e.x - c.x);
    // Brought into -pi to pi so that the arc takes the short way: from 170 to -100 degrees the
    // difference is -270, which becomes +90.
    float da = a1 - a0;
    while (da > kPi) da -= 2 * kPi;
    while (da < -kPi) da += 2 * kPi;
    const int steps = std::max(2, static_cast<int>(std::fabs(da) / (5 * kPi / 180)));
    // Both ends are included, so the arc starts and stops exactly on the legs and the straight
    // between two arcs is simply the gap between their points.
    for (int k = 0; k <= steps; ++k) {
      const float t = a0 + da * static_cast<float>(k) / static_cast<float>(steps);
      out.push_back({c.x + radius * std::cos(t), 0, c.z + radius * std::sin(t)});
    }
  }
  if (closed) out.push_back(out.front());
  return out;
}

// Projects the point onto the segment and clamps to its ends: for (0, 0) to (10, 0) and the point
// (13, 4), t goes from 1.3 to 1 and the result is 5. A segment without length counts as a point.
float segmentDistance(float x, float z, Vec3 a, Vec3 b) {
  const float dx = b.x - a.x, dz = b.z - a.z, len2 = dx * dx + dz * dz;
  float t = len2 > 0 ? ((x - a.x) * dx + (z - a.z) * dz) / len2 : 0;
  t = std::clamp(t, 0.0f, 1.0f);
  return std::hypot(x - (a.x + dx * t), z - (a.z + dz * t));
}
}  // namespace

bool TownLayout::load(const std::string& path, TownLayout& out, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  TownLayout t;
  // Set ahead of the reads, so that the catch below can say where a value was missing or wrong.
  std::string field = "(file)";
  try {
    const json root = json::parse(in, nullptr, true, /*ignore_comments=*/true);
    field = "world";
    t.half = root.at("world").at("half").get<float>();
    t.wallHeight = root.at("world").at("wallHeight").get<float>();
    if (t.half < 50) throw std::runtime_error("half must be at least 50 metres");
    field = "roadWidth";
    t.roadWidth = root.at("roadWidth").get<float>();
    field = "pavementWidth";
    t.pavementWidth = root.at("pavementWidth").get<float>();
    field = "kerbHeight";
    t.kerbHeight = root.at("kerbHeight").get<float>();
    const json& roads = root.at("roads");
    for (std::size_t i = 0; i < roads.size(); ++i) {
      field = "roads[" + std::to_string(i) + "]";
      const json& r = roads[i];
      TownRoad road;
      road.name = r.at("name").get<std::string>();
      road.closed = r.value("closed", false);
      std::vector<Vec3> pts;
      for (const json& p : r.at("points")) pts.push_back({p.at(0).get<float>(), 0, p.at(1).get<float>()});
      if (pts.size() < 2) throw std::runtime_error("needs at least two points");
      road.cornerRadius = r.value("cornerRadius", 0.0f);
      road.line = roundCorners(pts, road.closed, road.cornerRadius);
      road.corners = pts;
      t.roads.push_back(std::move(road));
    }
    const json& blocks = root.at("blocks");
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      field = "blocks[" + std::to_string(i) + "]";
      TownBlock b;
      b.kind = blocks[i].at("kind").get<std::string>();
      b.rect = readRect(blocks[i].at("rect"));
      // Without a seed the block's place in the list is used, so inserting a block earlier changes
      // the seed of later ones that give none.
      b.seed = blocks[i].value("seed", static_cast<int>(i));
      t.blocks.push_back(b);
    }
    field = "quarryPit";
    t.pit = readRect(root.at("quarryPit").at("rect"));
    t.pitDepth = root.at("quarryPit").at("depth").get<float>();
    field = "roadWorks";
    t.works = readRect(root.at("roadWorks").at("rect"));
    for (const json& w : root.at("roadWorks").at("workers")) t.workers.push_back({w.at(0).get<float>(), 0, w.at(1).get<float>()});
    field = "lampSpacing";
    t.lampSpacing = root.at("lampSpacing").get<float>();
    if (t.lampSpacing < 5) throw std::runtime_error("spacing too small");
    field = "vergeTreeSpacing";
    t.vergeTreeSpacing = root.at("vergeTreeSpacing").get<float>();
    if (t.vergeTreeSpacing < 3) throw std::runtime_error("spacing too small");
  } catch (const std::exception& e) {
    error = path + ": " + field + ": " + e.what();
    return false;
  }
  out = std::move(t);
  return true;
}

const TownLayout& TownLayout::standard() {
  // Built on the first call, even with several threads calling. If loading throws, nothing is kept
  // and the next call tries again.
  static const TownLayout layout = [] {
    TownLayout t;
    std::string error;
    if (!load(dataDir() + "/town.json", t, error)) throw std::runtime_error(error);
    return t;
  }();
  return layout;
}

// index is not checked. A line with fewer than two points gives the largest float.
float TownLayout::distanceToRoad(std::size_t index, float x, float z) const {
  const auto& line = roads[index].line;
  float best = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i + 1 < line.size(); ++i) best = std::min(best, segmentDistance(x, z, line[i], line[i + 1]));
  return best;
}

// No index equals -1, so the default skips nothing. With no road left to measure, the result is
// the largest float.
float TownLayout::distanceToRoads(float x, float z, int skip) const {
  float best = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < roads.size(); ++i)
    if (static_cast<int>(i) != skip) best = std::min(best, distanceToRoad(i, x, z));
  return best;
}

}  // namespace scenes
