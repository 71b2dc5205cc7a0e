#include "ambient/crowd_agent.hpp"

#include "engine/core/random.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/services/services.hpp"

void CrowdAgent::start() {
  agent = gameObject().getComponent<NavAgent>();
  if (!agent) return;  // no agent on the object: nothing to walk with
  agent->setSpeed(engine().random().range(4.0f, 5.0f));
  if (Target) agent->setDestination(Target->position());
}

ENGINE_NAMES(CrowdAgent) { ENGINE_FIELD(agent); }
