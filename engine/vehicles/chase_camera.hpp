#pragma once
// The chase camera: follows `playerCar` from behind at `distance` and `height`, smoothing its
// position and turning with the vehicle's heading. Switched on and off as a component.
// The body whose motion it reads (for looking ahead) comes from `followBody` when set (the game
// points it at its player body), else from the target's own RigidBody. Colliders of
// `obstacleMask` between the target and the camera pull the camera in, in front of them.

#include <cstdint>
#include <functional>

#include "engine/core/vec3.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/kept_component.hpp"
#include "engine/scene/name_table.hpp"

namespace engine {

class PhysicsWorld;
class RigidBody;
class Scene;
class Transform;

class ChaseCamera : public Component {
  ENGINE_COMPONENT(ChaseCamera)
 public:
  ChaseCamera() { setHooks(kLateUpdate); }

  Transform* playerCar = nullptr;  // the vehicle followed
  float distance = 10;             // metres behind
  float height = 5;                // metres above
  float lookHeight = 1.5f;         // metres above the vehicle's origin the camera looks at
  float positionDamping = 6;       // per second: higher follows more tightly
  float rotationDamping = 4;       // per second, heading smoothing
  std::function<RigidBody*()> followBody;  // the body whose motion is read; null: playerCar's own
  std::uint32_t obstacleMask = 0;  // collision groups the camera never looks through (0: none)

  // Puts the camera at its resting place behind the target at once (no smoothing).
  void snap();
  void onEnable() override;
  void lateUpdate() override;
  ENGINE_NAMED(ChaseCamera);

 private:
  RigidBody* body() const;
  PhysicsWorld* physics();  // the scene's, kept once it has one
  float m_heading = 0;  // smoothed yaw of the view, degrees
  Vec3 m_free;          // the smoothed place the camera would take with nothing in the way
  bool m_placed = false;
  // playerCar's own body as last found, and the target it was found on.
  KeptComponent<RigidBody> m_body;
  const Scene* m_physicsScene = nullptr;  // the scene m_physics belongs to (a clone elsewhere looks again)
  PhysicsWorld* m_physics = nullptr;
};

}  // namespace engine
