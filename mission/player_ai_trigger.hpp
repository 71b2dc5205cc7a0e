#pragma once
// On the player's vehicle: a collision with anything but the ground (tagged "Finish") or another
// vehicle body costs health through the mission's "health" event.

#include <string>

#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"

class PlayerAiTrigger : public engine::Component {
  ENGINE_COMPONENT(PlayerAiTrigger)
 public:
  std::string triggerName = "ai";  // carried by the component; nothing reads it

  void onCollisionEnter(const engine::Contact& c) override;
  ENGINE_NAMED(PlayerAiTrigger);
};
