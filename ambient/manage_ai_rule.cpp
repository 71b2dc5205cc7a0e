/*
 * Empties the leader slot on destruction, unless a later leader holds it.
 */
#include "ambient/manage_ai_rule.hpp"

#include "ambient/crowd_names.hpp"

ManageAiRule* ManageAiRule::instance = nullptr;

ManageAiRule::~ManageAiRule() {
  if (instance == this) instance = nullptr;
}

ENGINE_NAMES(ManageAiRule) { bindCrowdLeaderNames(bind); }
