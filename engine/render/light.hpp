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
};

}  // namespace engine
