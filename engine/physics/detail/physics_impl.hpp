#pragma once
// Internal to engine/physics: the Bullet objects behind PhysicsWorld, shared by the folder's
// sources (physics_world.cpp: the step and the public calls; physics_bodies.cpp: shapes, bodies and
// poses; physics_events.cpp: trigger and contact events; wheel_vehicle.cpp: raycast wheels;
// rigid_body.cpp: velocities and forces; detail/ray_candidates.cpp: rays sharing one broadphase
// query). Nothing outside this folder includes it.

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/vec3.hpp"
#include "engine/physics/collision_groups.hpp"
#include "engine/physics/detail/lone_body_solver.hpp"
#include "engine/physics/detail/owner_cache.hpp"
#include "engine/physics/detail/pair_list.hpp"
#include "engine/physics/detail/pose_watch.hpp"
#include "engine/physics/detail/slot_table.hpp"
#include "engine/physics/detail/step_world.hpp"
#include "engine/physics/wheel_vehicle.hpp"
#include "engine/scene/transform.hpp"

namespace engine {
class Collider;
class GameObject;
class RigidBody;
class Scene;
class PhysicsWorld;
}  // namespace engine

namespace engine::detail {

inline constexpr float kStep = 0.02f;      // seconds per physics step
inline constexpr int kKindBody = 1;        // btCollisionObject user index: a body slot in userIndex2
inline constexpr int kKindCollider = 2;    // a collider slot (static object or trigger ghost)

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat fromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// Bullet's activate(true), without the library call for a body whose state it keeps: awake
// (ACTIVE_TAG), never sleeping (DISABLE_DEACTIVATION) or in free flight (DISABLE_SIMULATION) only
// has its countdown to sleep start again. The game wakes the drones and birds several times a step.
inline void wake(btCollisionObject& obj) {
  const int state = obj.getActivationState();
  if (state == ACTIVE_TAG || state == DISABLE_DEACTIVATION || state == DISABLE_SIMULATION) {
    obj.setDeactivationTime(0);
    return;
  }
  obj.activate(true);
}

// `point + rotation * offset` (or `point - rotation * offset` when `minus`), bit for bit. A finite
// rotation turns an offset of zeros into zeros, which leave a coordinate that is not zero as it is
// (x ± 0 = x): most bodies are centred on their objects, and their points skip the turn.
inline Vec3 turnedFrom(Vec3 point, Quat rotation, Vec3 offset, bool minus = false) {
  // By the bits without the sign: a zero of either sign (x == 0), or anything else (x != 0, NaN too).
  const auto magnitude = [](float x) { return std::bit_cast<std::uint32_t>(x) & 0x7fffffffu; };
  if ((magnitude(offset.x) | magnitude(offset.y) | magnitude(offset.z)) == 0 && magnitude(point.x) != 0 &&
      magnitude(point.y) != 0 && magnitude(point.z) != 0 && std::isfinite(rotation.x + rotation.y + rotation.z + rotation.w))
    return point;
  return minus ? point - rotation * offset : point + rotation * offset;
}

// The world pose of a point `localOffset` from an object's origin (scaled with it), in its rotation:
// from the object's world position, rotation and scale, or from its transform.
inline btTransform poseOf(Vec3 position, Quat rotation, Vec3 scale, Vec3 localOffset) {
  const Vec3 off{localOffset.x * scale.x, localOffset.y * scale.y, localOffset.z * scale.z};
  return btTransform(toBt(rotation), toBt(turnedFrom(position, rotation, off)));
}
inline btTransform poseOf(const Transform& t, Vec3 localOffset) {
  return poseOf(t.position(), t.rotation(), t.lossyScale(), localOffset);
}

// A ray result that keeps the compound child index and filters by a one-sided mask: a collider is
// seen when its group is in `mask`, it has contact response (or triggers are wanted), and it is
// not `ignore`.
struct FilteredRay : btCollisionWorld::ClosestRayResultCallback {
  FilteredRay(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {}
  std::uint32_t mask = collision_group::kAll;
  bool hitTriggers = false;
  const btCollisionObject* ignore = nullptr;
  int childIndex = -1;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!sees(*proxy)) return false;
    const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (isLoneBox(*obj)) {
      // A lone box is met here, exactly (Bullet's convex cast leaves the hit's normal and distance
      // a little off, enough to make a parked bus creep on a large ground).
      const_cast<FilteredRay*>(this)->hitBox(*obj);
      return false;
    }
    return true;
  }
  // The filter alone: the object's group is in `mask`, it is not `ignore`, and it has contact
  // response unless triggers are wanted.
  bool sees(const btBroadphaseProxy& proxy) const {
    const auto* obj = static_cast<const btCollisionObject*>(proxy.m_clientObject);
    if (obj == ignore) return false;
    if ((static_cast<std::uint32_t>(proxy.m_collisionFilterGroup) & mask) == 0) return false;
    return hitTriggers || obj->hasContactResponse();
  }
  static bool isLoneBox(const btCollisionObject& obj) { return obj.getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE; }
  // The ray against a box object by slabs in the box's frame; reported when nearer than the best
  // hit so far. A ray that starts inside the box does not hit it.
  void hitBox(const btCollisionObject& obj) {
    hitBox(obj, *static_cast<const btBoxShape*>(obj.getCollisionShape()), obj.getWorldTransform(), -1);
  }
  // The same for a box posed at `tr`: `obj` itself, or its compound's child `child`.
  void hitBox(const btCollisionObject& obj, const btBoxShape& box, const btTransform& tr, int child) {
    hitBoxFrom(obj, box.getHalfExtentsWithMargin(), tr, child, tr.invXform(m_rayFromWorld));
  }
  // The same for a box of half extents (with margin) `h`, the ray's start already in its frame
  // (`localFrom`, as tr.invXform() gives it): rays from one start share that step.
  void hitBoxFrom(const btCollisionObject& obj, const btVector3& h, const btTransform& tr, int child,
                  const btVector3& localFrom) {
    const btVector3& o = localFrom;
    const btVector3 d = tr.invXform(m_rayToWorld) - o;
    btScalar enter = 0, leave = 1;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
      if (btFabs(d[i]) < btScalar(1e-12)) {
        if (o[i] < -h[i] || o[i] > h[i]) return;
        continue;
      }
      btScalar t1 = (-h[i] - o[i]) / d[i], t2 = (h[i] - o[i]) / d[i];
      if (t1 > t2) std::swap(t1, t2);
      if (t1 > enter) {
        enter = t1;
        axis = i;
      }
      leave = std::min(leave, t2);
      if (enter > leave) return;
    }
    if (axis < 0 || enter >= m_closestHitFraction) return;
    btVector3 normal(0, 0, 0);
    normal[axis] = d[axis] > 0 ? -1 : 1;
    btCollisionWorld::LocalShapeInfo part{-1, child};
    btCollisionWorld::LocalRayResult r(&obj, child >= 0 ? &part : nullptr, tr.getBasis() * normal, enter);
    addSingleResult(r, true);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }
};

