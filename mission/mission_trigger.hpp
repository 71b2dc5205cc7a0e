#pragma once
// A volume that raises a named mission event when the bus body enters it: "fall" (a fall zone),
// "passanger" (around a worker) or "checkpoint" (moves the respawn point to this volume).

#include <string>

#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"

class MissionTrigger : public engine::Component {
  ENGINE_COMPONENT(MissionTrigger)
 public:
  std::string name = "fall";  // the event this volume raises

  void onTriggerEnter(const engine::Contact& c) override;
  ENGINE_NAMED(MissionTrigger);
};
