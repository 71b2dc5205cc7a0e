#pragma once
// On each load the player's vehicle carries: when the load touches the ground (tagged "Finish")
// the level fails with the "ground" event and the load disappears for the rest of the level.

#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"

class TransportObject : public engine::Component {
  ENGINE_COMPONENT(TransportObject)
 public:
  void onCollisionEnter(const engine::Contact& c) override;
  ENGINE_NAMES_INLINE(TransportObject) {}
};
