#pragma once
// A scene marker for a stretch where traffic should slow down.

#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"

class AiBrakeZone : public engine::Component {
  ENGINE_COMPONENT(AiBrakeZone)
 public:
  float targetSpeed = 50;  // speed wanted in the zone, in the vehicle controller's speed unit
  ENGINE_NAMES_INLINE(AiBrakeZone) { ENGINE_FIELD(targetSpeed); }
};
