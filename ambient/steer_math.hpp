#pragma once
// Vector steering helpers shared by the flocks.

#include "ambient/turn_limit.hpp"
#include "engine/core/vec3.hpp"

namespace engine {
class Transform;
}

namespace ambient {

// `current` turned towards `target` by at most turn.radians(), its length moved towards target's by
// at most maxLength. From a zero vector (or towards one) it moves straight towards target.
engine::Vec3 rotateTowards(engine::Vec3 current, engine::Vec3 target, const TurnLimit& turn, float maxLength);

// Turns the object to look along `direction`; a zero direction leaves it as it is.
void faceAlong(engine::Transform& transform, engine::Vec3 direction);

// The squared distance below which a distance is below `radius`: for every x >= 0,
// sqrt(x) < radius exactly when x < the result (the float square root, as Vec3::length takes it).
// Lets a neighbour test skip the root and still agree with one that takes it.
float squaredBound(float radius);

}  // namespace ambient
