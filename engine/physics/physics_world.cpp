#include "engine/physics/physics_world.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/engine.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/detail/physics_impl.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/scene.hpp"

namespace engine {

namespace detail {

namespace {
constexpr float kStep = 0.02f;  // seconds per physics step
constexpr int kKindBody = 1;    // btCollisionObject user index: a body slot in userIndex2
constexpr int kKindCollider = 2;  // a collider slot (static object or trigger ghost)
constexpr float kLargeBox = 40;   // metres: static boxes larger than this become triangles

// A raycast result that keeps the compound child index and filters by one-sided mask.
struct FilteredRay : btCollisionWorld::ClosestRayResultCallback {
  FilteredRay(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {
  }
  std::uint32_t mask = collision_group::kAll;
  bool hitTriggers = false;
  const btCollisionObject* ignore = nullptr;
  int childIndex = -1;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (obj == ignore) return false;
    if ((static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & mask) == 0) return false;
    if (!hitTriggers && !obj->hasContactResponse()) return false;
    return true;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }
};

// A raycast vehicle that rests while its chassis is kinematic: Bullet's friction solve divides
// by the chassis mass and would fill a frozen body's velocity with NaN.
struct FreezableVehicle : btRaycastVehicle {
  using btRaycastVehicle::btRaycastVehicle;
  void updateAction(btCollisionWorld* world, btScalar dt) override {
    if (getRigidBody()->isStaticOrKinematicObject()) return;
    btRaycastVehicle::updateAction(world, dt);
  }
};

void preTickThunk(btDynamicsWorld* world, btScalar dt) {
  static_cast<PhysicsImpl*>(world->getWorldUserInfo())->preStep(dt);
}

btTransform poseOf(const Transform& t, Vec3 localOffset) {
  const Quat r = t.rotation();
  const Vec3 s = t.lossyScale();
  const Vec3 off{localOffset.x * s.x, localOffset.y * s.y, localOffset.z * s.z};
  return btTransform(toBt(r), toBt(t.position() + r * off));
}

Vec3 absScale(Vec3 s) { return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}; }

}  // namespace

btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quat fromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
  FilteredRay ray(from, to);
  ray.mask = collision_group::kWheelRayMask;
  ray.ignore = self;
  world->rayTest(from, to, ray);
  if (!ray.hasHit()) return nullptr;
  result.m_hitPointInWorld = ray.m_hitPointWorld;
  result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
  result.m_distFraction = ray.m_closestHitFraction;
  return const_cast<btCollisionObject*>(ray.m_collisionObject);
}

PhysicsImpl::PhysicsImpl(Scene& s) : scene(&s) {
  world.setGravity({0, -9.81f, 0});
  broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostCallback);
  world.setInternalTickCallback(&preTickThunk, this, /*isPreTick=*/true);
}

PhysicsImpl::~PhysicsImpl() {
  for (auto& v : vehicles) detachVehicle(v);
  for (auto& b : bodies) removeBodyFromWorld(b);
  for (auto& c : colliders) removeColliderObject(c);
}

BodySlot* PhysicsImpl::body(std::uint32_t id) {
  if (id == 0) return nullptr;
  const std::size_t i = idIndex(id);
  if (i >= bodies.size() || !bodies[i].used || bodies[i].generation != idGeneration(id)) return nullptr;
  return &bodies[i];
}

ColliderSlot* PhysicsImpl::collider(std::uint32_t id) {
  if (id == 0) return nullptr;
  const std::size_t i = idIndex(id);
  if (i >= colliders.size() || !colliders[i].used || colliders[i].generation != idGeneration(id)) return nullptr;
  return &colliders[i];
}

VehicleSlot* PhysicsImpl::vehicle(std::uint32_t id) {
  if (id == 0) return nullptr;
  const std::size_t i = idIndex(id);
  if (i >= vehicles.size() || !vehicles[i].used || vehicles[i].generation != idGeneration(id)) return nullptr;
  return &vehicles[i];
}

