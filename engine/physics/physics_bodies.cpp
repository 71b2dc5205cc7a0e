// Shapes, bodies and poses of the physics world. Guarantees: a collider on an object with a
// RigidBody, or below one, is a child of that body's compound, and any other collider is static or
// a trigger; what was unregistered is freed before anything is built, colliders are built before
// bodies, and slots are visited in index order, so a scene built the same way builds the same
// world; a body the game moved is placed there keeping its velocity, and switching a body between
// dynamic and kinematic takes it out of the world and back (its filter is fixed on entry); after
// each step every dynamic body's object holds the body's pose.
#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/math_util.hpp"
#include "engine/services/services.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/detail/physics_impl.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/scene.hpp"

namespace engine::detail {

int PhysicsImpl::findOwnerBody(const GameObject& obj) const {
  for (const Transform* t = &obj.transform(); t; t = t->parent()) {
    for (RigidBody* rb : t->gameObject().getComponents<RigidBody>()) {
      if (!rb->handle) continue;
      const std::size_t i = SlotTable<BodySlot>::indexOf(rb->handle.id);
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
constexpr float kLargeBox = 40;  // metres: static boxes larger than this are cut into boxes this size

Vec3 absScale(Vec3 s) { return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}; }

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
    case ShapeDesc::Kind::Boxes: return nullptr;  // one shape a box: boxSet()
  }
  return nullptr;
}

// A box set's boxes, scaled with their object along its axes: each box's shape into `shapes`,
// its pose from the collider's pose into `placements`.
void boxSet(const ShapeDesc& d, Vec3 scale, std::vector<std::unique_ptr<btCollisionShape>>& shapes,
            std::vector<btTransform>& placements) {
  const Vec3 s = absScale(scale);
  for (const PlacedBox& b : d.boxes) {
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(b.size.x * s.x / 2, b.size.y * s.y / 2, b.size.z * s.z / 2)));
    placements.emplace_back(toBt(b.rotation), btVector3(b.center.x * scale.x, b.center.y * scale.y, b.center.z * scale.z));
  }
}

// A large box of full extents `size` as a grid of equal boxes no larger than kLargeBox: the one box
// shape, and each box's place from the large box's centre into `placements`. Rays meet boxes of that
// size exactly, and whatever rests on the ground collides box against box (or against a convex
// hull), never the slow path against triangles; each box is its own static object, so the
// broadphase hands a body only the boxes under it.
std::unique_ptr<btCollisionShape> boxPieces(Vec3 size, std::vector<btTransform>& placements) {
  const int nx = static_cast<int>(std::ceil(size.x / kLargeBox)), ny = static_cast<int>(std::ceil(size.y / kLargeBox)),
            nz = static_cast<int>(std::ceil(size.z / kLargeBox));
  const Vec3 cell{size.x / static_cast<float>(nx), size.y / static_cast<float>(ny), size.z / static_cast<float>(nz)};
  placements.clear();
  for (int i = 0; i < nx; ++i)
    for (int j = 0; j < ny; ++j)
      for (int k = 0; k < nz; ++k)
        placements.emplace_back(btQuaternion::getIdentity(), btVector3((static_cast<float>(i) + 0.5f) * cell.x - size.x / 2,
                                                                  (static_cast<float>(j) + 0.5f) * cell.y - size.y / 2,
                                                                  (static_cast<float>(k) + 0.5f) * cell.z - size.z / 2));
  return std::make_unique<btBoxShape>(btVector3(cell.x / 2, cell.y / 2, cell.z / 2));
}

// Where piece `i` of a collider lies (the collider's own pose when it is one object).
btTransform piecePose(const ColliderSlot& c, const btTransform& pose, std::size_t i) {
  return i < c.placements.size() ? pose * c.placements[i] : pose;
}

btCollisionShape* pieceShape(const ColliderSlot& c, std::size_t i) {
  return c.boxShapes.empty() ? c.shape.get() : c.boxShapes[i].get();
}
}  // namespace

