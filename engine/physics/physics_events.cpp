// Trigger and contact events of the physics world. Guarantees: a trigger pair counts when the two
// volumes really overlap (shapes that share volume: contact points of negative distance, or the
// closed-form test of two sphere or box volumes; not bounding boxes), a contact pair
// when two solid colliders touch; each pair is reported once a step whatever the number of contact
// points; events go out after the step, exits first, then enters and stays, then collision starts,
// each in the pairs' order (lower slot first), to the enabled components of both colliders' objects
// and of their bodies' objects; changes made by a receiver wait until the delivery ends; a freed
// collider's pairs are forgotten without an exit.
#include <algorithm>
#include <vector>

#include "engine/physics/collider.hpp"
#include "engine/physics/detail/physics_impl.hpp"
#include "engine/physics/detail/volume_overlap.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

namespace engine::detail {

bool PhysicsImpl::triggerInPass(int slot) const {
  const ColliderSlot& c = colliders[static_cast<std::size_t>(slot)];
  return c.used && c.component && c.inWorld && c.trigger;
}

// A pair of two volumes whose shapes have a closed-form test (a zone and a wheel volume) is
// tested once, from the lower slot's side, with no manifold; any other pair goes through
// Bullet's narrow phase, and counts when a contact point has negative distance.
void PhysicsImpl::gatherTriggerPairs(int slot, btManifoldArray& manifolds, PairList& triggers) {
  auto* ghost = static_cast<btPairCachingGhostObject*>(colliders[static_cast<std::size_t>(slot)].object3d.get());
  btBroadphasePairArray& pairs = ghost->getOverlappingPairCache()->getOverlappingPairArray();
  const bool closedForm = VolumeOverlap::takes(*ghost);
  VolumeOverlap overlap;
  for (int p = 0; p < pairs.size(); ++p) {
    btBroadphasePair& pair = pairs[p];
    const bool ghostIs0 = pair.m_pProxy0->m_clientObject == ghost;
    const auto* other = static_cast<const btCollisionObject*>((ghostIs0 ? pair.m_pProxy1 : pair.m_pProxy0)->m_clientObject);
    if (closedForm && other->getInternalType() == btCollisionObject::CO_GHOST_OBJECT && VolumeOverlap::takes(*other)) {
      const int otherSlot = colliderOf(other, -1);
      if (otherSlot < 0 || otherSlot == slot) continue;
      if (otherSlot < slot && triggerInPass(otherSlot)) continue;  // tested from its side
      if (!overlap.test(*ghost, *other)) continue;
      const PairKey key = makePair(slot, otherSlot);
      PairInfo info;
      info.point = fromBt(overlap.point);
      // The normal points from the other volume towards this one; turn it towards the lower slot.
      const Vec3 n = fromBt(overlap.normal);
      info.normal = slot == static_cast<int>(key >> 32) ? n : -n;
      triggers.add(key, info);
      continue;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, world.getDispatchInfo());
    if (!pair.m_algorithm) continue;
    manifolds.clear();
    pair.m_algorithm->getAllContactManifolds(manifolds);
    for (int m = 0; m < manifolds.size(); ++m) {
      btPersistentManifold* man = manifolds[m];
      const bool manGhostIs0 = man->getBody0() == ghost;
      const btCollisionObject* body = manGhostIs0 ? man->getBody1() : man->getBody0();
      for (int k = 0; k < man->getNumContacts(); ++k) {
        const btManifoldPoint& pt = man->getContactPoint(k);
        if (pt.getDistance() >= 0) continue;
        const int otherSlot = colliderOf(body, manGhostIs0 ? pt.m_index1 : pt.m_index0);
        if (otherSlot < 0 || otherSlot == slot) break;
        const PairKey key = makePair(slot, otherSlot);
        PairInfo info;
        info.point = fromBt(manGhostIs0 ? pt.getPositionWorldOnA() : pt.getPositionWorldOnB());
        // normalWorldOnB points from body 1 to body 0; turn it towards the lower slot.
        Vec3 n = fromBt(pt.m_normalWorldOnB);
        const int slot0 = manGhostIs0 ? slot : otherSlot;
        info.normal = slot0 == static_cast<int>(key >> 32) ? n : -n;
        triggers.add(key, info);
        break;
      }
    }
  }
}

bool PhysicsImpl::placeTriggers(const std::vector<int>& slots, bool zones) {
  bool anyZone = false;
  // Colliders are built (and become triggers) only in sync's structure pass, which lists them.
  for (int slot : slots) {
    ColliderSlot& c = colliders[static_cast<std::size_t>(slot)];
    if (!c.used || !c.component || !c.inWorld || !c.trigger) continue;
    // A volume whose object and ancestors kept their poses stays where it was put.
    const Transform& t = c.object->transform();
    const PoseWatch::Moved moved = c.watch.look(t);
    if (zones && moved == PoseWatch::Moved::Anew) countChain(t, kZoneChanges);
    if (moved != PoseWatch::Moved::Nothing) {
      c.object3d->setWorldTransform(poseOf(t, c.component->center));
      world.ghostPlaced(*c.object3d);
    }
    if (c.object3d->getBroadphaseHandle()->m_collisionFilterGroup != static_cast<int>(collision_group::kWheel)) anyZone = true;
  }
  if (zones) zonesTakenAt = poseChanges[kZoneChanges];
  return anyZone;
}

void PhysicsImpl::gatherPairs(PairList& triggers, PairList& contacts) {
  // Wheel volumes only meet trigger zones: without a zone there is nothing to find. While no zone
  // nor an ancestor of one has changed since the zones were last all placed (and nothing was
  // unregistered since the lists were made), each stays where it was put.
  bool anyZone = !structureDirty && poseChanges[kZoneChanges] == zonesTakenAt ? zoneInWorld : placeTriggers(zoneSlots, true);
  placeTriggers(wheelVolumeSlots, false);
  if (anyZone) {
    world.updateAabbs();
    aabbsStale = false;
    world.computeOverlappingPairs();
    btManifoldArray manifolds;
    for (int slot : triggerSlots) {
      if (!triggerInPass(slot)) continue;
      auto* ghost = static_cast<btPairCachingGhostObject*>(colliders[static_cast<std::size_t>(slot)].object3d.get());
      // Nothing in its box: most zones, most steps.
      if (ghost->getOverlappingPairCache()->getNumOverlappingPairs() > 0) gatherTriggerPairs(slot, manifolds, triggers);
    }
  }
  const int n = dispatcher.getNumManifolds();
  for (int m = 0; m < n; ++m) {
    btPersistentManifold* man = dispatcher.getManifoldByIndexInternal(m);
    if (man->getNumContacts() == 0) continue;
    const btCollisionObject* a = man->getBody0();
    const btCollisionObject* b = man->getBody1();
    if (!a->hasContactResponse() || !b->hasContactResponse()) continue;
    const btManifoldPoint& pt = man->getContactPoint(0);
    const int sa = colliderOf(a, pt.m_index0), sb = colliderOf(b, pt.m_index1);
    if (sa < 0 || sb < 0 || sa == sb) continue;
    const PairKey key = makePair(sa, sb);
    PairInfo info;
    info.point = fromBt(pt.getPositionWorldOnB());
    const Vec3 nb = fromBt(pt.m_normalWorldOnB);  // towards a
    info.normal = sa == static_cast<int>(key >> 32) ? nb : -nb;
    auto velocityAt = [&](const btCollisionObject* o) {
      const btRigidBody* rb = btRigidBody::upcast(o);
      return rb ? fromBt(rb->getVelocityInLocalPoint(pt.getPositionWorldOnB() - rb->getCenterOfMassPosition())) : Vec3{};
    };
    info.speed = (velocityAt(a) - velocityAt(b)).length();
    contacts.add(key, info);
  }
  triggers.settle();
  contacts.settle();
}

void PhysicsImpl::deliver(const PairList& triggers, const PairList& contacts) {
  delivering = true;
  enum class Ev { Enter, Stay, Exit, Collision };
  auto receivers = [&](int slot, std::vector<GameObject*>& out) {
    out.clear();
    const ColliderSlot& c = colliders[static_cast<std::size_t>(slot)];
    if (!c.used || !c.component) return;
    out.push_back(c.object);
    if (c.body >= 0) {
      const BodySlot& b = bodies[static_cast<std::size_t>(c.body)];
      if (b.used && b.component && b.object != c.object) out.push_back(b.object);
    }
  };
  std::vector<GameObject*> recv;
  auto send = [&](int self, int other, const PairInfo& info, bool selfIsLow, Ev ev) {
    const ColliderSlot& o = colliders[static_cast<std::size_t>(other)];
    if (!o.used || !o.component) return;
    Contact contact;
    contact.other = o.object;
    contact.point = info.point;
    contact.normal = selfIsLow ? info.normal : -info.normal;
    contact.relativeSpeed = info.speed;
    receivers(self, recv);
    for (GameObject* obj : recv) {
      const auto& comps = obj->components();
      for (std::size_t k = 0; k < comps.size(); ++k) {
        Component& comp = *comps[k];
        if (!comp.isActiveAndEnabled()) continue;
        switch (ev) {
          case Ev::Enter: comp.onTriggerEnter(contact); break;
          case Ev::Stay: comp.onTriggerStay(contact); break;
          case Ev::Exit: comp.onTriggerExit(contact); break;
          case Ev::Collision: comp.onCollisionEnter(contact); break;
        }
      }
    }
  };
  auto both = [&](PairKey key, const PairInfo& info, Ev ev) {
    const int lo = static_cast<int>(key >> 32), hi = static_cast<int>(key & 0xFFFFFFFFu);
    send(lo, hi, info, true, ev);
    send(hi, lo, info, false, ev);
  };
  for (const auto& [key, info] : triggerPairs)
    if (!triggers.contains(key)) both(key, info, Ev::Exit);
  for (const auto& [key, info] : triggers)
    both(key, info, triggerPairs.contains(key) ? Ev::Stay : Ev::Enter);
  for (const auto& [key, info] : contacts)
    if (!contactPairs.contains(key)) both(key, info, Ev::Collision);
  delivering = false;
}

void PhysicsImpl::forgetPairs(int index) {
  triggerPairs.forget(index);
  contactPairs.forget(index);
}

}  // namespace engine::detail
