#pragma once
// The garage camera's flight between the vehicles of the Home scene. The camera node rides on one
// camera point at a time (the resting point for the main menu, or a vehicle's forward or backward
// point); restarting a point's path animation carries the camera along that path.

#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"

namespace engine {
class Tween;
}

class CameraTransition : public engine::Component {
  ENGINE_COMPONENT(CameraTransition)
 public:
  ~CameraTransition() override;

  // The live camera flight of the Home scene, or null.
  static CameraTransition* instance;

  engine::Transform* CamRef = nullptr;              // the garage camera's node
  engine::Transform* StartPos = nullptr;            // resting point for the main menu
  std::vector<engine::Transform*> CameraPoints;     // per vehicle: point moved forward
  std::vector<engine::Tween*> CameraPaths;          // per vehicle: path of that point
  std::vector<engine::Transform*> RevCameraPoints;  // per vehicle: point moved backward
  std::vector<engine::Tween*> RevCameraPaths;       // per vehicle: path of that point

  // Camera to the resting point.
  void CamStartPosition();
  // Forward flight to vehicle num (an index without a point is skipped).
  void CameraTransformTo(int num);
  // Backward flight to vehicle num.
  void CameraRevTransform(int num);
  // Forward / backward flight to GameManager.instance.currentVehicle.
  void CameraAnimateToVehicle();
  void CameraRevAnimateToVehicle();
  // Plays every forward path, then restarts them all.
  void AnimateStart();

  void awake() override;
  void start() override;
  ENGINE_NAMED(CameraTransition);

 private:
  void rideOn(engine::Transform* point);
  void fly(const std::vector<engine::Transform*>& points, const std::vector<engine::Tween*>& paths, int num);
};