int PhysicsImpl::findOwnerBody(const GameObject& obj) const {
  for (const Transform* t = &obj.transform(); t; t = t->parent()) {
    for (RigidBody* rb : t->gameObject().getComponents<RigidBody>()) {
      if (!rb->handle) continue;
      const std::size_t i = idIndex(rb->handle.id);
      if (i < bodies.size() && bodies[i].used && bodies[i].component == rb) return static_cast<int>(i);
    }
  }
  return -1;
}

int PhysicsImpl::colliderOf(const btCollisionObject* obj, int childIndex) const {
  if (!obj) return -1;
  const int slot = obj->getUserIndex2();
  if (obj->getUserIndex() == kKindCollider) return slot;
  if (obj->getUserIndex() != kKindBody || slot < 0 || static_cast<std::size_t>(slot) >= bodies.size()) return -1;
  const BodySlot& b = bodies[static_cast<std::size_t>(slot)];
  if (b.children.empty()) return -1;
  if (childIndex < 0 || static_cast<std::size_t>(childIndex) >= b.children.size()) return b.children.front();
  return b.children[static_cast<std::size_t>(childIndex)];
}

namespace {
std::unique_ptr<btCollisionShape> makeShape(const ShapeDesc& d, Vec3 scale, std::unique_ptr<btTriangleMesh>& tri) {
  const Vec3 s = absScale(scale);
  switch (d.kind) {
    case ShapeDesc::Kind::Box:
      return std::make_unique<btBoxShape>(btVector3(d.size.x * s.x / 2, d.size.y * s.y / 2, d.size.z * s.z / 2));
    case ShapeDesc::Kind::Sphere:
      return std::make_unique<btSphereShape>(d.radius * std::max({s.x, s.y, s.z}));
    case ShapeDesc::Kind::Capsule: {
      const float r = d.radius * std::max(s.x, s.z);
      return std::make_unique<btCapsuleShape>(r, std::max(0.0f, d.height * s.y - 2 * r));
    }
    case ShapeDesc::Kind::Mesh: {
      if (!d.mesh || d.mesh->indices.size() < 3) return nullptr;
      tri = std::make_unique<btTriangleMesh>();
      const auto& p = d.mesh->positions;
      for (std::size_t i = 0; i + 2 < d.mesh->indices.size(); i += 3) {
        auto v = [&](std::size_t k) {
          const Vec3 q = p[d.mesh->indices[i + k]];
          return btVector3(q.x * scale.x, q.y * scale.y, q.z * scale.z);
        };
        tri->addTriangle(v(0), v(1), v(2));
      }
      return std::make_unique<btBvhTriangleMeshShape>(tri.get(), true);
    }
  }
  return nullptr;
}
}  // namespace

namespace {
// A box of full extents `size` as a static triangle mesh.
std::unique_ptr<btCollisionShape> boxTriangles(Vec3 size, std::unique_ptr<btTriangleMesh>& tri) {
  tri = std::make_unique<btTriangleMesh>();
  const float x = size.x / 2, y = size.y / 2, z = size.z / 2;
  const btVector3 v[8] = {{-x, -y, -z}, {x, -y, -z}, {x, y, -z}, {-x, y, -z},
                          {-x, -y, z},  {x, -y, z},  {x, y, z},  {-x, y, z}};
  const int faces[6][4] = {{0, 1, 2, 3}, {5, 4, 7, 6}, {4, 0, 3, 7}, {1, 5, 6, 2}, {3, 2, 6, 7}, {4, 5, 1, 0}};
  for (const auto& f : faces) {
    tri->addTriangle(v[f[0]], v[f[1]], v[f[2]]);
    tri->addTriangle(v[f[0]], v[f[2]], v[f[3]]);
  }
  return std::make_unique<btBvhTriangleMeshShape>(tri.get(), true);
}
}  // namespace

void PhysicsImpl::removeColliderObject(ColliderSlot& c) {
  if (c.object3d && c.inWorld) world.removeCollisionObject(c.object3d.get());
  c.inWorld = false;
  c.object3d.reset();
}

