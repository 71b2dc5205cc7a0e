#pragma once
// An ordered list of road positions that traffic drivers follow.

#include <vector>

#include "engine/core/vec3.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"

namespace engine {

class WaypointContainer : public Component {
  ENGINE_COMPONENT(WaypointContainer)
 public:
  std::vector<Vec3> waypoints;  // world metres, in driving order

  ENGINE_NAMES_INLINE(WaypointContainer) { ENGINE_FIELD(waypoints); }
};

}  // namespace engine
