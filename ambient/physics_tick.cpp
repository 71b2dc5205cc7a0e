/*
 * Remembers the last scene's physics world by the scene's address; asking about another scene
 * replaces it.
 */
#include "ambient/physics_tick.hpp"

#include "engine/physics/physics_world.hpp"
#include "engine/scene/scene.hpp"

std::uint64_t PhysicsTick::of(engine::Scene& scene) {
  if (m_scene != &scene) {
    m_scene = &scene;
    m_world = &scene.extension<engine::PhysicsWorld>();
  }
  return m_world->tickCount();
}