void PhysicsImpl::buildCollider(int index) {
  ColliderSlot& c = colliders[static_cast<std::size_t>(index)];
  removeColliderObject(c);
  c.shape.reset();
  c.triangles.reset();
  c.dirty = false;
  Collider& comp = *c.component;
  const GameObject& obj = *c.object;
  c.trigger = comp.isTrigger;
  c.body = findOwnerBody(obj);
  const ShapeDesc desc = comp.shapeDesc();
  if (desc.kind == ShapeDesc::Kind::Mesh && (c.body >= 0 || c.trigger)) {
    scene->engine().log().line("physics: mesh collider on \"" + obj.name() +
                                  "\" ignored: only static, solid meshes are supported");
    c.body = -1;
    return;
  }
  c.shape = makeShape(desc, obj.transform().lossyScale(), c.triangles);
  const Vec3 scaled = absScale(obj.transform().lossyScale());
  if (!c.trigger && c.body < 0 && desc.kind == ShapeDesc::Kind::Box &&
      std::max({desc.size.x * scaled.x, desc.size.y * scaled.y, desc.size.z * scaled.z}) > kLargeBox) {
    // Bullet's convex ray cast loses precision on large boxes (rays miss a 2 km ground), so a
    // large static box becomes its twelve triangles, which rays meet exactly.
    c.shape = boxTriangles({desc.size.x * scaled.x, desc.size.y * scaled.y, desc.size.z * scaled.z}, c.triangles);
  }
  if (!c.shape) return;
  if (!c.trigger && c.body >= 0) {
    bodies[static_cast<std::size_t>(c.body)].dirty = true;  // the body's compound takes the shape
    return;
  }
  std::unique_ptr<btCollisionObject> o;
  std::uint32_t group = comp.group, mask = comp.mask;
  if (c.trigger) {
    auto ghost = std::make_unique<btPairCachingGhostObject>();
    ghost->setCollisionFlags(ghost->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    ghost->setActivationState(DISABLE_DEACTIVATION);
    if (group == 0) group = collision_group::kTrigger;
    if (mask == 0) mask = group == collision_group::kWheel ? collision_group::kTrigger : collision_group::kTriggerMask;
    o = std::move(ghost);
  } else {
    o = std::make_unique<btCollisionObject>();
    o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    if (group == 0) group = collision_group::kStatic;
    if (mask == 0) mask = collision_group::kAll & ~collision_group::kStatic;
  }
  o->setCollisionShape(c.shape.get());
  o->setFriction(comp.friction);
  o->setRestitution(comp.restitution);
  o->setWorldTransform(poseOf(obj.transform(), comp.center));
  o->setUserIndex(kKindCollider);
  o->setUserIndex2(index);
  c.lastPosition = obj.transform().position();
  c.lastRotation = obj.transform().rotation();
  world.addCollisionObject(o.get(), static_cast<int>(group), static_cast<int>(mask));
  c.object3d = std::move(o);
  c.inWorld = true;
}

void PhysicsImpl::removeBodyFromWorld(BodySlot& b) {
  if (b.vehicle >= 0) detachVehicle(vehicles[static_cast<std::size_t>(b.vehicle)]);
  if (b.body && b.inWorld) world.removeRigidBody(b.body.get());
  b.inWorld = false;
}

void PhysicsImpl::addBodyToWorld(int index) {
  BodySlot& b = bodies[static_cast<std::size_t>(index)];
  RigidBody& rb = *b.component;
  b.kinematic = b.wantKinematic;
  btVector3 inertia(0, 0, 0);
  int flags = b.body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (b.kinematic) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.body->setMassProps(0, inertia);
  } else {
    const float mass = std::max(rb.mass, 0.001f);
    b.compound->calculateLocalInertia(mass, inertia);
    b.body->setMassProps(mass, inertia);
  }
  b.body->setCollisionFlags(flags);
  b.body->updateInertiaTensor();
  b.body->setLinearVelocity({0, 0, 0});
  b.body->setAngularVelocity({0, 0, 0});
  b.body->clearForces();
  b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
  world.addRigidBody(b.body.get(), static_cast<int>(rb.group), static_cast<int>(rb.mask));
  b.body->setActivationState(b.kinematic || b.vehicle >= 0 ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  b.body->activate(true);
  b.inWorld = true;
  if (b.vehicle >= 0) attachVehicle(b.vehicle);
}

void PhysicsImpl::buildBody(int index) {
  BodySlot& b = bodies[static_cast<std::size_t>(index)];
  b.dirty = false;
  Vec3 keepV, keepW;
  const bool hadBody = b.body != nullptr;
  if (hadBody) {
    keepV = fromBt(b.body->getLinearVelocity());
    keepW = fromBt(b.body->getAngularVelocity());
  } else {
    keepV = b.component->velocity();
    keepW = b.component->angularVelocity();
  }
  removeBodyFromWorld(b);
  RigidBody& rb = *b.component;
  const Transform& t = b.object->transform();
  const Quat invRot = t.rotation().inverse();
  b.compound = std::make_unique<btCompoundShape>();
  b.children.clear();
  float friction = 0.8f, restitution = 0;
  for (std::size_t i = 0; i < colliders.size(); ++i) {
    ColliderSlot& c = colliders[i];
    if (!c.used || !c.component || c.trigger || c.body != index || !c.shape) continue;
    const Transform& ct = c.object->transform();
    const Vec3 cs = ct.lossyScale();
    const Vec3 centerWorld = ct.position() + ct.rotation() * Vec3{c.component->center.x * cs.x, c.component->center.y * cs.y,
                                                                  c.component->center.z * cs.z};
    const Vec3 local = invRot * (centerWorld - t.position()) - rb.centerOfMass;
    b.compound->addChildShape(btTransform(toBt(invRot * ct.rotation()), toBt(local)), c.shape.get());
    c.childIndex = static_cast<int>(b.children.size());
    if (b.children.empty()) {
      friction = c.component->friction;
      restitution = c.component->restitution;
    }
    b.children.push_back(static_cast<int>(i));
  }
  const btTransform pose = poseOf(t, rb.centerOfMass);
  if (!b.body) {
    btRigidBody::btRigidBodyConstructionInfo info(std::max(rb.mass, 0.001f), nullptr, b.compound.get());
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserIndex(kKindBody);
    b.body->setUserIndex2(index);
  } else {
    b.body->setCollisionShape(b.compound.get());
  }
  b.body->setWorldTransform(pose);
  b.body->setFriction(friction);
  b.body->setRestitution(restitution);
  b.body->setDamping(rb.linearDamping, rb.angularDamping);
  b.lastPosition = t.position();
  b.lastRotation = t.rotation();
  if (b.children.empty()) return;  // nothing to collide with yet
  addBodyToWorld(index);
  if (!b.kinematic) {
    b.body->setLinearVelocity(toBt(keepV));
    b.body->setAngularVelocity(toBt(keepW));
  }
}

void PhysicsImpl::freeCollider(int index) {
  ColliderSlot& c = colliders[static_cast<std::size_t>(index)];
  const int owner = c.body;
  removeColliderObject(c);
  c = ColliderSlot{};
  c.generation = colliders[static_cast<std::size_t>(index)].generation;
  freeColliders.push_back(static_cast<std::size_t>(index));
  if (owner >= 0 && bodies[static_cast<std::size_t>(owner)].used) bodies[static_cast<std::size_t>(owner)].dirty = true;
  auto purge = [index](std::map<PairKey, PairInfo>& m) {
    std::erase_if(m, [index](const auto& kv) {
      return static_cast<int>(kv.first >> 32) == index || static_cast<int>(kv.first & 0xFFFFFFFFu) == index;
    });
  };
  purge(triggerPairs);
  purge(contactPairs);
}

void PhysicsImpl::freeBody(int index) {
  BodySlot& b = bodies[static_cast<std::size_t>(index)];
  removeBodyFromWorld(b);
  if (b.vehicle >= 0) vehicles[static_cast<std::size_t>(b.vehicle)].body = -1;
  const std::uint32_t gen = b.generation;
  b = BodySlot{};
  b.generation = gen;
  freeBodies.push_back(static_cast<std::size_t>(index));
  for (auto& c : colliders)
    if (c.used && c.body == index) c.dirty = true;
}

void PhysicsImpl::attachVehicle(int vehicleIndex) {
  VehicleSlot& v = vehicles[static_cast<std::size_t>(vehicleIndex)];
  detachVehicle(v);
  if (v.body < 0) return;
  BodySlot& b = bodies[static_cast<std::size_t>(v.body)];
  if (!b.body || !b.inWorld) return;
  v.raycaster = std::make_unique<WheelRaycaster>();
  v.raycaster->world = &world;
  v.raycaster->self = b.body.get();
  v.vehicle = std::make_unique<FreezableVehicle>(v.tuning, b.body.get(), v.raycaster.get());
  v.vehicle->setCoordinateSystem(0, 1, 2);
  const Vec3 com = b.component ? b.component->centerOfMass : Vec3{};
  for (std::size_t i = 0; i < v.wheels.size(); ++i) {
    const WheelSettings& w = v.wheels[i];
    btWheelInfo& info = v.vehicle->addWheel(toBt(w.connection - com), {0, -1, 0}, {-1, 0, 0}, w.restLength, w.radius,
                                            v.tuning, w.front);
    info.m_suspensionStiffness = w.stiffness;
    info.m_wheelsDampingCompression = w.dampingCompression;
    info.m_wheelsDampingRelaxation = w.dampingRelaxation;
    info.m_frictionSlip = w.frictionSlip;
    info.m_rollInfluence = w.rollInfluence;
    info.m_maxSuspensionForce = w.maxSuspensionForce;
    info.m_maxSuspensionTravelCm = w.maxTravel * 100;
    // Bullet leaves the length unset until the first ray cast, which a frozen chassis skips: the
    // wheel volumes would be placed from garbage and leave every stop zone.
    info.m_raycastInfo.m_suspensionLength = w.restLength;
  }
  for (int i = 0; i < v.vehicle->getNumWheels(); ++i) v.vehicle->updateWheelTransform(i, false);
  world.addAction(v.vehicle.get());
  b.body->setActivationState(DISABLE_DEACTIVATION);
}

void PhysicsImpl::detachVehicle(VehicleSlot& v) {
  if (v.vehicle) world.removeAction(v.vehicle.get());
  v.vehicle.reset();
  v.raycaster.reset();
}

void PhysicsImpl::sync() {
  if (structureDirty) {
    structureDirty = false;
    // Free what was unregistered, then (re)build colliders, then bodies.
    for (std::size_t i = 0; i < colliders.size(); ++i)
      if (colliders[i].used && !colliders[i].component) freeCollider(static_cast<int>(i));
    for (std::size_t i = 0; i < bodies.size(); ++i)
      if (bodies[i].used && !bodies[i].component) freeBody(static_cast<int>(i));
    for (std::size_t i = 0; i < colliders.size(); ++i) {
      ColliderSlot& c = colliders[i];
      if (!c.used || !c.component) continue;
      if (!c.dirty && findOwnerBody(*c.object) == c.body) continue;
      const int oldOwner = c.body;
      buildCollider(static_cast<int>(i));
      if (oldOwner >= 0 && oldOwner != c.body) bodies[static_cast<std::size_t>(oldOwner)].dirty = true;
    }
    for (std::size_t i = 0; i < bodies.size(); ++i)
      if (bodies[i].used && bodies[i].component && bodies[i].dirty) buildBody(static_cast<int>(i));
    for (std::size_t i = 0; i < vehicles.size(); ++i) {
      VehicleSlot& v = vehicles[i];
      if (v.used && !v.vehicle && v.body >= 0) attachVehicle(static_cast<int>(i));
    }
  }
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    BodySlot& b = bodies[i];
    if (!b.used || !b.component || !b.inWorld) continue;
    const Transform& t = b.object->transform();
    if (b.wantKinematic != b.kinematic) {
      // The filter and flags are fixed when a body joins the world: leave, change, rejoin.
      removeBodyFromWorld(b);
      b.body->setWorldTransform(poseOf(t, b.component->centerOfMass));
      addBodyToWorld(static_cast<int>(i));
      b.lastPosition = t.position();
      b.lastRotation = t.rotation();
      continue;
    }
    const Vec3 p = t.position();
    const Quat r = t.rotation();
    if (b.kinematic) {
      b.body->setWorldTransform(poseOf(t, b.component->centerOfMass));
    } else if (!(p == b.lastPosition) || !(r == b.lastRotation)) {
      // The game placed the body: move it there, keeping its velocity.
      const btTransform pose = poseOf(t, b.component->centerOfMass);
      b.body->setWorldTransform(pose);
      b.body->setInterpolationWorldTransform(pose);
      b.body->activate(true);
      world.updateSingleAabb(b.body.get());
    }
    b.lastPosition = p;
    b.lastRotation = r;
  }
  for (ColliderSlot& c : colliders) {
    if (!c.used || !c.component || !c.inWorld || c.trigger) continue;
    const Transform& t = c.object->transform();
    if (t.position() == c.lastPosition && t.rotation() == c.lastRotation) continue;
    c.object3d->setWorldTransform(poseOf(t, c.component->center));
    world.updateSingleAabb(c.object3d.get());
    c.lastPosition = t.position();
    c.lastRotation = t.rotation();
  }
}

