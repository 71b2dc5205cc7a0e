#pragma once
// The orbit camera: circles `target` at `distance`; dragging the pointer (or the right stick /
// q and e on a desktop) turns it around, otherwise it drifts slowly. Colliders of `obstacleMask`
// between the target and the camera pull the camera in, in front of them.

#include <cstdint>

#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"

namespace engine {

class Transform;

class OrbitCamera : public Component {
  ENGINE_COMPONENT(OrbitCamera)
 public:
  OrbitCamera() { setHooks(kLateUpdate); }

  Transform* target = nullptr;  // what it circles
  float distance = 10;          // metres from the target
  float pitch = 20;             // degrees above the horizon, 5..80
  float yaw = 0;                // degrees around the target
  float dragSpeed = 0.3f;       // degrees per canvas pixel of drag
  float drift = 10;             // degrees per second while not dragged
  std::uint32_t obstacleMask = 0;  // collision groups the camera never looks through (0: none)

  void lateUpdate() override;
  ENGINE_NAMED(OrbitCamera);

 private:
  bool buttonHeld() const;
  Vec2 m_lastPointer;
  bool m_dragging = false;
};

}  // namespace engine
