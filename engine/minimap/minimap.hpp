#pragma once
// The minimap: a top-down view of the scene's roads around one followed object, with every shown
// MinimapItem as a coloured mark. The window draws it inside the rectangle of its widget object;
// headless it only keeps its state, so tests can read what would be drawn.

#include "engine/core/vec3.hpp"
#include "engine/scene/component.hpp"

namespace engine {

class GameObject;

class Minimap : public Component {
  ENGINE_COMPONENT(Minimap)
 public:
  Minimap() = default;

  GameObject* target = nullptr;  // the object the map is centred on and turns with; none: fixed map
  float radius = 120;            // metres of the world from the centre to the map's edge

  // Follows `object` (null: stops following).
  void follow(GameObject* object) { target = object; }
};

}  // namespace engine
