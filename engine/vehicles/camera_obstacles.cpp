/*
 * Casts one ray from the focus past the wanted place and shortens that line at the first hit; the
 * scene overload only looks up the physics world.
 */
#include "engine/vehicles/camera_obstacles.hpp"

#include <algorithm>

#include "engine/physics/physics_world.hpp"
#include "engine/scene/scene.hpp"

namespace engine {

Vec3 keepOutOfObstacles(Scene& scene, Vec3 focus, Vec3 wanted, std::uint32_t mask, float padding, float nearest) {
  if (mask == 0) return wanted;
  return keepOutOfObstacles(scene.findExtension<PhysicsWorld>(), focus, wanted, mask, padding, nearest);
}

Vec3 keepOutOfObstacles(PhysicsWorld* world, Vec3 focus, Vec3 wanted, std::uint32_t mask, float padding, float nearest) {
  const Vec3 along = wanted - focus;
  const float length = along.length();
  // With a non-negative `nearest`, this also keeps a zero length out of the division below.
  if (mask == 0 || length <= nearest || !world) return wanted;
  RaycastHit hit;
  const Vec3 dir = along * (1 / length);
  if (!world->raycast(focus, dir, length + padding, mask, hit)) return wanted;
  // Wanted 10 m away, padding 0.3: a hit at 10.2 still pulls in to 9.9, one at 0.6 stops at
  // `nearest`, 0.5.
  const float keep = std::max(hit.distance - padding, nearest);
  return keep < length ? focus + dir * keep : wanted;
}

}  // namespace engine
