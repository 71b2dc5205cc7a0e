#pragma once
// A per-scene service that runs with the physics step (the physics world is one). Created on first
// use through Scene::extension<T>() and destroyed with its scene, before the scene's objects.

namespace engine {

class SceneExtension {
 public:
  virtual ~SceneExtension() = default;
  // Runs after the step's fixedUpdate() handlers; delivers the step's events when done.
  virtual void step(double seconds) {}
  // Runs once per frame after lateUpdate(), before drawing.
  virtual void frameEnd() {}
};

}  // namespace engine
