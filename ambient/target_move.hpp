#pragma once
// A lone wanderer: moves like a crowd leader, without a flock, each frame with the frame time.
// A follow flock can follow it.

#include "engine/core/vec3.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"

class TargetMove : public engine::Component {
  ENGINE_COMPONENT(TargetMove)
 public:
  engine::Vec3 Bound;              // metres, half-extents of the wander box
  float Speed = 20;                // metres per second
  engine::Vec3 initialPosition;    // position on the first frame
  engine::Vec3 nextMovementPoint;  // current wander target

  TargetMove() { setHooks(kUpdate); }
  void start() override;
  void update() override;
  // Picks the next wander target.
  void CalculateNextMovementPoint();
  ENGINE_NAMED(TargetMove);
};
