/*
 * Reports "ground" and deactivates its own object on hitting something tagged "Finish", unless
 * that object is named "body".
 */
#include "mission/transport_object.hpp"

#include "engine/scene/game_object.hpp"
#include "mission/mission_manager.hpp"

void TransportObject::onCollisionEnter(const engine::Contact& c) {
  if (!c.other || c.other->name() == "body" || !c.other->compareTag("Finish")) return;
  if (MissionManager::instance) MissionManager::instance->MissionTriggerEvent("ground");
  gameObject().setActive(false);
}
