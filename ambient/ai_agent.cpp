/*
 * Gives AiAgent the shared crowd member names, its leader included.
 */
#include "ambient/ai_agent.hpp"

#include "ambient/crowd_names.hpp"

ENGINE_NAMES(AiAgent) { bindCrowdMemberNames(bind); }
