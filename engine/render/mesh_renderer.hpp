#pragma once
// Draws a mesh at its object's pose and scale, in a colour.

#include <memory>

#include "engine/assets/mesh.hpp"
#include "engine/scene/component.hpp"

namespace engine {

class MeshRenderer : public Component {
  ENGINE_COMPONENT(MeshRenderer)
 public:
  std::shared_ptr<Mesh> mesh;  // shared between clones
  Color color = Color::white();
  bool castShadows = true;
};

}  // namespace engine
