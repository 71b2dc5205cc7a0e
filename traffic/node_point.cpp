/*
 * Follows two links of the node chain one way, giving null as soon as either link is missing.
 */
#include "traffic/node_point.hpp"

NodePoint* NodePoint::twoAhead(int direction) const {
  if (direction == 1) return nextPoint ? nextPoint->nextPoint : nullptr;
  if (direction == 2) return prevPoint ? prevPoint->prevPoint : nullptr;
  return nullptr;
}

ENGINE_NAMES(NodePoint) {
  ENGINE_FIELD(PathDirection);
  ENGINE_FIELD(nextPoint);
  ENGINE_FIELD(prevPoint);
}