void PhysicsImpl::preStep(float dt) {
  for (auto& [id, fn] : preSteps) fn(dt);
  // Anti-creep: a parked, nearly still vehicle gets the downhill part of gravity cancelled, since
  // the wheel update runs after the body has already slid a little.
  for (VehicleSlot& v : vehicles) {
    if (!v.used || !v.parked || !v.vehicle || v.body < 0) continue;
    btRigidBody* rb = bodies[static_cast<std::size_t>(v.body)].body.get();
    if (rb->isStaticOrKinematicObject() || rb->getLinearVelocity().length() > 0.5f) continue;
    btVector3 normal(0, 0, 0);
    int contacts = 0;
    for (int i = 0; i < v.vehicle->getNumWheels(); ++i) {
      const btWheelInfo& w = v.vehicle->getWheelInfo(i);
      if (!w.m_raycastInfo.m_isInContact) continue;
      normal += w.m_raycastInfo.m_contactNormalWS;
      ++contacts;
    }
    if (contacts < 3) continue;
    normal.normalize();
    const btVector3 g = world.getGravity();
    const btVector3 downhill = g - normal * g.dot(normal);
    rb->applyCentralForce(-downhill / rb->getInvMass());
    // Bleed what sliding there is along the ground.
    btVector3 vel = rb->getLinearVelocity();
    const btVector3 along = vel - normal * vel.dot(normal);
    rb->setLinearVelocity(vel - along * 0.5f);
  }
}

