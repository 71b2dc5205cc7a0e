#pragma once
// A pedestrian's navigation agent on the scene's navigation mesh: forwards speed and destination
// to the object's `engine::NavMeshAgent` and, each physics step, walks the object along the
// velocity the agent asks for (on the ground plane, facing the way it walks), as a platform's
// navigation agent moves its object.

#include "ambient/nav_agent.hpp"

namespace engine {
class NavMeshAgent;
}

class NavMeshWalker : public NavAgent {
  ENGINE_COMPONENT(NavMeshWalker)
 public:
  NavMeshWalker() { setHooks(kFixedUpdate); }

  void setSpeed(float metresPerSecond) override;
  float speed() const override;
  void setDestination(engine::Vec3 worldPoint) override;
  engine::Vec3 destination() const override;
  engine::Vec3 desiredVelocity() const override;

  void fixedUpdate() override;
  ENGINE_NAMED(NavMeshWalker);

 private:
  engine::NavMeshAgent* mesh() const;
  mutable engine::NavMeshAgent* m_mesh = nullptr;  // found on first use (an object keeps its components)
};
