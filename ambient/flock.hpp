#pragma once
// A follow-flock member moved by its rigid body's velocity: weighted cohesion, velocity matching,
// separation, following and a random jitter, with the speed kept between the controller's limits.

#include "engine/core/vec3.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"

namespace engine {
class RigidBody;
}
class FlockController;

class Flock : public engine::Component {
  ENGINE_COMPONENT(Flock)
 public:
  FlockController* Controller = nullptr;  // filed by the controller; none does nothing
  engine::RigidBody* Rigid = nullptr;     // its own body, found when created
  float RandomFreq = 10;                  // jitter renewals per second; the period in seconds once awake
  float randomLoop = 0;                   // seconds since the last jitter renewal
  engine::Vec3 randomize;                 // current jitter direction
  int listIndex = -1;                     // place in the controller's FlockList, filed by the controller

  Flock() { setHooks(kFixedUpdate); }
  void awake() override;
  void fixedUpdate() override;
  // The steering vector of this step (advances the jitter timer).
  engine::Vec3 Steer();
  ENGINE_NAMED(Flock);
};