void PhysicsImpl::pushPoses() {
  for (BodySlot& b : bodies) {
    if (!b.used || !b.component || !b.inWorld || b.kinematic) continue;
    const btTransform& tr = b.body->getWorldTransform();
    const Quat r = fromBt(tr.getRotation());
    const Vec3 p = fromBt(tr.getOrigin()) - r * b.component->centerOfMass;
    Transform& t = b.object->transform();
    t.setPose(p, r);
    b.lastPosition = t.position();
    b.lastRotation = t.rotation();
  }
  for (VehicleSlot& v : vehicles) {
    if (!v.used || !v.vehicle) continue;
    const Quat bodyRot = fromBt(v.vehicle->getRigidBody()->getWorldTransform().getRotation());
    for (std::size_t i = 0; i < v.wheels.size(); ++i) {
      if (!v.wheels[i].volume) continue;
      // Not updateWheelTransform(): it clears the wheel's ground contact, which the next step's
      // anti-creep reads.
      const btWheelInfo& w = v.vehicle->getWheelInfo(static_cast<int>(i));
      const btVector3 centre = w.m_raycastInfo.m_hardPointWS + w.m_raycastInfo.m_wheelDirectionWS * w.m_raycastInfo.m_suspensionLength;
      v.wheels[i].volume->transform().setPose(fromBt(centre), bodyRot);
    }
  }
}

