#pragma once
// An ordered list of road positions that traffic drivers follow.

#include <vector>

#include "engine/core/vec3.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/inspector.hpp"

namespace engine {

class WaypointContainer : public Component {
  ENGINE_COMPONENT(WaypointContainer)
 public:
  std::vector<Vec3> waypoints;  // world metres, in driving order

  void inspect(Inspector& in) override { in.field("waypoints", waypoints); }
};

}  // namespace engine
