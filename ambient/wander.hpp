#pragma once
// The wandering of crowd leaders and lone wanderers: fly forward, turn towards a random target in a
// box, pick a new target when within 10 m of it.

#include "engine/core/vec3.hpp"

namespace engine {
class Random;
class Transform;
}  // namespace engine

namespace ambient {

// initial + (px, py, pz), each drawn in [initial - bound, initial + bound] in the order x, y, z: a
// box of half-extents bound around twice the initial position.
engine::Vec3 nextWanderPoint(engine::Random& random, engine::Vec3 initial, engine::Vec3 bound);

// One wander step of dt seconds at `speed` m/s; true when the target is within 10 m afterwards
// (the caller then picks a new one).
bool wanderStep(engine::Transform& transform, engine::Vec3 target, float speed, float dt);

}  // namespace ambient
