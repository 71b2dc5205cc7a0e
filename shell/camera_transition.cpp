#include "shell/camera_transition.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/ui/tween.hpp"
#include "shell/game_manager.hpp"

CameraTransition* CameraTransition::instance = nullptr;

CameraTransition::~CameraTransition() {
  if (instance == this) instance = nullptr;
}

void CameraTransition::awake() { instance = this; }

void CameraTransition::start() { CamStartPosition(); }

void CameraTransition::rideOn(engine::Transform* point) {
  if (!CamRef || !point) return;
  CamRef->setParent(point, false);
  CamRef->setLocalPosition({});
  CamRef->setLocalRotation({});
}

void CameraTransition::CamStartPosition() { rideOn(StartPos); }

void CameraTransition::fly(const std::vector<engine::Transform*>& points, const std::vector<engine::Tween*>& paths,
                           int num) {
  if (num < 0 || num >= static_cast<int>(points.size())) return;
  rideOn(points[static_cast<std::size_t>(num)]);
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

void CameraTransition::inspect(engine::NameTable& in) {
  in.field("CamRef", CamRef);
  in.field("StartPos", StartPos);
  in.field("CameraPoints", CameraPoints);
  in.field("CameraPaths", CameraPaths);
  in.field("RevCameraPoints", RevCameraPoints);
  in.field("RevCameraPaths", RevCameraPaths);
  in.op("CamStartPosition", this, &CameraTransition::CamStartPosition);
  in.op("CameraTransformTo", this, &CameraTransition::CameraTransformTo);
  in.op("CameraRevTransform", this, &CameraTransition::CameraRevTransform);
  in.op("CameraAnimateToVehicle", this, &CameraTransition::CameraAnimateToVehicle);
  in.op("CameraRevAnimateToVehicle", this, &CameraTransition::CameraRevAnimateToVehicle);
  in.op("AnimateStart", this, &CameraTransition::AnimateStart);
}
