#pragma once
// A crowd member whose leader is the last-created ManageAiRule, looked up on its first frame.

#include "ambient/crowd_member.hpp"
#include "ambient/manage_ai_rule.hpp"
#include "engine/scene/name_table.hpp"

class AiAgent : public CrowdMember {
  ENGINE_COMPONENT(AiAgent)
 public:
  ManageAiRule* leader = nullptr;  // found on the first frame
  ENGINE_NAMED(AiAgent);

 protected:
  CrowdLeader* currentLeader() const override { return leader; }
  void findLeader() override { leader = ManageAiRule::instance; }
};