struct ColliderSlot {
  Collider* component = nullptr;  // null once unregistered (slot waits to be freed)
  GameObject* object = nullptr;
  std::uint32_t generation = 0;
  bool used = false;
  bool dirty = true;                         // shape or placement to (re)build
  bool trigger = false;
  int body = -1;                             // owning body slot, -1 for static / free trigger
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleMesh> triangles; // mesh colliders
  // A static collider of several boxes (a box set, or a large box cut into equal boxes): each box
  // is its own static object, object3d the first, `pieces` the rest, placed at `placements` (one
  // per box) from the collider's pose. A cut box's pieces all take `shape`, a box set's box i
  // takes boxShapes[i].
  std::vector<std::unique_ptr<btCollisionObject>> pieces;
  std::vector<btTransform> placements;
  std::vector<std::unique_ptr<btCollisionShape>> boxShapes;
  std::unique_ptr<btCollisionObject> object3d;  // static object or trigger ghost
  bool inWorld = false;
  Vec3 lastPosition;                         // static: pose last given to Bullet
  Quat lastRotation;
  PoseWatch watch;                           // static or trigger: has its object's pose moved since
  int childIndex = -1;                       // index in the body's compound
};

struct VehicleSlot;

struct BodySlot {
  RigidBody* component = nullptr;
  GameObject* object = nullptr;
  std::uint32_t generation = 0;
  bool used = false;
  bool dirty = true;                         // compound or mass properties to rebuild
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<int> children;                 // collider slots in compound order
  bool inWorld = false;
  bool kinematic = false;                    // as built
  bool wantKinematic = false;                // as asked
  Vec3 lastPosition;                         // object pose written after the last step
  Quat lastRotation;
  Vec3 prevPosition;                         // object pose before the last step (for drawing between)
  Quat prevRotation;
  bool asleep = false;                       // asleep after the last step and its pose written
  PoseWatch watch;                           // dynamic: has its object's pose moved since last kept
  // The object's world position as composed at the watch's last look, and the local position it
  // was composed from: while the ancestors stay as they were, the same local position composes
  // the same world position.
  Vec3 readLocal;
  Vec3 readWorld;
  bool readKept = false;
  int vehicle = -1;                          // vehicle slot on this body
};

