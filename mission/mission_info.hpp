#pragma once
// The record of one stop of a level: its identity, whether it is the finish, its signs, its
// minimap icon, its passengers' spawn slots and its door animation. The mission controller clones
// it from a template for every stop and marks it reached once.

#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"

namespace engine {
class MinimapItem;
class Tween;
}  // namespace engine

class MissionInfo : public engine::Component {
  ENGINE_COMPONENT(MissionInfo)
 public:
  bool IsActive = true;                          // not reached yet
  int mid = 0;                                   // the clone's unique object identity
  int mIndex = 0;                                // index in MissionManager.missionList, set when reached
  bool IsThisFinish = false;                     // this stop is the finish
  engine::GameObject* PickPointSign = nullptr;   // shown at a pick-up stop until it is reached
  engine::GameObject* DropPointSign = nullptr;   // shown at the finish until it is reached
  engine::MinimapItem* MapIcon = nullptr;        // the stop's icon on the minimap
  std::vector<engine::Transform*> SpawnPos;      // waiting passengers' places (only their count is used)
  int StopPassangerCount = 0;                    // carried by the record
  int PassangerTotal = 0;                        // passengers of this stop
  engine::Transform* CamView = nullptr;          // carried by the record
  std::vector<engine::Tween*> DoorAnimation;     // the stop's door animation
  std::vector<engine::Transform*> StopPath;      // carried by the record
  engine::GameObject* ExitNode = nullptr;        // carried by the record

  // Finds the record's parts among its own object's children by name ("PickPointSign",
  // "DropPointSign", "SpawnPos0"..., the tweens under "Door") and its minimap item: a clone's
  // references then name its own parts, not the template's.
  void bindParts();
  // Plays the door animation forward (open) or backward (close).
  void DoorAnimate(bool active);

  ENGINE_NAMED(MissionInfo);
};
