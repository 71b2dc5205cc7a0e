/*
 * Reports collisions of the player's vehicle to the mission as "health" events, leaving the cost
 * itself to MissionManager.
 */
#include "mission/player_ai_trigger.hpp"

#include "engine/scene/game_object.hpp"
#include "mission/mission_manager.hpp"

void PlayerAiTrigger::onCollisionEnter(const engine::Contact& c) {
  if (!c.other || c.other->compareTag("Finish") || c.other->name() == "body") return;
  if (MissionManager::instance) MissionManager::instance->MissionTriggerEvent("health");
}

ENGINE_NAMES(PlayerAiTrigger) { ENGINE_FIELD(triggerName); }
