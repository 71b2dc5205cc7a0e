/*
 * Resolves a stop record's references by name under its own object, plays its door tweens in
 * either direction and registers its fields and door operation by name. MissionInit() calls
 * bindParts() right after cloning, before it reads the signs, the icon or the slots.
 */
#include "mission/mission_info.hpp"

#include "engine/minimap/minimap_item.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/tween.hpp"

void MissionInfo::bindParts() {
  engine::Transform& self = transform();
  auto child = [&self](const std::string& name) -> engine::GameObject* {
    engine::Transform* t = self.find(name);
    return t ? &t->gameObject() : nullptr;
  };
  PickPointSign = child("PickPointSign");
  DropPointSign = child("DropPointSign");
  MapIcon = gameObject().getComponentInChildren<engine::MinimapItem>(true);
  SpawnPos.clear();
  // Slots must be numbered from 0 without a gap: with SpawnPos0, SpawnPos1 and SpawnPos3 the
  // search ends at 2 and two slots are kept.
  for (int i = 0; engine::Transform* t = self.find("SpawnPos" + std::to_string(i)); ++i) SpawnPos.push_back(t);
  DoorAnimation.clear();
  if (engine::GameObject* door = child("Door")) DoorAnimation = door->getComponentsInChildren<engine::Tween>(true);
}

void MissionInfo::DoorAnimate(bool active) {
  for (engine::Tween* t : DoorAnimation) {
    if (!t) continue;
    if (active) {
      t->restart();
    } else {
      t->playBackwards();
    }
  }
}

ENGINE_NAMES(MissionInfo) {
  ENGINE_FIELD(IsActive);
  ENGINE_FIELD(mid);
  ENGINE_FIELD(mIndex);
  ENGINE_FIELD(IsThisFinish);
  ENGINE_FIELD(PickPointSign);
  ENGINE_FIELD(DropPointSign);
  ENGINE_FIELD(MapIcon);
  ENGINE_FIELD(SpawnPos);
  ENGINE_FIELD(StopPassangerCount);
  ENGINE_FIELD(PassangerTotal);
  ENGINE_FIELD(CamView);
  ENGINE_FIELD(DoorAnimation);
  ENGINE_FIELD(StopPath);
  ENGINE_FIELD(ExitNode);
  ENGINE_OP(DoorAnimate);
}