void PhysicsImpl::gatherPairs(std::map<PairKey, PairInfo>& triggers, std::map<PairKey, PairInfo>& contacts) {
  // Wheel volumes only meet trigger zones: without a zone there is nothing to find.
  bool anyZone = false;
  for (ColliderSlot& c : colliders) {
    if (!c.used || !c.component || !c.inWorld || !c.trigger) continue;
    c.object3d->setWorldTransform(poseOf(c.object->transform(), c.component->center));
    if (c.object3d->getBroadphaseHandle()->m_collisionFilterGroup != static_cast<int>(collision_group::kWheel)) anyZone = true;
  }
  if (anyZone) {
    world.updateAabbs();
    aabbsStale = false;
    world.computeOverlappingPairs();
    btManifoldArray manifolds;
    for (std::size_t i = 0; i < colliders.size(); ++i) {
      ColliderSlot& c = colliders[i];
      if (!c.used || !c.component || !c.inWorld || !c.trigger) continue;
      auto* ghost = static_cast<btPairCachingGhostObject*>(c.object3d.get());
      btHashedOverlappingPairCache* cache = ghost->getOverlappingPairCache();
      dispatcher.dispatchAllCollisionPairs(cache, world.getDispatchInfo(), &dispatcher);
      btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
      for (int p = 0; p < pairs.size(); ++p) {
        if (!pairs[p].m_algorithm) continue;
        manifolds.clear();
        pairs[p].m_algorithm->getAllContactManifolds(manifolds);
        for (int m = 0; m < manifolds.size(); ++m) {
          btPersistentManifold* man = manifolds[m];
          const bool ghostIs0 = man->getBody0() == ghost;
          const btCollisionObject* other = ghostIs0 ? man->getBody1() : man->getBody0();
          for (int k = 0; k < man->getNumContacts(); ++k) {
            const btManifoldPoint& pt = man->getContactPoint(k);
            if (pt.getDistance() >= 0) continue;
            const int otherSlot = colliderOf(other, ghostIs0 ? pt.m_index1 : pt.m_index0);
            if (otherSlot < 0 || otherSlot == static_cast<int>(i)) break;
            const PairKey key = makePair(static_cast<int>(i), otherSlot);
            if (triggers.count(key)) break;
            PairInfo info;
            info.point = fromBt(ghostIs0 ? pt.getPositionWorldOnA() : pt.getPositionWorldOnB());
            // normalWorldOnB points from body 1 to body 0; turn it towards the lower slot.
            Vec3 n = fromBt(pt.m_normalWorldOnB);
            const int slot0 = ghostIs0 ? static_cast<int>(i) : otherSlot;
            info.normal = slot0 == static_cast<int>(key >> 32) ? n : -n;
            triggers[key] = info;
            break;
          }
        }
      }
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
    if (contacts.count(key)) continue;
    PairInfo info;
    info.point = fromBt(pt.getPositionWorldOnB());
    const Vec3 nb = fromBt(pt.m_normalWorldOnB);  // towards a
    info.normal = sa == static_cast<int>(key >> 32) ? nb : -nb;
    auto velocityAt = [&](const btCollisionObject* o) {
      const btRigidBody* rb = btRigidBody::upcast(o);
      return rb ? fromBt(rb->getVelocityInLocalPoint(pt.getPositionWorldOnB() - rb->getCenterOfMassPosition())) : Vec3{};
    };
    info.speed = (velocityAt(a) - velocityAt(b)).length();
    contacts[key] = info;
  }
}

void PhysicsImpl::deliver(const std::map<PairKey, PairInfo>& triggers, const std::map<PairKey, PairInfo>& contacts) {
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
    if (!triggers.count(key)) both(key, info, Ev::Exit);
  for (const auto& [key, info] : triggers)
    both(key, info, triggerPairs.count(key) ? Ev::Stay : Ev::Enter);
  for (const auto& [key, info] : contacts)
    if (!contactPairs.count(key)) both(key, info, Ev::Collision);
  delivering = false;
}

}  // namespace detail