void PhysicsImpl::removeColliderObject(ColliderSlot& c) {
  if (c.object3d && c.inWorld) world.removeCollisionObject(c.object3d.get());
  for (auto& piece : c.pieces)
    if (c.inWorld) world.removeCollisionObject(piece.get());
  c.inWorld = false;
  c.object3d.reset();
  c.pieces.clear();
}

void PhysicsImpl::buildCollider(int index) {
  ColliderSlot& c = colliders[static_cast<std::size_t>(index)];
  removeColliderObject(c);
  c.shape.reset();
  c.triangles.reset();
  c.placements.clear();
  c.boxShapes.clear();
  c.dirty = false;
  c.watch = {};
  Collider& comp = *c.component;
  const GameObject& obj = *c.object;
  c.trigger = comp.isTrigger;
  c.body = findOwnerBody(obj);
  const ShapeDesc desc = comp.shapeDesc();
  const bool many = desc.kind == ShapeDesc::Kind::Mesh || desc.kind == ShapeDesc::Kind::Boxes;
  if (many && (c.body >= 0 || c.trigger)) {
    const bool mesh = desc.kind == ShapeDesc::Kind::Mesh;
    scene->engine().log().line(std::string("physics: ") + (mesh ? "mesh" : "box set") + " collider on \"" + obj.name() +
                               "\" ignored: only static, solid " + (mesh ? "meshes" : "box sets") + " are supported");
    c.body = -1;
    return;
  }
  c.shape = makeShape(desc, obj.transform().lossyScale(), c.triangles);
  if (desc.kind == ShapeDesc::Kind::Boxes) boxSet(desc, obj.transform().lossyScale(), c.boxShapes, c.placements);
  const Vec3 scaled = absScale(obj.transform().lossyScale());
  if (!c.trigger && c.body < 0 && desc.kind == ShapeDesc::Kind::Box &&
      std::max({desc.size.x * scaled.x, desc.size.y * scaled.y, desc.size.z * scaled.z}) > kLargeBox) {
    // Bullet's convex ray cast loses precision on large boxes (rays miss a 2 km ground), so a
    // large static box is cut into boxes small enough for rays to meet exactly.
    c.shape = boxPieces({desc.size.x * scaled.x, desc.size.y * scaled.y, desc.size.z * scaled.z}, c.placements);
  }
  if (!c.shape && c.boxShapes.empty()) return;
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
  const btTransform pose = poseOf(obj.transform(), comp.center);
  auto place = [&](btCollisionObject& piece, std::size_t i) {
    // Static ground sleeps: the world skips its bounds each step (they change only when the game
    // moves it, and sync updates them then), and a body at rest on it sleeps too.
    if (!c.trigger) piece.setActivationState(ISLAND_SLEEPING);
    piece.setCollisionShape(pieceShape(c, i));
    piece.setFriction(comp.friction);
    piece.setRestitution(comp.restitution);
    piece.setWorldTransform(piecePose(c, pose, i));
    piece.setUserIndex(kKindCollider);
    piece.setUserIndex2(index);
    world.addCollisionObject(&piece, static_cast<int>(group), static_cast<int>(mask));
  };
  place(*o, 0);
  for (std::size_t i = 1; i < c.placements.size(); ++i) {
    auto piece = std::make_unique<btCollisionObject>();
    piece->setCollisionFlags(piece->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    place(*piece, i);
    c.pieces.push_back(std::move(piece));
  }
  c.lastPosition = obj.transform().position();
  c.lastRotation = obj.transform().rotation();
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
  // A body that feels no gravity keeps none of its own, and the world leaves it so when it joins
  // (and when the world's gravity changes); one that does takes the world's as it joins.
  int bodyFlags = b.body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
  if (!rb.useGravity) {
    bodyFlags |= BT_DISABLE_WORLD_GRAVITY;
    b.body->setGravity({0, 0, 0});
  }
  b.body->setFlags(bodyFlags);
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
  b.lastPosition = b.prevPosition = t.position();
  b.lastRotation = b.prevRotation = t.rotation();
  b.watch = {};
  b.readKept = false;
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
  colliders.release(static_cast<std::size_t>(index));
  if (owner >= 0 && bodies[static_cast<std::size_t>(owner)].used) bodies[static_cast<std::size_t>(owner)].dirty = true;
  forgetPairs(index);
}

void PhysicsImpl::freeBody(int index) {
  BodySlot& b = bodies[static_cast<std::size_t>(index)];
  removeBodyFromWorld(b);
  if (b.vehicle >= 0) vehicles[static_cast<std::size_t>(b.vehicle)].body = -1;
  bodies.release(static_cast<std::size_t>(index));
  for (auto& c : colliders)
    if (c.used && c.body == index) c.dirty = true;
}

namespace {
// A body's object's world position after a look of its watch that found it moved. An object
// whose own local position is the one last composed, under the same ancestors (the game only
// turned it), is where that composition put it; any other is composed again. Either is kept.
Vec3 worldPositionOf(BodySlot& b, const Transform& t, PoseWatch::Moved moved) {
  const Vec3 local = t.localPosition();
  if (!b.kinematic && moved == PoseWatch::Moved::ItselfOnly && b.readKept && sameBits(local, b.readLocal)) return b.readWorld;
  const Vec3 p = t.position();
  b.readLocal = local;
  b.readWorld = p;
  b.readKept = !b.kinematic;  // a kinematic body's watch is not looked at
  return p;
}
}  // namespace

void PhysicsImpl::countBodyChain(const Transform& t) {
  t.countChangesIn(poseChanges, 1u << kOwnChanges);
  for (const Transform* x = t.parent(); x; x = x->parent()) x->countChangesIn(poseChanges, 1u << kAncestorChanges);
}

void PhysicsImpl::countChain(const Transform& t, unsigned counter) {
  for (const Transform* x = &t; x; x = x->parent()) x->countChangesIn(poseChanges, 1u << counter);
}

void PhysicsImpl::sync(bool staticColliders) {
  // Nothing to build, and no transform the poses come from has changed since they were last all
  // taken: every watch would find its pose unmoved (a kinematic body would be given its pose again).
  const bool bodiesUnmoved = !structureDirty && bodiesTaken();
  const bool staticsUnmoved = !structureDirty && poseChanges[kStaticChanges] == staticsTakenAt;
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
    triggerSlots.clear();
    staticSlots.clear();
    zoneSlots.clear();
    wheelVolumeSlots.clear();
    zoneInWorld = false;
    zonesTakenAt = ~0ull;  // the zones listed anew are all looked at
    for (std::size_t i = 0; i < colliders.size(); ++i) {
      const ColliderSlot& c = colliders[i];
      if (!c.used || !c.component) continue;
      if (c.trigger) {
        triggerSlots.push_back(static_cast<int>(i));
        const bool wheel = c.inWorld && c.object3d->getBroadphaseHandle()->m_collisionFilterGroup == static_cast<int>(collision_group::kWheel);
        (wheel ? wheelVolumeSlots : zoneSlots).push_back(static_cast<int>(i));
        if (c.inWorld && !wheel) zoneInWorld = true;
      } else if (c.inWorld) {
        staticSlots.push_back(static_cast<int>(i));
      }
    }
  }
  if (!bodiesUnmoved) takeBodyPoses(!staticColliders);
  if (staticColliders && !staticsUnmoved) takeStaticPoses();
}

