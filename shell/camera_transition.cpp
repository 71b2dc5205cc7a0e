/*
 * Moves the garage camera by changing its parent: rideOn() hangs the camera node on a point, and
 * the path tween of that point then carries it along. Forward and backward flights share fly(),
 * each with its own lists of points and paths, indexed by vehicle.
 */
#include "shell/camera_transition.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/ui/tween.hpp"
#include "shell/game_manager.hpp"

CameraTransition* CameraTransition::instance = nullptr;

// Clears the pointer only if it is still ours, since a newer object may have taken it in awake().
CameraTransition::~CameraTransition() {
  if (instance == this) instance = nullptr;
}

void CameraTransition::awake() { instance = this; }

void CameraTransition::start() { CamStartPosition(); }

void CameraTransition::rideOn(engine::Transform* point) {
  if (!CamRef || !point) return;
  // The parent comes first because the local pose counts from it; clearing that pose puts the
  // camera right on the point.
  CamRef->setParent(point, false);
  CamRef->setLocalPosition({});
  CamRef->setLocalRotation({});
}

void CameraTransition::CamStartPosition() { rideOn(StartPos); }

void CameraTransition::fly(const std::vector<engine::Transform*>& points, const std::vector<engine::Tween*>& paths,
                           int num) {
  // A bad index leaves the camera and the paths untouched.
  if (num < 0 || num >= static_cast<int>(points.size())) return;
  rideOn(points[static_cast<std::size_t>(num)]);
  // This winds back the chosen path too, so its restart must come last.
  for (engine::Tween* t : paths)
    if (t) t->playBackwards();
  if (num < static_cast<int>(paths.size()) && paths[static_cast<std::size_t>(num)])
    paths[static_cast<std::size_t>(num)]->restart();
}

void CameraTransition::CameraTransformTo(int num) { fly(CameraPoints, CameraPaths, num); }

void CameraTransition::CameraRevTransform(int num) { fly(RevCameraPoints, RevCameraPaths, num); }

void CameraTransition::CameraAnimateToVehicle() {
  if (GameManager::instance) CameraTransformTo(GameManager::instance->currentVehicle);
}

void CameraTransition::CameraRevAnimateToVehicle() {
  if (GameManager::instance) CameraRevTransform(GameManager::instance->currentVehicle);
}

void CameraTransition::AnimateStart() {
  for (engine::Tween* t : CameraPaths)
    if (t) t->playForward();
  for (engine::Tween* t : CameraPaths)
    if (t) t->restart();
}

ENGINE_NAMES(CameraTransition) {
  ENGINE_FIELD(CamRef);
  ENGINE_FIELD(StartPos);
  ENGINE_FIELD(CameraPoints);
  ENGINE_FIELD(CameraPaths);
  ENGINE_FIELD(RevCameraPoints);
  ENGINE_FIELD(RevCameraPaths);
  ENGINE_OP(CamStartPosition);
  ENGINE_OP(CameraTransformTo);
  ENGINE_OP(CameraRevTransform);
  ENGINE_OP(CameraAnimateToVehicle);
  ENGINE_OP(CameraRevAnimateToVehicle);
  ENGINE_OP(AnimateStart);
}