// --- PhysicsWorld ---

PhysicsWorld::PhysicsWorld(Scene& scene) : m_impl(std::make_unique<detail::PhysicsImpl>(scene)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::step(double) {
  detail::PhysicsImpl& p = *m_impl;
  p.sync();
  p.world.stepSimulation(detail::kStep, 1, detail::kStep);
  ++p.ticks;
  p.pushPoses();
  p.aabbsStale = true;
  std::map<detail::PairKey, detail::PairInfo> triggers, contacts;
  p.gatherPairs(triggers, contacts);
  p.deliver(triggers, contacts);
  p.triggerPairs = std::move(triggers);
  p.contactPairs = std::move(contacts);
  // Pairs of colliders unregistered during delivery go when their slots are freed (next sync).
}

Vec3 PhysicsWorld::gravity() const { return detail::fromBt(m_impl->world.getGravity()); }
void PhysicsWorld::setGravity(Vec3 g) { m_impl->world.setGravity(detail::toBt(g)); }
std::uint64_t PhysicsWorld::tickCount() const { return m_impl->ticks; }

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t mask, RaycastHit& hit,
                           bool hitTriggers, const RigidBody* ignore) {
  detail::PhysicsImpl& p = *m_impl;
  if (!p.delivering) p.sync();
  const float len = direction.length();
  if (len <= 0 || maxDistance <= 0) return false;
  const btVector3 from = detail::toBt(origin), to = detail::toBt(origin + direction * (maxDistance / len));
  detail::FilteredRay ray(from, to);
  ray.mask = mask;
  ray.hitTriggers = hitTriggers;
  if (ignore) {
    if (detail::BodySlot* b = p.body(ignore->handle.id)) ray.ignore = b->body.get();
  }
  if (p.aabbsStale) {
    p.world.updateAabbs();
    p.aabbsStale = false;
  }
  p.world.rayTest(from, to, ray);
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
  return true;
}

