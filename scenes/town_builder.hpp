#pragma once
// The play scene's town: ground, roads, buildings, the hazards and the route drawings of every level,
// and the template the mission controller clones for each stop. The town only builds objects; the
// play scene's builder attaches the mission's components to what it returns.

#include <string>
#include <vector>

#include "engine/scene/scene.hpp"
#include "scenes/level_data.hpp"

namespace scenes {

// A trigger volume that raises a named mission event when the bus body enters it.
struct MissionVolume {
  engine::GameObject* object = nullptr;  // carries a trigger BoxCollider
  std::string event;                     // "fall", "passanger" (a worker) or "checkpoint"
};

struct TownBuild {
  // One object per level (index = level number): the route drawn on the road and that level's
  // checkpoint volumes under it. Built inactive; the mission controller shows the current one.
  std::vector<engine::GameObject*> MapRoute;
  // Every fall zone, worker zone and checkpoint volume (checkpoints are also under MapRoute[L]).
  std::vector<MissionVolume> missionVolumes;
  // The stop template, inactive. Children by name: "Zone" (a trigger BoxCollider covering the bay,
  // big enough for a bus with all six wheels inside), "PickPointSign", "DropPointSign",
  // "SpawnPos0".."SpawnPosN" (waiting passengers' places), "Door" (the shelter's door, if any).
  engine::GameObject* stopTemplate = nullptr;
  // Where the cargo cars park, side by side in the depot yard ("CargoSlot0".., under "CargoSlots").
  std::vector<engine::Transform*> cargoSlots;
};

// Builds the town for `levels` into `scene`.
TownBuild buildTown(engine::Scene& scene, const LevelTable& levels);

}  // namespace scenes
