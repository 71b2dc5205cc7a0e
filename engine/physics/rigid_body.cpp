/*
 * Carries a body's velocities and kinematic flag between the component and the Bullet body that
 * the world builds for it. Getters prefer the Bullet body and fall back on the stored values;
 * setters store the value and also pass it on when a body is in the world. Forces and impulses are
 * not stored, so without such a body they are dropped.
 */
#include "engine/physics/rigid_body.hpp"

#include "engine/physics/detail/physics_impl.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/name_table.hpp"
#include "engine/scene/scene.hpp"

namespace engine {

namespace {
// The Bullet body behind a registered, built component, or null.
btRigidBody* bulletBody(const RigidBody& rb, PhysicsWorld* w) {
  if (!w) return nullptr;
  detail::BodySlot* b = w->impl().body(rb.handle.id);
  return b && b->inWorld ? b->body.get() : nullptr;
}
}  // namespace

PhysicsWorld* RigidBody::findWorld() const {
  // May be null; world() then searches again on its next call, since only a non-null result counts
  // as kept.
  m_world = scene().findExtension<PhysicsWorld>();
  m_worldScene = &scene();
  return m_world;
}

void RigidBody::onEnable() { scene().extension<PhysicsWorld>().registerBody(*this); }

void RigidBody::onDisable() {
  // Must come before unregistering and clearing the handle, through which the Bullet body is
  // found. The saved velocities are what the getters return while disabled.
  if (btRigidBody* b = bulletBody(*this, world())) {
    m_velocity = detail::fromBt(b->getLinearVelocity());
    m_angularVelocity = detail::fromBt(b->getAngularVelocity());
  }
  if (auto* w = world()) w->unregisterBody(*this);
  handle.id = 0;
}

void RigidBody::refresh() {
  if (auto* w = world()) w->bodyChanged(*this);
}

void RigidBody::setKinematic(bool on) {
  // Repeating the current state must not wipe a moving body's velocity.
  if (on == m_kinematic) return;
  m_kinematic = on;
  m_velocity = {};
  m_angularVelocity = {};
  if (auto* w = world()) w->bodyChanged(*this);
}

Vec3 RigidBody::velocity() const {
  if (m_kinematic) return {};
  if (btRigidBody* b = bulletBody(*this, world())) return detail::fromBt(b->getLinearVelocity());
  return m_velocity;
}

void RigidBody::setVelocity(Vec3 v) {
  if (m_kinematic) return;  // a frozen body has no velocity of its own
  m_velocity = v;
  if (btRigidBody* b = bulletBody(*this, world())) {
    b->setLinearVelocity(detail::toBt(v));
    // Bullet does not move a sleeping body, so the new velocity would otherwise sit unused.
    detail::wake(*b);
  }
}

Vec3 RigidBody::angularVelocity() const {
  if (m_kinematic) return {};
  if (btRigidBody* b = bulletBody(*this, world())) return detail::fromBt(b->getAngularVelocity());
  return m_angularVelocity;
}

void RigidBody::setAngularVelocity(Vec3 w) {
  if (m_kinematic) return;
  m_angularVelocity = w;
  if (btRigidBody* b = bulletBody(*this, world())) {
    b->setAngularVelocity(detail::toBt(w));
    detail::wake(*b);
  }
}

Vec3 RigidBody::pointVelocity(Vec3 worldPoint) const {
  if (btRigidBody* b = bulletBody(*this, world()); b && !m_kinematic)
    return detail::fromBt(b->getVelocityInLocalPoint(detail::toBt(worldPoint) - b->getCenterOfMassPosition()));
  return velocity();
}

void RigidBody::addForce(Vec3 force) {
  if (btRigidBody* b = bulletBody(*this, world()); b && !m_kinematic) {
    b->applyCentralForce(detail::toBt(force));
    detail::wake(*b);
  }
}

void RigidBody::addImpulse(Vec3 impulse, Vec3 worldPoint) {
  if (btRigidBody* b = bulletBody(*this, world()); b && !m_kinematic) {
    world()->impl().world.settleInertia(*b);  // the impulse turns the body by its inertia in world axes
    b->applyImpulse(detail::toBt(impulse), detail::toBt(worldPoint) - b->getCenterOfMassPosition());
    detail::wake(*b);
  }
}

ENGINE_NAMES(RigidBody) {
  ENGINE_FIELD(mass);
  bind.computed("velocity", [](RigidBody& self) { return toText(self.velocity()); });
  bind.computed("isKinematic", [](RigidBody& self) { return toText(self.isKinematic()); });
  // Bound to the setter, so a call by name also drops the velocities and notifies the world.
  bind.op("SetKinematic", &RigidBody::setKinematic);
}

}  // namespace engine
