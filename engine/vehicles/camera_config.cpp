/*
 * Copies this component's distance and height into the scene's ChaseCamera on enabling; later
 * edits to the fields wait for the next enabling.
 */
#include "engine/vehicles/camera_config.hpp"

#include "engine/scene/scene.hpp"
#include "engine/vehicles/chase_camera.hpp"

namespace engine {

void CameraConfig::onEnable() {
  if (ChaseCamera* cam = scene().findComponent<ChaseCamera>(true)) {
    cam->distance = distance;
    cam->height = height;
  }
}

ENGINE_NAMES(CameraConfig) {
  ENGINE_FIELD(distance);
  ENGINE_FIELD(height);
  ENGINE_FIELD(distanceTrailer);
  ENGINE_FIELD(heightTrailer);
}

}  // namespace engine
