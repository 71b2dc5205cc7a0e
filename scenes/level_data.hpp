#pragma once
// The play scene's level tables from data/levels.json: for each level number the stops, the start
// pose, the clock and the coins, the route drawn on the road and the checkpoints along it. Loaded
// and checked once when the play scene is built; the mission controller trusts it afterwards.

#include <string>
#include <vector>

#include "engine/core/vec3.hpp"

namespace scenes {

// A place and a heading on the ground.
struct LevelPose {
  engine::Vec3 position;  // metres, world
  float yaw = 0;          // degrees about +Y; 0 faces +Z
};

struct LevelEntry {
  int LevelPick = 0;          // pick-up stops before the finish, 0 to 3
  LevelPose StartPos;         // where the bus stands when the level starts
  LevelPose DropPos2;         // the finish
  LevelPose DropPos3;         // first pick-up stop (used when LevelPick >= 1)
  LevelPose DropPos4;         // second pick-up stop (LevelPick >= 2)
  LevelPose DropPos5;         // third pick-up stop (LevelPick == 3)
  float MissionTime = 0;      // seconds on the clock, every mode but free mode
  int MissionCoin = 0;        // base coins
  int MissionTCoin = 0;       // base coins of the time-mode variant
  std::vector<engine::Vec3> route;       // points of the route drawn on the road, start to finish
  std::vector<LevelPose> checkpoints;    // respawn points along the route
};

struct LevelTable {
  std::vector<LevelEntry> levels;  // indexed by level number ("levelnumber")

  // Reads and checks the file; on a problem `error` names the file, the table and the index.
  static bool load(const std::string& path, LevelTable& out, std::string& error);
  // The table from data/levels.json (dataDir()), loaded once; empty when the file is broken.
  static const LevelTable& standard();
  // Why standard() is empty ("" when it loaded).
  static const std::string& standardError();
  // Levels every table must hold: career plays 0 to kLevelCount - 1 (random and time levels draw
  // from within it, free mode uses 0 and 3).
  static constexpr int kLevelCount = 20;
};

}  // namespace scenes
