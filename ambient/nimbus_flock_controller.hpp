#pragma once
// A crowd leader that its members name in their own `leader` field.

#include "ambient/crowd_leader.hpp"
#include "engine/scene/name_table.hpp"

class NimbusFlockController : public CrowdLeader {
  ENGINE_COMPONENT(NimbusFlockController)
 public:
  ENGINE_NAMED(NimbusFlockController);
};
