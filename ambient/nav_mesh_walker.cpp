/*
 * Adapts the object's mesh agent to the pedestrian interface and moves the object itself. Each
 * call fetches the agent through mesh(); without one the setters do nothing and the getters return
 * zero, so fixedUpdate leaves the object where it is.
 */
#include "ambient/nav_mesh_walker.hpp"

#include <cmath>

#include "engine/core/math_util.hpp"
#include "engine/navigation/nav_mesh_agent.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/name_table.hpp"
#include "engine/services/services.hpp"

engine::NavMeshAgent* NavMeshWalker::mesh() const {
  // A clone copies the pointer: look again when it is not this object's.
  if (!m_mesh || &m_mesh->gameObject() != &gameObject()) m_mesh = gameObject().getComponent<engine::NavMeshAgent>();
  return m_mesh;
}

void NavMeshWalker::setSpeed(float metresPerSecond) {
  if (engine::NavMeshAgent* a = mesh()) {
    // A negative speed becomes 0, which keeps the interface's range.
    a->speed = std::max(0.0f, metresPerSecond);
    a->refresh();
  }
}

float NavMeshWalker::speed() const {
  const engine::NavMeshAgent* a = mesh();
  return a ? a->speed : 0;
}

void NavMeshWalker::setDestination(engine::Vec3 worldPoint) {
  if (engine::NavMeshAgent* a = mesh()) a->SetDestination(worldPoint);
}

engine::Vec3 NavMeshWalker::destination() const {
  const engine::NavMeshAgent* a = mesh();
  return a ? a->destination() : engine::Vec3{};
}

engine::Vec3 NavMeshWalker::desiredVelocity() const {
  const engine::NavMeshAgent* a = mesh();
  return a ? a->desiredVelocity() : engine::Vec3{};
}

void NavMeshWalker::fixedUpdate() {
  const engine::Vec3 v = desiredVelocity();
  const engine::Vec3 flat{v.x, 0, v.z};
  // Below a millimetre per second there is no dependable heading, so position and facing both
  // stay. A wanted (3, 2, 4) flattens to (3, 0, 4), 5 metres per second, and moves 0.1 metres in a
  // 0.02 second step.
  if (flat.length() < 1e-3f) return;
  engine::Transform& t = transform();
  const float dt = engine().time().fixedDeltaTime();
  t.setPosition(t.position() + flat * dt);
  t.setRotation(engine::lookRotation(engine::normalize(flat)));
}

ENGINE_NAMES(NavMeshWalker) {
  bind.computed("speed", [](NavMeshWalker& self) { return engine::toText(self.speed()); });
  bind.computed("desiredVelocity", [](NavMeshWalker& self) { return engine::toText(self.desiredVelocity()); });
}
