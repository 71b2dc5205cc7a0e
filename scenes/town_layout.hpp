#pragma once
// The town's layout from data/town.json: the world's size, the roads as centre-line polylines,
// the blocks between them and what fills each, the quarry's pit and the road works.

#include <string>
#include <vector>

#include "engine/core/vec3.hpp"

namespace scenes {

// An axis-aligned rectangle of the ground plane, metres.
struct TownRect {
  float x0 = 0, z0 = 0, x1 = 0, z1 = 0;
  bool contains(float x, float z, float margin = 0) const {
    return x > x0 - margin && x < x1 + margin && z > z0 - margin && z < z1 + margin;
  }
};

struct TownRoad {
  std::string name;
  std::vector<engine::Vec3> line;  // centre line, y = 0, corners already rounded into curves
  bool closed = false;             // the last point joins the first
  std::vector<engine::Vec3> corners;  // the points as given, before rounding, y = 0
  float cornerRadius = 0;             // metres; the corners of `line` are arcs of this radius
};

struct TownBlock {
  std::string kind;  // "houses", "shops", "downtown", "industrial", "park", "depot", "quarry"
  TownRect rect;
  int seed = 0;      // varies the buildings
};

struct TownLayout {
  float half = 200;          // the world spans [-half, half] on x and z, metres
  float wallHeight = 4;      // the closing wall, metres
  float roadWidth = 11;      // asphalt, metres
  float pavementWidth = 3.5; // each side, metres
  float kerbHeight = 0.12;   // pavement above the road, metres
  std::vector<TownRoad> roads;
  std::vector<TownBlock> blocks;
  TownRect pit;              // the quarry's hole
  float pitDepth = 14;       // metres below the ground
  TownRect works;            // the closed lane of the road works
  std::vector<engine::Vec3> workers;  // where the workers stand
  float lampSpacing = 32;    // metres between street lamps
  float vergeTreeSpacing = 11;  // metres between trees outside the ring road

  // Reads and checks the file; on a problem `error` names the file and the field.
  static bool load(const std::string& path, TownLayout& out, std::string& error);
  // The layout from data/town.json, loaded once (a broken file throws: it ships with the game).
  static const TownLayout& standard();

  // Distance on the ground plane from (x, z) to the centre line of road `index`, metres.
  float distanceToRoad(std::size_t index, float x, float z) const;
  // Distance to the nearest road's centre line, skipping road `skip` (-1: none), metres.
  float distanceToRoads(float x, float z, int skip = -1) const;
};

}  // namespace scenes
