#pragma once
// Keeps its object at the pose of the active object tagged "Player" (the chosen vehicle), so that
// the traffic's PlayerPos follows whichever vehicle the set-up switched on.

#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"

class PlayerTracker : public engine::Component {
  ENGINE_COMPONENT(PlayerTracker)
 public:
  PlayerTracker() { setHooks(kFixedUpdate); }
  // Moves to the player now; false when no active object is tagged "Player".
  bool follow();
  void start() override { follow(); }
  void fixedUpdate() override { follow(); }
  ENGINE_NAMES_INLINE(PlayerTracker) {}
};
