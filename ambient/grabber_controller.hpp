#pragma once
// Tracks the primary pointer on the ground plane y = 0 as a top-down camera sees it: the object
// pressed when the press began, the pointer's ground position and how far it moved this frame
// while held. Reached through Instance(), which makes the scene's one controller on first use.

#include "engine/core/vec3.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

class GrabberController : public engine::Component {
  ENGINE_COMPONENT(GrabberController)
 public:
  engine::Vec3 dragVector;                   // metres moved on the ground this frame while held; zero otherwise
  engine::GameObject* cursorObject = nullptr;  // hit when the current press began; none when nothing was hit
  engine::Vec3 cursorPosition;               // pointer on the ground this frame (y = 0)
  engine::Vec3 prevCursorPosition;           // the same, one frame earlier

  GrabberController() { setHooks(kUpdate); }
  ~GrabberController() override;
  // The controller of `scene`: made on first use on a new object named "GrabberController".
  static GrabberController& Instance(engine::Scene& scene);
  // The pointer's point on y = 0 at the main camera's height; the origin without a main camera.
  static engine::Vec3 GetMousePositionYZero(engine::Scene& scene);
  // The object whose collision volume the pointer's ray hits first, or none.
  engine::GameObject* GetCursorObject();
  // cursorObject if it is still in the scene and not being destroyed, else none.
  engine::GameObject* pressedObject() const;
  void update() override;
  ENGINE_NAMED(GrabberController);

 private:
  static GrabberController* instance;
  int m_cursorId = 0;  // identity of cursorObject, to tell it from a later object at its address
};
