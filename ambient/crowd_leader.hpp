#pragma once
// What both crowd leaders share: the wander box, the speed the members adopt, and the flock.

#include <vector>

#include "engine/core/vec3.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class GameObject;
}

class CrowdLeader : public engine::Component {
 public:
  engine::Vec3 bound;                       // metres, half-extents of the wander box
  float speed = 20;                         // metres per second; the members' minimum speed and turn rate
  std::vector<engine::GameObject*> Flocks;  // the members
  int FlockCount = 0;                       // number of members, from Flocks on the first frame
  engine::Vec3 initialPosition;             // position on the first frame
  engine::Vec3 nextMovementPoint;           // current wander target

  CrowdLeader() { setHooks(kFixedUpdate); }
  void start() override;
  void fixedUpdate() override;
  // Picks the next wander target.
  void CalculateNextMovementPoint();
};