void PhysicsImpl::takeBodyPoses(bool forRays) {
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
      b.readKept = false;
      // Its watch keeps the pose taken, and its chain's changes are counted from here.
      b.watch.look(t);
      countBodyChain(t);
      continue;
    }
    // A kinematic body takes its pose every time (its chain counted, in case it is new); a dynamic
    // one whose object and ancestors have not moved since its pose was last kept has nothing to take.
    if (b.kinematic) countBodyChain(t);
    const PoseWatch::Moved moved = b.kinematic ? PoseWatch::Moved::More : lookAtBody(b, t);
    if (moved == PoseWatch::Moved::Nothing) continue;
    const Vec3 p = worldPositionOf(b, t, moved);
    const Quat r = t.rotation();
    if (b.kinematic) {
      b.body->setWorldTransform(poseOf(p, r, t.lossyScale(), b.component->centerOfMass));
    } else if (!(p == b.lastPosition) || !(r == b.lastRotation)) {
      // The game placed the body: move it there, keeping its velocity.
      const btTransform pose = poseOf(p, r, t.lossyScale(), b.component->centerOfMass);
      b.body->setWorldTransform(pose);
      b.body->setInterpolationWorldTransform(pose);
      // Woken: a body in free flight keeps its state, and only its countdown to sleep starts again.
      wake(*b.body);
      // A ray cast between steps needs the bounds now; in a step, a free flier Bullet steps gets
      // them from the step's own pass that follows (every other body here, so that pairs start
      // as they did; a body in free flight is not in that pass).
      if (forRays || !StepWorld::fliesFree(*b.body) || FreeFlight::flying(*b.body)) world.updatePlacedBounds(b.body.get());
    }
    b.lastPosition = p;
    b.lastRotation = r;
  }
  // The pass reads transforms only: the counts it covered stand as they are.
  ownTakenAt = poseChanges[kOwnChanges];
  ancestorsTakenAt = poseChanges[kAncestorChanges];
}

