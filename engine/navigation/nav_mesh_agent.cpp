/*
 * Holds an agent's settings and destination and leaves the planning to the scene's
 * NavigationWorld. onEnable() registers the agent and onDisable() unregisters it; outside that
 * span world() is null, so a destination is only stored and the desired velocity is zero.
 */
#include "engine/navigation/nav_mesh_agent.hpp"

#include "engine/navigation/navigation_world.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"

namespace engine {

// The crowd slot and registration are left at their defaults, so a copy never shares the
// original's slot and registers through its own onEnable().
NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : Component(other),
      radius(other.radius),
      height(other.height),
      speed(other.speed),
      avoidancePriority(other.avoidancePriority),
      avoidsObstacles(other.avoidsObstacles),
      m_destination(other.m_destination),
      m_hasDestination(other.m_hasDestination) {}

NavigationWorld* NavMeshAgent::world() const { return m_registered ? m_world : nullptr; }

bool NavMeshAgent::SetDestination(Vec3 target) {
  // Stored before the request, because the world reads it back through destination().
  m_destination = target;
  m_hasDestination = true;
  NavigationWorld* w = world();
  if (!w) return true;  // planned once the agent is in a live scene with a mesh
  if (w->requestDestination(*this)) return true;
  m_hasDestination = false;
  return false;
}

void NavMeshAgent::refresh() {
  if (NavigationWorld* w = world()) w->agentChanged(*this);
}

Vec3 NavMeshAgent::desiredVelocity() const {
  const NavigationWorld* w = world();
  return w ? w->desiredVelocity(*this) : Vec3{};
}

void NavMeshAgent::onEnable() {
  m_world = &scene().extension<NavigationWorld>();  // the scene keeps it for life
  m_world->registerAgent(*this);
  m_registered = true;
}

void NavMeshAgent::onDisable() {
  if (NavigationWorld* w = world()) w->unregisterAgent(*this);
  // Cleared last: world() returns null once this is false, and the unregistering would be skipped.
  m_registered = false;
}

ENGINE_NAMES(NavMeshAgent) {
  ENGINE_FIELD(radius);
  ENGINE_FIELD(height);
  ENGINE_FIELD(speed);
  ENGINE_FIELD(avoidancePriority);
  bind.computed("desiredVelocity", [](NavMeshAgent& self) { return toText(self.desiredVelocity()); });
}

}  // namespace engine
