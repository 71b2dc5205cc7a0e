#pragma once
// A directional light shining along its object's +Z; the renderer uses the first active one.

#include "engine/core/vec3.hpp"
#include "engine/scene/component.hpp"

namespace engine {

class Light : public Component {
  ENGINE_COMPONENT(Light)
 public:
  Color color = Color::white();
  float intensity = 1;
  float ambient = 0.35f;  // light everywhere, [0, 1]
  // Metres: half the side of the square, seen from the light, that its shadows are drawn in (it
  // lies a little ahead of the camera), at most what the draw distance gives (70 m from 233 m on);
  // 0 takes that. A small stage sets it small: the shadow map shrinks with it, texels keep their size.
  float shadowDistance = 0;
};

}  // namespace engine
