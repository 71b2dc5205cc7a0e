#pragma once
// Vector steering helpers shared by the flocks.

#include "engine/core/vec3.hpp"

namespace engine {
class Transform;
}

namespace ambient {

// `current` turned towards `target` by at most maxRadians, its length moved towards target's by at
// most maxLength. From a zero vector (or towards one) it moves straight towards target.
engine::Vec3 rotateTowards(engine::Vec3 current, engine::Vec3 target, float maxRadians, float maxLength);

// Turns the object to look along `direction`; a zero direction leaves it as it is.
void faceAlong(engine::Transform& transform, engine::Vec3 direction);

}  // namespace ambient
