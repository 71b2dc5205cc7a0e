#pragma once
// A node of the traffic path laid along the roads. Its object carries a trigger volume tagged
// "point" that the AI drivers react to.

#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"

class NodePoint : public engine::Component {
  ENGINE_COMPONENT(NodePoint)
 public:
  int PathDirection = 1;           // 1: traffic runs toward nextPoint; 2: toward prevPoint
  NodePoint* nextPoint = nullptr;  // the following node
  NodePoint* prevPoint = nullptr;  // the preceding node
  // The node two links ahead in `direction` (1: next, 2: previous); null when a link is missing or
  // the direction is neither.
  NodePoint* twoAhead(int direction) const;
  ENGINE_NAMED(NodePoint);
};
