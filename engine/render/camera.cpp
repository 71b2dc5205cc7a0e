/*
 * Turns canvas points into world-space rays and picks, among a scene's cameras, the one that draws
 * on screen.
 */
#include "engine/render/camera.hpp"

#include <cmath>

#include "engine/core/math_util.hpp"
#include "engine/scene/scene.hpp"
#include "engine/services/services.hpp"
#include "engine/ui/ui_rect.hpp"

namespace engine {

Ray Camera::screenPointToRay(Vec2 p) const {
  const float h = Canvas::kHeight, w = engine().screen().canvasWidth();
  // Canvas y grows downward, so it is flipped: the top-left corner gives (-1, 1), the centre (0,
  // 0), which becomes a ray along the camera's +Z.
  const float ndcX = p.x / w * 2 - 1, ndcY = 1 - p.y / h * 2;
  const float tanHalf = std::tan(fieldOfView * 0.5f * kDegToRad);
  const Vec3 local{ndcX * tanHalf * (w / h), ndcY * tanHalf, 1};
  return {transform().position(), normalize(transform().rotation() * local)};
}

Camera* Camera::main(const Scene& scene) {
  Camera* best = nullptr;
  // The strict > keeps the first camera found when depths are equal.
  for (Camera* c : scene.findComponents<Camera>())
    if (c->isActiveAndEnabled() && c->targetPicture.empty() && (!best || c->depth > best->depth)) best = c;
  return best;
}

ENGINE_NAMES(Camera) {
  ENGINE_FIELD(fieldOfView);
  ENGINE_FIELD(farClipPlane);
  ENGINE_FIELD(targetPicture);
}

}  // namespace engine
