#pragma once
// A rigid body: the object's pose is driven by the physics world (dynamic) or drives it
// (kinematic). Its shape is every non-trigger Collider on its object and below it (down to the
// next RigidBody). Velocities are in world metres per second and radians per second.
//
// Switching kinematic on freezes the body where it is (its velocity is dropped); switching it off
// makes it dynamic again at rest, at the pose it has then. Both take effect at the next step.

#include <cstdint>

#include "engine/core/vec3.hpp"
#include "engine/physics/collision_groups.hpp"
#include "engine/physics/physics_handle.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

namespace engine {

class PhysicsWorld;

class RigidBody : public Component {
  ENGINE_COMPONENT(RigidBody)
 public:
  float mass = 1;                 // kilograms, > 0
  Vec3 centerOfMass;              // local metres from the object's origin
  float linearDamping = 0;        // [0, 1] share of velocity lost per second
  float angularDamping = 0.05f;   // [0, 1]
  // false: the body feels no gravity (a bird or a drone the game moves by velocity holds its
  // height without a lifting force each step).
  bool useGravity = true;
  std::uint32_t group = collision_group::kDefault;  // collision group of its colliders
  std::uint32_t mask = collision_group::kAll;       // groups it collides with

  bool isKinematic() const { return m_kinematic; }
  void setKinematic(bool on);
  Vec3 velocity() const;
  void setVelocity(Vec3 v);
  Vec3 angularVelocity() const;
  void setAngularVelocity(Vec3 w);
  // Velocity of a world point fixed to the body.
  Vec3 pointVelocity(Vec3 worldPoint) const;
  // A force in newtons through the centre of mass for the next step.
  void addForce(Vec3 force);
  // An impulse in newton-seconds at a world point, applied at once.
  void addImpulse(Vec3 impulse, Vec3 worldPoint);
  // Call after changing mass, centre of mass, damping, gravity or groups of a registered body.
  void refresh();

  void onEnable() override;
  void onDisable() override;
  ENGINE_NAMED(RigidBody);

  PhysicsHandle handle;  // registration in the scene's PhysicsWorld

 private:
  // The scene's world, kept once found (game code asks for velocities and forces every step).
  PhysicsWorld* world() const {
    if (m_world && m_worldScene == &gameObject().scene()) return m_world;
    return findWorld();
  }
  PhysicsWorld* findWorld() const;
  mutable PhysicsWorld* m_world = nullptr;  // the scene's, once it exists (it outlives the scene's objects)
  mutable const Scene* m_worldScene = nullptr;  // the scene m_world was found in (a clone copies both)
  bool m_kinematic = false;
  Vec3 m_velocity;         // kept while the body is not built yet
  Vec3 m_angularVelocity;
};

}  // namespace engine
