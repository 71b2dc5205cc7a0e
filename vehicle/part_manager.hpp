#pragma once
// The parts record of one vehicle: lamps, camera mounts, mirror mount, headlights and driver.

#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"

class PartManager : public engine::Component {
  ENGINE_COMPONENT(PartManager)
 public:
  engine::GameObject* LeftLight = nullptr;   // left indicator lamp
  engine::GameObject* RightLight = nullptr;  // right indicator lamp
  engine::Transform* CameraPos1 = nullptr;   // camera mount of view 1 (driver's seat)
  engine::Transform* CameraPos2 = nullptr;   // view 2 (passenger area)
  engine::Transform* CameraPos3 = nullptr;   // view 3 (outside, front)
  engine::Transform* CameraPos4 = nullptr;   // view 4 (outside, side)
  engine::Transform* MirrorCamTrans = nullptr;  // mount of the mirror camera
  engine::GameObject* HeadLight1 = nullptr;
  engine::GameObject* HeadLight2 = nullptr;
  engine::GameObject* DriverModel = nullptr;  // the driver figure

  ENGINE_NAMED(PartManager);
};
