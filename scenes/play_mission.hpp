#pragma once
// The play scene's mission: the MissionManager object, the level tables from the level data, the
// town's stop template, hazard volumes and routes with their mission components, the widgets the
// mission writes (found by name), and the calls between the mission, the shell and the vehicles.

namespace engine {
class Scene;
}
class MissionManager;
class VehicleManager;

namespace scenes {

struct LevelTable;
struct TownBuild;

// The MissionManager object, made first so that its first frame (the level's start) runs before
// the cameras' first frames.
MissionManager& createMissionManager(engine::Scene& scene);
// Fills the MissionManager from the level table and the town, attaches the stop, hazard and load
// components, looks up its widgets by name and wires the shell's and the vehicles' calls into it.
// Call after the town, the vehicles, the shell and the driving controls are built.
void buildPlayMission(engine::Scene& scene, MissionManager& mm, const LevelTable& levels, const TownBuild& town,
                      VehicleManager& vm);

}  // namespace scenes
