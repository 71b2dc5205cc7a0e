#pragma once
// Keeps a following camera out of walls and buildings: a ray from the point the camera looks at
// to where it wants to be; when a collider is in the way the camera moves in, in front of it.

#include <cstdint>

#include "engine/core/vec3.hpp"

namespace engine {

class PhysicsWorld;
class Scene;

// Where a camera wanting to be at `wanted` while looking at `focus` may stand: `wanted` when
// nothing of `mask` (collision groups; 0: nothing) is between them, else `padding` metres short
// of the first hit (never closer to `focus` than `nearest` metres).
Vec3 keepOutOfObstacles(Scene& scene, Vec3 focus, Vec3 wanted, std::uint32_t mask, float padding = 0.3f,
                        float nearest = 0.5f);
// The same in `world` (null: nothing is in the way), for a caller that keeps its scene's physics.
Vec3 keepOutOfObstacles(PhysicsWorld* world, Vec3 focus, Vec3 wanted, std::uint32_t mask, float padding = 0.3f,
                        float nearest = 0.5f);

}  // namespace engine
