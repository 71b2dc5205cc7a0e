#pragma once
// A navigation-mesh agent: plans a path over the scene's navigation mesh to its destination and
// proposes a velocity along it, steering around other agents. It never moves its object: whoever
// drives the object reads `desiredVelocity()` and the agent follows the object's position.

#include "engine/core/vec3.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"

namespace engine {

class NavigationWorld;

class NavMeshAgent : public Component {
  ENGINE_COMPONENT(NavMeshAgent)
 public:
  NavMeshAgent() = default;
  NavMeshAgent(const NavMeshAgent& other);

  float radius = 0.5f;         // metres, kept clear of other agents
  float height = 2.0f;         // metres
  float speed = 3.5f;          // metres per second, the most the desired velocity asks for
  int avoidancePriority = 50;  // 0 (most important) .. 99 (yields most to others)
  // Whether the desired velocity steers round other agents and the mesh's edges by sampling the
  // velocities around it. Off, the agent asks to go along its path only (others still push it away
  // when they come close): for a driver that keeps clear of obstacles by itself, and at a fraction
  // of the cost.
  bool avoidsObstacles = true;

  // Sets the destination (world metres); false when no mesh is near it (the old one is dropped).
  bool SetDestination(Vec3 target);
  bool hasDestination() const { return m_hasDestination; }
  Vec3 destination() const { return m_destination; }
  // Applies changed radius, height, speed, avoidancePriority or avoidsObstacles now (else at the next step).
  void refresh();
  // The velocity the agent wants now (world m/s, length up to `speed`); zero without a path.
  Vec3 desiredVelocity() const;
  // The crowd slot of this agent, -1 while it is not on the mesh (for NavigationWorld).
  int crowdIndex = -1;

  void onEnable() override;
  void onDisable() override;
  ENGINE_NAMED(NavMeshAgent);

 private:
  NavigationWorld* world() const;
  Vec3 m_destination;
  bool m_hasDestination = false;
  bool m_registered = false;
  NavigationWorld* m_world = nullptr;  // the scene's, found when registering
};

}  // namespace engine