class RayCandidates;

// Our own wheel raycaster: hits only groups in its vehicle's ground mask, never the vehicle's own
// body and never objects without contact response (triggers).
struct WheelRaycaster : btVehicleRaycaster {
  btDynamicsWorld* world = nullptr;
  const btCollisionObject* self = nullptr;
  std::uint32_t mask = 0;
  // While the vehicle updates: what its wheel rays may meet, gathered once for all of them.
  const RayCandidates* candidates = nullptr;
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;
};

struct VehicleSlot {
  std::uint32_t generation = 0;
  bool used = false;
  int body = -1;
  std::uint32_t groundMask = 0;              // groups the wheel rays stand on
  std::vector<WheelSettings> wheels;
  std::vector<float> engine, brake, steer;   // per wheel: N, N, rad
  bool parked = false;
  btRaycastVehicle::btVehicleTuning tuning;
  std::unique_ptr<WheelRaycaster> raycaster;
  std::unique_ptr<btRaycastVehicle> vehicle;  // while the body is in the world
};

struct PhysicsImpl {
  explicit PhysicsImpl(Scene& s);
  ~PhysicsImpl();

  Scene* scene;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  LoneBodySolver solver;
  StepWorld world{&dispatcher, &broadphase, &solver, &config};
  btGhostPairCallback ghostCallback;

