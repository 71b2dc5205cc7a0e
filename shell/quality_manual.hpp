#pragma once
// The graphics quality setting: switches the engine's quality level (resolution scale, shadows,
// draw distance, anti-aliasing), keeps it under "quality" and sets the camera's view distance.

#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"

namespace engine {
class Camera;
}

class QualityManual : public engine::Component {
  ENGINE_COMPONENT(QualityManual)
 public:
  engine::Camera* MyCam = nullptr;  // camera whose far clipping distance follows the level
  float CamFarNum = 4;              // levels at or above this see CamFarHigh
  float CamFarHigh = 750;           // scene units (metres)
  float CamFarLow = 450;            // levels 1 and 3
  float CamFarLowOne = 300;         // level 0
  float CamFarLowTwo = 400;         // level 2

  // Sets quality level num (0 to 5; higher levels use the best one), stores it, sets the view
  // distance and marks the chosen quality button.
  void SetQuality(int num);

  void start() override;
  ENGINE_NAMED(QualityManual);
};
