#pragma once
// A sky for the scene: the renderer paints a gradient from the horizon to the zenith behind the
// world, with a glow round the sun, and fogs the distance into the horizon colour. The first
// active Sky counts; without one the camera's background colour fills the view.

#include "engine/core/vec3.hpp"
#include "engine/scene/component.hpp"

namespace engine {

class Sky : public Component {
  ENGINE_COMPONENT(Sky)
 public:
  Color horizon{0.78f, 0.86f, 0.93f};  // at and below the horizon, and the fog's colour
  Color zenith{0.3f, 0.55f, 0.9f};     // straight up
  Color sunGlow{1.0f, 0.93f, 0.75f};   // added round the sun (its light's direction)
  float glow = 0.35f;                   // [0, 1] strength of the glow
};

}  // namespace engine
