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

void MissionInfo::inspect(engine::NameTable& in) {
  in.field("IsActive", IsActive);
  in.field("mid", mid);
  in.field("mIndex", mIndex);
  in.field("IsThisFinish", IsThisFinish);
  in.field("PickPointSign", PickPointSign);
  in.field("DropPointSign", DropPointSign);
  in.field("MapIcon", MapIcon);
  in.field("SpawnPos", SpawnPos);
  in.field("StopPassangerCount", StopPassangerCount);
  in.field("PassangerTotal", PassangerTotal);
  in.field("CamView", CamView);
  in.field("DoorAnimation", DoorAnimation);
  in.field("StopPath", StopPath);
  in.field("ExitNode", ExitNode);
  in.op("DoorAnimate", this, &MissionInfo::DoorAnimate);
}
