#pragma once
// Holds a flying body's height: each physics step it adds an upward force equal to the body's
// weight, so birds and drones moved by velocity do not sink under gravity.

#include "engine/scene/component.hpp"

namespace engine {
class PhysicsWorld;
class RigidBody;
class Scene;
}  // namespace engine
#include "engine/scene/name_table.hpp"

class HoverLift : public engine::Component {
  ENGINE_COMPONENT(HoverLift)
 public:
  HoverLift() { setHooks(kFixedUpdate); }
  void fixedUpdate() override;
  ENGINE_NAMES_INLINE(HoverLift) {}

 private:
  engine::RigidBody* m_body = nullptr;  // found on the first step (an object keeps its components)
  const engine::Scene* m_scene = nullptr;  // the scene m_world was found in (a clone copies both)
  const engine::PhysicsWorld* m_world = nullptr;  // a scene keeps its physics for life
};
