#pragma once
// The play scene's camera views, cycled by the camera button: 0 chase camera, 1 to 4 the vehicle's
// camera mounts, 5 the orbit camera (when used); 6 freezes the picture (the passenger count).
// Lives on the camera object next to the chase camera.

#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"

namespace engine {
class CameraConfig;
class ChaseCamera;
class OrbitCamera;
}  // namespace engine

class CarCamManager : public engine::Component {
  ENGINE_COMPONENT(CarCamManager)
 public:
  ~CarCamManager() override;

  static CarCamManager* instance;  // the live camera views of the play scene, or null

  engine::ChaseCamera* carCamera = nullptr;   // found on this object on the first frame
  engine::OrbitCamera* orbitScript = nullptr; // found or added on the first frame
  bool useOrbitCamera = false;                // view 5 is in the cycle
  int cameraNumLimit = 6;                     // view numbers in the cycle
  float dist = 10;                            // chase distance last applied, metres
  float height = 5;                           // chase height last applied, metres
  int cameraChangeCount = 0;                  // the current view number
  engine::Transform* target = nullptr;        // the vehicle filmed
  engine::CameraConfig* CamConfig = nullptr;  // the target's camera configuration

  void ChangeCamera();
  void ChangeCamera(int view);

  void awake() override;
  void start() override;
  ENGINE_NAMED(CarCamManager);

 private:
  void placeOnMount(engine::Transform* mount, bool relativeToMountParent);
  void setDriverShown(bool shown);
};
