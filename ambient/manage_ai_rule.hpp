#pragma once
// A crowd leader that its members find through the `instance` slot (the last one created).

#include "ambient/crowd_leader.hpp"
#include "engine/scene/name_table.hpp"

class ManageAiRule : public CrowdLeader {
  ENGINE_COMPONENT(ManageAiRule)
 public:
  static ManageAiRule* instance;  // the last-created leader, or null

  void awake() override { instance = this; }
  ~ManageAiRule() override;
  ENGINE_NAMED(ManageAiRule);
};
