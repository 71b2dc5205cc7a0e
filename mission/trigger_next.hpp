#pragma once
// A node of a walking passenger's path: its pose code and the node that follows. The walkers read
// it; nothing in the mission does.

#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"

class TriggerNext : public engine::Component {
  ENGINE_COMPONENT(TriggerNext)
 public:
  int ClipTrigg = 1;                    // pose code at this node; 4: the walker sits here
  engine::GameObject* Next = nullptr;   // the node that follows

  ENGINE_NAMES_INLINE(TriggerNext) {
    ENGINE_FIELD(ClipTrigg);
    ENGINE_FIELD(Next);
  }
};
