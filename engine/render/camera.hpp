#pragma once
// A camera: draws the scene from its object's pose looking along +Z. The active camera with the
// highest depth draws the world; widgets are drawn over it. A camera with a target picture draws
// into that picture instead, and an image widget whose sprite has the picture's name shows it.

#include <string>

#include "engine/core/vec3.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"

namespace engine {

struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit
};

class Camera : public Component {
  ENGINE_COMPONENT(Camera)
 public:
  float fieldOfView = 60;      // vertical, degrees
  float nearClipPlane = 0.1f;  // metres
  float farClipPlane = 1000;   // metres
  int depth = 0;               // higher draws last (on top)
  Color background{0.55f, 0.75f, 0.95f, 1};
  std::string targetPicture;   // empty: draws the world on screen; else the picture's name
  int targetWidth = 512;       // the target picture's size in pixels
  int targetHeight = 192;
  bool mirrored = false;       // the target picture is shown flipped left to right, as in a mirror

  // A ray from the camera through a canvas point (pixels, origin top-left).
  Ray screenPointToRay(Vec2 canvasPoint) const;
  // The camera that draws the world on screen in `scene` (cameras with a target picture never
  // do), or null.
  static Camera* main(const class Scene& scene);
  ENGINE_NAMED(Camera);
};

}  // namespace engine
