#pragma once
// The physics of one scene, on Bullet: Y up, metres, kilograms, seconds. Reached with
// `scene.extension<PhysicsWorld>()`; colliders and rigid bodies register themselves.
//
// Each physics step (0.02 s): game step handlers have run; then the world
//   1. builds what was added or changed, and takes the poses of kinematic bodies, triggers and
//      moved static colliders from their objects (a dynamic body whose object the game moved is
//      placed there, keeping its velocity),
//   2. runs exactly one Bullet step (with the pre-step hooks, e.g. a parked vehicle's anti-creep),
//   3. writes the poses of dynamic bodies back to their objects and moves wheel volumes,
//   4. finds trigger overlaps (exact, from contact points) and collision starts,
//   5. delivers onTriggerExit, onTriggerEnter, onTriggerStay and onCollisionEnter, pair by pair in a
//      stable order, to the components of both colliders' objects (and of their bodies' objects).
// Adding, removing or changing bodies during delivery takes effect when delivery ends.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/vec3.hpp"
#include "engine/physics/collision_groups.hpp"
#include "engine/scene/scene_extension.hpp"

namespace engine {

class Collider;
class GameObject;
class RigidBody;
class Scene;
class Transform;

namespace detail {
struct PhysicsImpl;
}

// The nearest hit of a ray.
struct RaycastHit {
  GameObject* object = nullptr;  // the object carrying the collider that was hit
  GameObject* body = nullptr;    // the object of its rigid body, or null for a static collider
  Vec3 point;                    // world metres
  Vec3 normal;                   // unit, world
  float distance = 0;            // metres from the ray's origin
  bool trigger = false;          // the collider hit is a trigger volume
};

// One ray of a fan (PhysicsWorld::raycastFan): asked for, then answered.
struct FanRay {
  Vec3 direction;         // from the fan's origin; need not be unit
  float maxDistance = 0;  // metres; a ray of no length (or no direction) is not cast
  bool hit = false;       // answered: something was hit
  RaycastHit result;      // answered: the nearest hit, when `hit`
};

// Where a moving body is drawn this frame: its object's transform, and a pose between the one it
// had before its last step and the one after it (which the transform holds).
struct DrawnPose {
  const Transform* transform = nullptr;
  Vec3 position;  // world metres
  Quat rotation;  // world
};

class PhysicsWorld : public SceneExtension {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void step(double seconds) override;

  Vec3 gravity() const;                 // metres per second squared
  void setGravity(Vec3 g);
  std::uint64_t tickCount() const;      // physics steps taken

  // Every dynamic body that moved in its last step and is still where that step left it, posed
  // `fraction` ([0, 1], the fixed clock's interpolation) of the way from its pose before that step
  // to its pose after it, into `out` (cleared first). Drawing these poses keeps motion smooth
  // when frames and steps come at different rates.
  void drawnPoses(float fraction, std::vector<DrawnPose>& out) const;
  // The world pose at which `t` is drawn at `fraction`: moved with the dynamic body it belongs to
  // (its own or an ancestor's) as drawnPoses() poses it, or its own pose. For cameras that follow
  // a body, so that they follow what is drawn.
  void drawnPoseOf(const Transform& t, float fraction, Vec3& position, Quat& rotation) const;

  // The nearest collider whose group is in `mask` along the ray (direction need not be unit),
  // ignoring triggers unless `hitTriggers`, and ignoring `ignore`'s body. False when nothing is hit.
  bool raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t mask, RaycastHit& hit,
               bool hitTriggers = false, const RigidBody* ignore = nullptr);

  // Rays from one origin, each answered as raycast() answers it alone (the same nearest collider,
  // filtered alike), for the cost of one query of the broadphase over the fan's bounds instead of
  // a walk of the broadphase per ray. One difference: a body's boxes are met exactly, as lone
  // boxes always are, where raycast() leaves them to Bullet's convex cast (which may stop up to
  // about a centimetre short, its normal a few degrees off near an edge). For fans of short rays
  // (a car's obstacle rays): a fan spanning much of the world gathers much of it.
  void raycastFan(Vec3 origin, std::span<FanRay> rays, std::uint32_t mask, bool hitTriggers = false,
                  const RigidBody* ignore = nullptr);

  // A call at the start of each Bullet step (inside the step, before forces are integrated).
  // Returns an id for removePreStep().
  int addPreStep(std::function<void(float dt)> fn);
  void removePreStep(int id);

  // --- Called by colliders and bodies ---
  void registerBody(RigidBody& body);
  void unregisterBody(RigidBody& body);
  void bodyChanged(RigidBody& body);
  void registerCollider(Collider& collider);
  void unregisterCollider(Collider& collider);
  void colliderChanged(Collider& collider);

  // Internal state, for the physics folder's own sources only.
  detail::PhysicsImpl& impl() { return *m_impl; }

 private:
  std::unique_ptr<detail::PhysicsImpl> m_impl;
};

}  // namespace engine
