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

void CameraConfig::inspect(NameTable& in) {
  in.field("distance", distance);
  in.field("height", height);
  in.field("distanceTrailer", distanceTrailer);
  in.field("heightTrailer", heightTrailer);
}

}  // namespace engine
