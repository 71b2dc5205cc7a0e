#pragma once
// What a pedestrian needs of a navigation-mesh agent on its object: a speed, a destination to walk
// to, and the velocity the agent wants this moment. A navigation mesh's own agent component
// implements it (or an adapter that forwards to one).

#include "engine/core/vec3.hpp"
#include "engine/scene/component.hpp"

class NavAgent : public engine::Component {
 public:
  // Walking speed, metres per second (>= 0).
  virtual void setSpeed(float metresPerSecond) = 0;
  virtual float speed() const = 0;
  // The point to walk to on the mesh, world metres.
  virtual void setDestination(engine::Vec3 worldPoint) = 0;
  virtual engine::Vec3 destination() const = 0;
  // The velocity the agent steers with now, metres per second.
  virtual engine::Vec3 desiredVelocity() const = 0;
};
