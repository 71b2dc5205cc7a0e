#pragma once
// The navigation of one scene, on Detour: a navigation mesh and a crowd of agents moving over it.
// Reached with `scene.extension<NavigationWorld>()`; NavMeshAgent components register themselves.
//
// Every other physics step (and on the first one with a mesh), after the game's step handlers:
// every agent takes its object's position (an agent more than `kTeleportDistance` from where it was
// is placed there afresh), the crowd plans and avoids over the time since it last did, and each
// agent's desired velocity is ready for the next two steps. Without a mesh the agents wait and
// report no velocity.
//
// An agent at the end of its path that wants to move no more (under 1 mm/s, within 1 cm of its
// destination) and whose object has not moved since the last step rests: it stays in the crowd as a
// standing neighbour the walkers steer round, but the crowd does no work for it and it asks for no
// velocity. It walks again once its object moves or it is given a destination.
//
// An agent whose object has been carried off the mesh (a traffic car's navigator on a verge) asks
// for no velocity; the mesh is looked for under it again each step, except while its search box
// lies within a wider one that found no mesh around where it was last looked for.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/vec3.hpp"
#include "engine/scene/scene_extension.hpp"

namespace engine {

class NavMeshAgent;
class Scene;

class NavigationWorld : public SceneExtension {
 public:
  // Agents the crowd holds at once (more wait off the crowd until a place is free). Detour's update
  // walks every place of its crowd, used or not, several times a step: the room is kept to a few
  // times what a scene uses (the play scene has a dozen agents), not hundreds.
  static constexpr int kMaxAgents = 64;
  static constexpr float kTeleportDistance = 3.0f;  // metres: a larger jump re-places the agent
  static constexpr float kMaxAgentRadius = 4.0f;    // metres

  explicit NavigationWorld(Scene& scene);
  ~NavigationWorld() override;
  NavigationWorld(const NavigationWorld&) = delete;
  NavigationWorld& operator=(const NavigationWorld&) = delete;

  // Uses baked tile data (NavMeshBaker, NavMeshFile); false, and no mesh, when Detour rejects it.
  // Registered agents are re-placed on the new mesh.
  bool setNavMesh(const std::vector<std::uint8_t>& tileData);
  bool hasNavMesh() const;
  // The nearest point of the mesh within `extents` (half sizes, metres) of `p`; false off the mesh.
  bool nearestPoint(Vec3 p, Vec3& onMesh, Vec3 extents = {2, 4, 2}) const;
  // Whether the agent rests at its destination (see above).
  bool resting(const NavMeshAgent& agent) const;
  // Agents in the crowd now (resting ones too).
  int agentCount() const;

  void step(double seconds) override;

  // --- Called by NavMeshAgent ---
  void registerAgent(NavMeshAgent& agent);
  void unregisterAgent(NavMeshAgent& agent);
  bool requestDestination(NavMeshAgent& agent);  // the agent's destination changed
  void agentChanged(NavMeshAgent& agent);        // radius, height, speed or priority changed
  Vec3 desiredVelocity(const NavMeshAgent& agent) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
