// The physics world's step and its public calls. Guarantees: exactly one Bullet step of 0.02 s per
// step(), in the order sync (build and take poses) → Bullet step (pre-step hooks, anti-creep) →
// pose write-back → pair finding → event delivery; two worlds fed the same calls give bit-identical
// results; a ray cast sees the world as the game left it (pending changes are built first, except
// during delivery) and never returns a collider that has been unregistered.
#include "engine/physics/physics_world.hpp"

#include <algorithm>
#include <optional>

#include "engine/core/log.hpp"
#include "engine/core/math_util.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/detail/physics_impl.hpp"
#include "engine/physics/detail/ray_candidates.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/scene.hpp"
#include "engine/services/services.hpp"

namespace engine {

namespace detail {

namespace {
// Inside the Bullet step: a pair with a trigger is left to the trigger pass after the step.
void solidPairsOnly(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (a->getInternalType() == btCollisionObject::CO_GHOST_OBJECT || b->getInternalType() == btCollisionObject::CO_GHOST_OBJECT) return;
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

void preTickThunk(btDynamicsWorld* world, btScalar dt) {
  static_cast<PhysicsImpl*>(world->getWorldUserInfo())->preStep(dt);
}
}  // namespace

PhysicsImpl::PhysicsImpl(Scene& s) : scene(&s) {
  world.setGravity({0, -9.81f, 0});
  // Bounds of sleeping and static objects stay as they are; whatever the game moves gets its
  // bounds updated when it is moved (sync), so a large static town costs nothing per step.
  world.setForceUpdateAllAabbs(false);
  broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostCallback);
  world.setInternalTickCallback(&preTickThunk, this, /*isPreTick=*/true);
}

PhysicsImpl::~PhysicsImpl() {
  for (auto& v : vehicles) detachVehicle(v);
  for (auto& b : bodies) removeBodyFromWorld(b);
  for (auto& c : colliders) removeColliderObject(c);
}

void PhysicsImpl::preStep(float dt) {
  for (auto& [id, fn] : preSteps) fn(dt);
  holdParkedVehicles();
}

}  // namespace detail

// --- PhysicsWorld ---

PhysicsWorld::PhysicsWorld(Scene& scene) : m_impl(std::make_unique<detail::PhysicsImpl>(scene)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::step(double) {
  detail::PhysicsImpl& p = *m_impl;
  p.sync();
  p.dispatcher.setNearCallback(&detail::solidPairsOnly);
  p.world.stepSimulation(detail::kStep, 1, detail::kStep);
  p.dispatcher.setNearCallback(&btCollisionDispatcher::defaultNearCallback);
  ++p.ticks;
  p.pushPoses();
  p.aabbsStale = true;
  p.foundTriggers.clear();
  p.foundContacts.clear();
  p.gatherPairs(p.foundTriggers, p.foundContacts);
  p.deliver(p.foundTriggers, p.foundContacts);
  std::swap(p.triggerPairs, p.foundTriggers);
  std::swap(p.contactPairs, p.foundContacts);
  // Pairs of colliders unregistered during delivery go when their slots are freed (next sync).
}

Vec3 PhysicsWorld::gravity() const { return detail::fromBt(m_impl->world.getGravity()); }
void PhysicsWorld::setGravity(Vec3 g) { m_impl->world.setGravity(detail::toBt(g)); }
std::uint64_t PhysicsWorld::tickCount() const { return m_impl->ticks; }

namespace {
// A body's drawn pose at `f`; false when it is at rest, kinematic or placed by the game since its step.
bool drawnPoseOfBody(const detail::BodySlot& b, float f, DrawnPose& out) {
  if (!b.used || !b.component || !b.inWorld || b.kinematic) return false;
  if (b.prevPosition == b.lastPosition && b.prevRotation == b.lastRotation) return false;
  const Transform& t = b.object->transform();
  if (!(t.position() == b.lastPosition) || !(t.rotation() == b.lastRotation)) return false;
  out = {&t, lerp(b.prevPosition, b.lastPosition, f), slerp(b.prevRotation, b.lastRotation, f)};
  return true;
}
}  // namespace

void PhysicsWorld::drawnPoses(float fraction, std::vector<DrawnPose>& out) const {
  out.clear();
  const float f = std::clamp(fraction, 0.0f, 1.0f);
  DrawnPose d;
  for (const detail::BodySlot& b : m_impl->bodies)
    if (drawnPoseOfBody(b, f, d)) out.push_back(d);
}

void PhysicsWorld::drawnPoseOf(const Transform& t, float fraction, Vec3& position, Quat& rotation) const {
  position = t.position();
  rotation = t.rotation();
  detail::PhysicsImpl& p = *m_impl;
  int owner = -1;
  if (!p.drawnOwner.find(t, p.bodyRegistrations, owner)) {
    owner = p.findOwnerBody(t.gameObject());
    p.drawnOwner.keep(t, p.bodyRegistrations, owner);
  }
  DrawnPose d;
  if (owner < 0 || !drawnPoseOfBody(p.bodies[static_cast<std::size_t>(owner)], std::clamp(fraction, 0.0f, 1.0f), d))
    return;
  const Quat turn = d.rotation * d.transform->rotation().inverse();
  position = d.position + turn * (position - d.transform->position());
  rotation = normalize(turn * rotation);
}

namespace {
// Before rays: what the game changed is built, once per (step, frame) pass of rays and not during
// delivery.
void syncForRays(detail::PhysicsImpl& p) {
  const std::int64_t frame = p.scene->engine().time().frameCount();
  if (!p.delivering && (p.structureDirty || p.raySyncTick != p.ticks || p.raySyncFrame != frame)) {
    p.sync(false);
    p.raySyncTick = p.ticks;
    p.raySyncFrame = frame;
  }
}

// Before the first ray that is cast after a step: the moved bodies' bounds brought up to date.
void updateBoundsForRays(detail::PhysicsImpl& p) {
  if (p.aabbsStale) {
    p.world.updateAabbs();
    p.aabbsStale = false;
  }
}

detail::FilteredRay filteredRay(detail::PhysicsImpl& p, const btVector3& from, const btVector3& to, std::uint32_t mask,
                                bool hitTriggers, const RigidBody* ignore) {
  detail::FilteredRay ray(from, to);
  ray.mask = mask;
  ray.hitTriggers = hitTriggers;
  if (ignore) {
    if (detail::BodySlot* b = p.body(ignore->handle.id)) ray.ignore = b->body.get();
  }
  return ray;
}

// The ray's nearest hit as the game sees it; false when there is none or its collider is gone.
bool readHit(detail::PhysicsImpl& p, const detail::FilteredRay& ray, float maxDistance, RaycastHit& hit) {
  if (!ray.hasHit()) return false;
  const int slot = p.colliderOf(ray.m_collisionObject, ray.childIndex);
  if (slot < 0) return false;
  const detail::ColliderSlot& c = p.colliders[static_cast<std::size_t>(slot)];
  if (!c.component) return false;
  hit.object = c.object;
  hit.body = c.body >= 0 ? p.bodies[static_cast<std::size_t>(c.body)].object : nullptr;
  hit.point = detail::fromBt(ray.m_hitPointWorld);
  hit.normal = detail::fromBt(ray.m_hitNormalWorld.normalized());
  hit.distance = ray.m_closestHitFraction * maxDistance;
  hit.trigger = c.trigger;
  return true;
}
// Where a fan's ray ends; false for a ray of no length or no direction, which is not cast.
bool fanRayEnd(Vec3 origin, const FanRay& r, btVector3& to) {
  const float len = r.direction.length();
  if (len <= 0 || r.maxDistance <= 0) return false;
  to = detail::toBt(origin + r.direction * (r.maxDistance / len));
  return true;
}
}  // namespace

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t mask, RaycastHit& hit,
                           bool hitTriggers, const RigidBody* ignore) {
  detail::PhysicsImpl& p = *m_impl;
  syncForRays(p);
  const float len = direction.length();
  if (len <= 0 || maxDistance <= 0) return false;
  const btVector3 from = detail::toBt(origin), to = detail::toBt(origin + direction * (maxDistance / len));
  detail::FilteredRay ray = filteredRay(p, from, to, mask, hitTriggers, ignore);
  updateBoundsForRays(p);
  p.world.rayTest(from, to, ray);
  return readHit(p, ray, maxDistance, hit);
}

void PhysicsWorld::raycastFan(Vec3 origin, std::span<FanRay> rays, std::uint32_t mask, bool hitTriggers,
                              const RigidBody* ignore) {
  detail::PhysicsImpl& p = *m_impl;
  syncForRays(p);
  const btVector3 from = detail::toBt(origin);
  btVector3 lo = from, hi = from;
  // Each ray's end, worked out once for the bounds and the casts.
  std::vector<std::optional<btVector3>>& ends = p.fanEnds;
  ends.assign(rays.size(), std::nullopt);
  bool any = false;
  for (std::size_t i = 0; i < rays.size(); ++i) {
    rays[i].hit = false;
    btVector3 to;
    if (!fanRayEnd(origin, rays[i], to)) continue;
    ends[i] = to;
    lo.setMin(to);
    hi.setMax(to);
    any = true;
  }
  if (!any) return;
  updateBoundsForRays(p);
  const detail::FilteredRay filter = filteredRay(p, from, from, mask, hitTriggers, ignore);
  if (!p.fanCandidates) p.fanCandidates = std::make_unique<detail::RayCandidates>();
  detail::RayCandidates& candidates = *p.fanCandidates;
  // A fan is mostly cast again from near where it was last cast, by the same caller (a car's
  // obstacle rays, from step to step): the resting objects within this reach are kept for it.
  constexpr btScalar kKeptReach = 4;  // metres
  candidates.gatherKept(p.broadphase, lo, hi, filter, kKeptReach);
  if (!candidates.startAllAt(from)) return;  // nothing any of the rays could meet
  for (std::size_t i = 0; i < rays.size(); ++i) {
    if (!ends[i]) continue;
    FanRay& r = rays[i];
    detail::FilteredRay ray = filter;
    ray.m_rayToWorld = *ends[i];
    candidates.cast(ray, /*exactCompoundBoxes=*/true);
    r.hit = readHit(p, ray, r.maxDistance, r.result);
  }
}

int PhysicsWorld::addPreStep(std::function<void(float)> fn) {
  const int id = m_impl->nextPreStep++;
  m_impl->preSteps[id] = std::move(fn);
  return id;
}
void PhysicsWorld::removePreStep(int id) { m_impl->preSteps.erase(id); }

void PhysicsWorld::registerBody(RigidBody& rb) {
  detail::PhysicsImpl& p = *m_impl;
  const std::size_t i = p.bodies.allocate();
  detail::BodySlot& b = p.bodies[i];
  b.component = &rb;
  b.object = &rb.gameObject();
  b.dirty = true;
  b.wantKinematic = rb.isKinematic();
  b.kinematic = b.wantKinematic;
  rb.handle.id = p.bodies.id(i);
  p.structureDirty = true;
  ++p.bodyRegistrations;
}

void PhysicsWorld::unregisterBody(RigidBody& rb) {
  detail::PhysicsImpl& p = *m_impl;
  if (detail::BodySlot* b = p.body(rb.handle.id)) {
    b->component = nullptr;
    b->object = nullptr;
    p.structureDirty = true;
  }
  rb.handle.id = 0;
  ++p.bodyRegistrations;
}

void PhysicsWorld::bodyChanged(RigidBody& rb) {
  if (detail::BodySlot* b = m_impl->body(rb.handle.id)) {
    b->dirty = true;
    b->wantKinematic = rb.isKinematic();
    m_impl->structureDirty = true;
  }
}

void PhysicsWorld::registerCollider(Collider& c) {
  detail::PhysicsImpl& p = *m_impl;
  const std::size_t i = p.colliders.allocate();
  detail::ColliderSlot& s = p.colliders[i];
  s.component = &c;
  s.object = &c.gameObject();
  s.dirty = true;
  c.handle.id = p.colliders.id(i);
  p.structureDirty = true;
}

void PhysicsWorld::unregisterCollider(Collider& c) {
  detail::PhysicsImpl& p = *m_impl;
  if (detail::ColliderSlot* s = p.collider(c.handle.id)) {
    s->component = nullptr;
    s->object = nullptr;
    p.structureDirty = true;
  }
  c.handle.id = 0;
}

void PhysicsWorld::colliderChanged(Collider& c) {
  if (detail::ColliderSlot* s = m_impl->collider(c.handle.id)) {
    s->dirty = true;
    m_impl->structureDirty = true;
  }
}

}  // namespace engine