void PhysicsImpl::takeStaticPoses() {
  // Colliders are built (and placed in the world) only in the structure pass, which lists them.
  for (int slot : staticSlots) {
    ColliderSlot& c = colliders[static_cast<std::size_t>(slot)];
    if (!c.used || !c.component || !c.inWorld || c.trigger) continue;
    const Transform& t = c.object->transform();
    const PoseWatch::Moved moved = c.watch.look(t);
    if (moved == PoseWatch::Moved::Anew) countChain(t, kStaticChanges);
    if (moved == PoseWatch::Moved::Nothing) continue;  // neither it nor an ancestor moved: the pose is the last one
    if (t.position() == c.lastPosition && t.rotation() == c.lastRotation) continue;
    const btTransform pose = poseOf(t, c.component->center);
    c.object3d->setWorldTransform(piecePose(c, pose, 0));
    world.updateSingleAabb(c.object3d.get());
    world.colliderPlaced(*c.object3d);
    for (std::size_t i = 0; i < c.pieces.size(); ++i) {
      c.pieces[i]->setWorldTransform(piecePose(c, pose, i + 1));
      world.updateSingleAabb(c.pieces[i].get());
      world.colliderPlaced(*c.pieces[i]);
    }
    c.lastPosition = t.position();
    c.lastRotation = t.rotation();
  }
  staticsTakenAt = poseChanges[kStaticChanges];
}

void PhysicsImpl::pushPoses() {
  // The poses written here are taken as they are written (each body's watch keeps its own). When
  // nothing else moved since the bodies were last all taken, and the writes were the only changes
  // of bodies' own objects (one each), they stay all taken; a write that moved a body's ancestor
  // (a body riding on another) is counted among the ancestors' changes, which sync then looks at.
  const bool taken = bodiesTaken();
  std::uint64_t written = 0;
  for (BodySlot& b : bodies) {
    if (!b.used || !b.component || !b.inWorld || b.kinematic) continue;
    b.prevPosition = b.lastPosition;
    b.prevRotation = b.lastRotation;
    // A body that stays asleep has not moved: its pose was written on the step it fell asleep.
    const bool active = StepWorld::moves(*b.body);
    if (!active && b.asleep) continue;
    b.asleep = !active;
    const btTransform& tr = b.body->getWorldTransform();
    const Quat r = fromBt(tr.getRotation());
    const Vec3 p = turnedFrom(fromBt(tr.getOrigin()), r, b.component->centerOfMass, /*minus=*/true);
    Transform& t = b.object->transform();
    t.setPose(p, r);
    t.worldPose(b.lastPosition, b.lastRotation);
    b.readLocal = t.localPosition();
    b.readWorld = b.lastPosition;
    b.readKept = true;
    lookAtBody(b, t);  // keeps the pose just written
    ++written;
  }
  placeWheelVolumes();
  if (taken && poseChanges[kOwnChanges] == ownTakenAt + written) ownTakenAt = poseChanges[kOwnChanges];
}

}  // namespace engine::detail
