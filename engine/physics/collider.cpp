/*
 * Ties a collider's registration in the scene's PhysicsWorld to its being enabled.
 */
#include "engine/physics/collider.hpp"

#include "engine/physics/physics_world.hpp"
#include "engine/scene/scene.hpp"

namespace engine {

void Collider::onEnable() { scene().extension<PhysicsWorld>().registerCollider(*this); }

void Collider::onDisable() {
  // Without a PhysicsWorld there is nothing to unregister, but the handle is still zeroed.
  if (auto* w = scene().findExtension<PhysicsWorld>()) w->unregisterCollider(*this);
  handle.id = 0;
}

void Collider::refresh() {
  if (auto* w = scene().findExtension<PhysicsWorld>()) w->colliderChanged(*this);
}

}  // namespace engine
