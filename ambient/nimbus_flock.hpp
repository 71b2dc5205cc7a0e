#pragma once
// A crowd member whose leader is set in the scene.

#include "ambient/crowd_member.hpp"
#include "ambient/nimbus_flock_controller.hpp"
#include "engine/scene/name_table.hpp"

class NimbusFlock : public CrowdMember {
  ENGINE_COMPONENT(NimbusFlock)
 public:
  NimbusFlockController* leader = nullptr;  // set in the scene
  ENGINE_NAMED(NimbusFlock);

 protected:
  CrowdLeader* currentLeader() const override { return leader; }
};