int PhysicsWorld::addPreStep(std::function<void(float)> fn) {
  const int id = m_impl->nextPreStep++;
  m_impl->preSteps[id] = std::move(fn);
  return id;
}
void PhysicsWorld::removePreStep(int id) { m_impl->preSteps.erase(id); }

void PhysicsWorld::registerBody(RigidBody& rb) {
  detail::PhysicsImpl& p = *m_impl;
  std::size_t i;
  if (!p.freeBodies.empty()) {
    i = p.freeBodies.back();
    p.freeBodies.pop_back();
  } else {
    i = p.bodies.size();
    p.bodies.emplace_back();
  }
  detail::BodySlot& b = p.bodies[i];
  b.used = true;
  ++b.generation;
  b.generation &= 0xFFFu;
  b.component = &rb;
  b.object = &rb.gameObject();
  b.dirty = true;
  b.wantKinematic = rb.isKinematic();
  b.kinematic = b.wantKinematic;
  rb.handle.id = detail::makeId(i, b.generation);
  p.structureDirty = true;
}

void PhysicsWorld::unregisterBody(RigidBody& rb) {
  detail::PhysicsImpl& p = *m_impl;
  if (detail::BodySlot* b = p.body(rb.handle.id)) {
    b->component = nullptr;
    b->object = nullptr;
    p.structureDirty = true;
  }
  rb.handle.id = 0;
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
  std::size_t i;
  if (!p.freeColliders.empty()) {
    i = p.freeColliders.back();
    p.freeColliders.pop_back();
  } else {
    i = p.colliders.size();
    p.colliders.emplace_back();
  }
  detail::ColliderSlot& s = p.colliders[i];
  s.used = true;
  ++s.generation;
  s.generation &= 0xFFFu;
  s.component = &c;
  s.object = &c.gameObject();
  s.dirty = true;
  c.handle.id = detail::makeId(i, s.generation);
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
