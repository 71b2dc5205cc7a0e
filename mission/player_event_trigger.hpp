#pragma once
// Notices when the whole vehicle stands still inside a stop's volume: it counts the wheel volumes
// inside, arms the stop when six or more are in, and on a standstill (rounded speed 0) while armed
// reports the stop to the mission controller. It sits on the stop's trigger volume; the stop record
// is on that object or one of its ancestors.

#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"

class MissionInfo;

class PlayerEventTrigger : public engine::Component {
  ENGINE_COMPONENT(PlayerEventTrigger)
 public:
  bool StopBus = false;      // at least six wheel contacts are inside
  bool triggerStay = false;  // armed: the next standstill inside reaches the stop
  int WheelCount = 0;        // wheel contacts inside (objects tagged "wheel")

  void start() override;
  void onTriggerEnter(const engine::Contact& c) override;
  void onTriggerStay(const engine::Contact& c) override;
  void onTriggerExit(const engine::Contact& c) override;
  ENGINE_NAMED(PlayerEventTrigger);

 private:
  MissionInfo* stopRecord() const;
};
