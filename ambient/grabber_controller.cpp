/*
 * Turns pointer input into a ground point, a per-frame drag and a pressed object. Each update
 * moves the last ground point into prevCursorPosition and projects the pointer again; on a press
 * it casts a ray into the physics world and stores the hit with its instance id. Later readers
 * need pressedObject, because cursorObject keeps its value after the object is gone.
 */
#include "ambient/grabber_controller.hpp"

#include "engine/core/math_util.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/platform/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/services/services.hpp"

namespace {
constexpr float kRayLength = 1e6f;  // metres: no practical limit
}

GrabberController* GrabberController::instance = nullptr;

GrabberController::~GrabberController() {
  // Only the controller in the slot empties it, so destroying an earlier one leaves its successor
  // registered.
  if (instance == this) instance = nullptr;
}

GrabberController& GrabberController::Instance(engine::Scene& scene) {
  // A controller belonging to another scene counts as missing: a new one is made here and takes
  // over the slot.
  if (!instance || &instance->scene() != &scene)
    instance = &scene.createObject("GrabberController").addComponent<GrabberController>();
  return *instance;
}

engine::Vec3 GrabberController::GetMousePositionYZero(engine::Scene& scene) {
  const engine::Camera* cam = engine::Camera::main(scene);
  if (!cam) return {};
  const engine::Ray ray = cam->screenPointToRay(scene.engine().input().pointerPosition());
  // The world point at a depth of the camera's height along its view axis.
  const float depth = cam->transform().position().y;
  const float along = ray.direction.dot(cam->transform().forward());
  if (std::fabs(along) <= engine::kNormalizeEpsilon) return {};  // a ray parallel to the view plane
  // Dividing by along turns view-axis depth into a multiple of the ray direction. For a camera
  // looking straight down from height 10, along 0.8 gives 12.5, which drops exactly 10.
  const engine::Vec3 w = ray.origin + ray.direction * (depth / along);
  return {w.x, 0, w.z};
}

engine::GameObject* GrabberController::GetCursorObject() {
  const engine::Camera* cam = engine::Camera::main(scene());
  if (!cam) return nullptr;
  const engine::Ray ray = cam->screenPointToRay(engine().input().pointerPosition());
  engine::RaycastHit hit;
  if (!scene().extension<engine::PhysicsWorld>().raycast(ray.origin, ray.direction, kRayLength,
                                                         engine::collision_group::kAll, hit))
    return nullptr;
  return hit.object;
}

void GrabberController::update() {
  prevCursorPosition = cursorPosition;
  cursorPosition = GetMousePositionYZero(scene());
  // Cleared before the branches, so the press frame itself gives no drag and the pointer's jump to
  // a new press point is not counted.
  dragVector = {};
  const engine::Input& input = engine().input();
  if (input.pointerPressed()) {
    cursorObject = GetCursorObject();
    m_cursorId = cursorObject ? cursorObject->instanceId() : 0;
  }
  else if (input.pointerHeld())
    dragVector = cursorPosition - prevCursorPosition;
}

engine::GameObject* GrabberController::pressedObject() const {
  if (!cursorObject) return nullptr;
  // The pressed object may have been destroyed since the press; never follow a freed pointer.
  for (const auto& o : scene().objects())
    if (o.get() == cursorObject) return !o->destroyed() && o->instanceId() == m_cursorId ? cursorObject : nullptr;
  return nullptr;
}

ENGINE_NAMES(GrabberController) {
  ENGINE_FIELD(dragVector);
  ENGINE_FIELD(cursorObject);
  ENGINE_FIELD(cursorPosition);
  ENGINE_FIELD(prevCursorPosition);
}
