#pragma once
// Internal to engine/physics: the Bullet objects behind PhysicsWorld. Nothing outside this folder
// includes it.

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/physics/wheel_vehicle.hpp"

namespace engine {
class Collider;
class GameObject;
class RigidBody;
class Scene;
class PhysicsWorld;
}  // namespace engine

namespace engine::detail {

// Slot tables hand out ids: index + 1 in the low 20 bits, a generation above.
inline std::uint32_t makeId(std::size_t index, std::uint32_t generation) {
  return static_cast<std::uint32_t>(index + 1) | (generation << 20);
}
inline std::size_t idIndex(std::uint32_t id) { return (id & 0xFFFFFu) - 1; }
inline std::uint32_t idGeneration(std::uint32_t id) { return id >> 20; }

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
  std::unique_ptr<btCollisionObject> object3d;  // static object or trigger ghost
  bool inWorld = false;
  Vec3 lastPosition;                         // static: pose last given to Bullet
  Quat lastRotation;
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
  int vehicle = -1;                          // vehicle slot on this body
};

// Our own wheel raycaster: hits only groups in its vehicle's ground mask, never the vehicle's own
// body and never objects without contact response (triggers).
struct WheelRaycaster : btVehicleRaycaster {
  btDynamicsWorld* world = nullptr;
  const btCollisionObject* self = nullptr;
  std::uint32_t mask = 0;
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

// A pair of collider slots, lower index first.
using PairKey = std::uint64_t;
inline PairKey makePair(int a, int b) {
  const auto lo = static_cast<std::uint64_t>(a < b ? a : b), hi = static_cast<std::uint64_t>(a < b ? b : a);
  return (lo << 32) | hi;
}

struct PairInfo {
  Vec3 point;
  Vec3 normal;     // towards the first (lower) collider
  float speed = 0;
};

struct PhysicsImpl {
  explicit PhysicsImpl(Scene& s);
  ~PhysicsImpl();

  Scene* scene;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btGhostPairCallback ghostCallback;

  std::vector<BodySlot> bodies;
  std::vector<ColliderSlot> colliders;
  std::vector<VehicleSlot> vehicles;
  std::vector<std::size_t> freeBodies, freeColliders, freeVehicles;
  bool structureDirty = true;
  bool aabbsStale = false;  // bodies moved since the broadphase bounds were last updated
  bool delivering = false;
  std::uint64_t ticks = 0;
  std::map<int, std::function<void(float)>> preSteps;
  int nextPreStep = 1;

  std::map<PairKey, PairInfo> triggerPairs;    // touching after the last step
  std::map<PairKey, PairInfo> contactPairs;

  BodySlot* body(std::uint32_t id);
  ColliderSlot* collider(std::uint32_t id);
  VehicleSlot* vehicle(std::uint32_t id);

  void sync();          // builds what is dirty, pulls kinematic and static poses
  void pushPoses();     // writes dynamic poses back to objects, moves wheel volumes
  void gatherPairs(std::map<PairKey, PairInfo>& triggers, std::map<PairKey, PairInfo>& contacts);
  void deliver(const std::map<PairKey, PairInfo>& triggers, const std::map<PairKey, PairInfo>& contacts);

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
};

btVector3 toBt(Vec3 v);
btQuaternion toBt(Quat q);
Vec3 fromBt(const btVector3& v);
Quat fromBt(const btQuaternion& q);

}  // namespace engine::detail
