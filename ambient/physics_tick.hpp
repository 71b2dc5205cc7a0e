#pragma once
// The physics steps a scene has taken, for work done once a step on the first ask: the scene's
// physics is looked up once (a scene keeps it for life), not at every ask.

#include <cstdint>

namespace engine {
class PhysicsWorld;
class Scene;
}  // namespace engine

class PhysicsTick {
 public:
  // Physics steps `scene` has taken so far.
  std::uint64_t of(engine::Scene& scene);

 private:
  const engine::Scene* m_scene = nullptr;  // the scene m_world was found in (a clone copies both)
  const engine::PhysicsWorld* m_world = nullptr;
};
