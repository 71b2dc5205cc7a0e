/*
 * Turns the bus body's entry into a mission event; a checkpoint passes its own object, since the
 * mission needs the place too.
 */
#include "mission/mission_trigger.hpp"

#include "engine/scene/game_object.hpp"
#include "mission/mission_manager.hpp"

void MissionTrigger::onTriggerEnter(const engine::Contact& c) {
  MissionManager* mm = MissionManager::instance;
  if (!mm || !c.other || c.other->name() != "body") return;
  if (name == "checkpoint") {
    mm->MissionTriggerEvent(&gameObject());
  } else {
    mm->MissionTriggerEvent(name);
  }
}

ENGINE_NAMES(MissionTrigger) { ENGINE_FIELD(name); }
