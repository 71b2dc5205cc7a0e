#pragma once
// A pedestrian that walks to its Target on the navigation mesh: on its first frame it takes the
// agent on its object, gives it a speed in [4, 5] m/s and the target's position, and never again.

#include "ambient/nav_agent.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"

namespace engine {
class Transform;
}

class CrowdAgent : public engine::Component {
  ENGINE_COMPONENT(CrowdAgent)
 public:
  engine::Transform* Target = nullptr;  // where to walk; none leaves the agent where it is
  NavAgent* agent = nullptr;            // the object's own agent, found on the first frame

  void start() override;
  ENGINE_NAMED(CrowdAgent);
};
