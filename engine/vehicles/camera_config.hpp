#pragma once
// A vehicle's camera configuration: how far behind and how high the chase camera sits, without
// and with a trailer. Switched on, it hands its distance and height to the scene's chase camera.

#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"

namespace engine {

class CameraConfig : public Component {
  ENGINE_COMPONENT(CameraConfig)
 public:
  float distance = 10;        // metres behind
  float height = 5;           // metres above
  float distanceTrailer = 16; // metres behind with a trailer
  float heightTrailer = 7;    // metres above with a trailer

  void onEnable() override;
  ENGINE_NAMED(CameraConfig);
};

}  // namespace engine