  SlotTable<BodySlot> bodies;
  SlotTable<ColliderSlot> colliders;
  SlotTable<VehicleSlot> vehicles;
  bool structureDirty = true;
  std::uint64_t bodyRegistrations = 0;  // counts bodies registered and unregistered: a kept owner stands while it does
  OwnerCache drawnOwner;                 // the owner body of the object drawnPoseOf() last asked about
  std::vector<int> triggerSlots;  // trigger colliders in slot order, as the last structure pass left them
  std::vector<int> staticSlots;   // static colliders in the world, in slot order, as that pass left them
  // The trigger colliders of triggerSlots that the pair pass places: the zones, and the wheels'
  // volumes (which the step moves), each in slot order; and whether a zone is in the world.
  std::vector<int> zoneSlots;
  std::vector<int> wheelVolumeSlots;
  bool zoneInWorld = false;
  // Changes of the transforms the physics takes poses from, counted by the transforms themselves
  // (Transform::countChangesIn()): of the bodies' own objects, of their ancestors, of the static
  // colliders' objects and ancestors, and of the trigger zones' (not the wheel volumes'). While a
  // count stays where it was when its poses were last all taken, every watch it covers would find
  // nothing, and the pass that would look at them is skipped.
  static constexpr unsigned kOwnChanges = 0, kAncestorChanges = 1, kStaticChanges = 2, kZoneChanges = 3;
  std::uint64_t poseChanges[Transform::kCounters] = {};
  std::uint64_t ownTakenAt = ~0ull, ancestorsTakenAt = ~0ull, staticsTakenAt = ~0ull, zonesTakenAt = ~0ull;
  bool bodiesTaken() const { return poseChanges[kOwnChanges] == ownTakenAt && poseChanges[kAncestorChanges] == ancestorsTakenAt; }
  void countBodyChain(const Transform& t);    // t's changes as a body's object's, its ancestors' as ancestors'
  void countChain(const Transform& t, unsigned counter);  // t's and its ancestors' changes in poseChanges[counter]
  // The body's watch looked at: a chain kept anew has its changes counted.
  PoseWatch::Moved lookAtBody(BodySlot& b, const Transform& t) {
    const PoseWatch::Moved moved = b.watch.look(t);
    if (moved == PoseWatch::Moved::Anew) countBodyChain(t);
    return moved;
  }
  void takeBodyPoses(bool forRays);  // sync's pass over the bodies
  void takeStaticPoses();            // sync's pass over the static colliders
  bool aabbsStale = false;  // bodies moved since the broadphase bounds were last updated
  bool delivering = false;
  std::uint64_t ticks = 0;
  // The (step, frame) of the last sync made for a ray cast: the rays of one pass (the traffic's
  // fans in one step's handlers) share it instead of each walking every body again.
  std::uint64_t raySyncTick = ~0ull;
  std::int64_t raySyncFrame = -1;
  std::unique_ptr<RayCandidates> fanCandidates;  // raycastFan()'s, kept for their storage
  std::vector<std::optional<btVector3>> fanEnds;  // raycastFan()'s: each ray's end, none for a ray not cast
  std::map<int, std::function<void(float)>> preSteps;
  int nextPreStep = 1;

  PairList triggerPairs;    // touching after the last step
  PairList contactPairs;
  PairList foundTriggers;   // the step's findings, before they replace the two above
  PairList foundContacts;

  BodySlot* body(std::uint32_t id) { return bodies.get(id); }
  ColliderSlot* collider(std::uint32_t id) { return colliders.get(id); }
  VehicleSlot* vehicle(std::uint32_t id) { return vehicles.get(id); }

  // Builds what is dirty and pulls the poses the game set. `staticColliders` false leaves the
  // static colliders for the next step's sync: ray casts between steps see moved bodies at once,
  // a static collider the game moved from the next step on (the town's hundreds are never moved).
  void sync(bool staticColliders = true);
  void pushPoses();     // writes dynamic poses back to objects, then placeWheelVolumes()
  void gatherPairs(PairList& triggers, PairList& contacts);  // both settled
  void gatherTriggerPairs(int slot, btManifoldArray& manifolds, PairList& triggers);  // the pairs in one trigger's box
  bool triggerInPass(int slot) const;  // a trigger collider the pair pass visits
  // The trigger volumes of `slots` given their objects' poses when these moved; true when one of
  // them is a zone in the pass.
  bool placeTriggers(const std::vector<int>& slots, bool zones);
  void deliver(const PairList& triggers, const PairList& contacts);
  void forgetPairs(int colliderSlot);  // a freed collider's pairs go, with no exit event

  void buildBody(int index);
  void removeBodyFromWorld(BodySlot& b);
  void addBodyToWorld(int index);
  void buildCollider(int index);
  void removeColliderObject(ColliderSlot& c);
  void freeCollider(int index);
  void freeBody(int index);
  void attachVehicle(int vehicleIndex);
  void detachVehicle(VehicleSlot& v);
  int findOwnerBody(const GameObject& obj) const;
  int colliderOf(const btCollisionObject* obj, int childIndex) const;
  void preStep(float dt);
  void holdParkedVehicles();  // anti-creep for parked vehicles, inside the Bullet step
  void placeWheelVolumes();   // wheel volume objects to their wheels' centres, after the step
};

}  // namespace engine::detail
