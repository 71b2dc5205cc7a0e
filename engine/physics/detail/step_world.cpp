#include "engine/physics/detail/step_world.hpp"

#include <algorithm>

#include "engine/physics/collision_groups.hpp"

namespace engine::detail {

namespace {
constexpr btScalar kLeadSeconds = 0.2f;  // motion a grown box allows for
constexpr btScalar kMinGrowth = 0.5f;    // metres on every side, at least
}  // namespace

bool StepWorld::fliesFree(const btCollisionObject& obj) {
  const btBroadphaseProxy* proxy = obj.getBroadphaseHandle();
  return proxy && obj.getInternalType() == btCollisionObject::CO_RIGID_BODY && !obj.isStaticOrKinematicObject() &&
         static_cast<std::uint32_t>(proxy->m_collisionFilterMask) == collision_group::kStatic;
}

bool StepWorld::sleepsForGood(const btCollisionObject& obj) {
  return obj.getInternalType() == btCollisionObject::CO_COLLISION_OBJECT && obj.isStaticObject() &&
         obj.getActivationState() == ISLAND_SLEEPING;
}

void StepWorld::addCollisionObject(btCollisionObject* obj, int group, int mask) {
  btDiscreteDynamicsWorld::addCollisionObject(obj, group, mask);
  m_awakeStale = true;
}

void StepWorld::removeCollisionObject(btCollisionObject* obj) {
  btDiscreteDynamicsWorld::removeCollisionObject(obj);
  m_awakeStale = true;
}

void StepWorld::removeRigidBody(btRigidBody* body) {
  btDiscreteDynamicsWorld::removeRigidBody(body);
  m_awakeStale = true;
}

void StepWorld::updateAabbs() {
  if (m_forceUpdateAllAabbs) {
    for (int i = 0; i < m_collisionObjects.size(); ++i) updateBounds(m_collisionObjects[i]);
    return;
  }
  if (m_awakeStale) {
    m_awake.clear();
    m_still.clear();
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
      btCollisionObject* obj = m_collisionObjects[i];
      if (!sleepsForGood(*obj)) m_awake.push_back(obj);
    }
    m_awakeStale = false;
  }
  if (m_still.size() < m_awake.size()) m_still.resize(m_awake.size());
  for (std::size_t i = 0; i < m_awake.size(); ++i) {
    btCollisionObject* obj = m_awake[i];
    if (!obj->isActive()) continue;
    if (obj->getInternalType() == btCollisionObject::CO_GHOST_OBJECT) {
      // A trigger zone where its box was last set keeps that box.
      Still& s = m_still[i];
      if (s.owner == obj && s.pose == obj->getWorldTransform()) continue;
      s.owner = obj;
      s.pose = obj->getWorldTransform();
    }
    updateBounds(obj);
  }
}

void StepWorld::updateBounds(btCollisionObject* obj) {
  if (!fliesFree(*obj)) {
    updateSingleAabb(obj);
    return;
  }
  // The body's exact box as Bullet makes it: its pose and its predicted pose, with the contact margin.
  btVector3 min, max, min2, max2;
  const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
  obj->getCollisionShape()->getAabb(obj->getWorldTransform(), min, max);
  if (getDispatchInfo().m_useContinuous) {
    obj->getCollisionShape()->getAabb(obj->getInterpolationWorldTransform(), min2, max2);
    min.setMin(min2);
    max.setMax(max2);
  }
  min -= threshold;
  max += threshold;
  const auto at = static_cast<std::size_t>(obj->getWorldArrayIndex());
  if (m_grown.size() <= at) m_grown.resize(at + 1);
  Grown& g = m_grown[at];
  const bool inside = g.owner == obj && g.min.x() <= min.x() && g.min.y() <= min.y() && g.min.z() <= min.z() &&
                      g.max.x() >= max.x() && g.max.y() >= max.y() && g.max.z() >= max.z();
  if (!inside) {
    const btScalar lead = std::max(kMinGrowth, static_cast<const btRigidBody*>(obj)->getLinearVelocity().length() * kLeadSeconds);
    g.owner = obj;
    g.min = min - btVector3(lead, lead, lead);
    g.max = max + btVector3(lead, lead, lead);
  }
  getBroadphase()->setAabb(obj->getBroadphaseHandle(), g.min, g.max, m_dispatcher1);
}

}  // namespace engine::detail
