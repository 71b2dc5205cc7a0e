#include "ambient/steer_math.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/math_util.hpp"
#include "engine/scene/transform.hpp"

namespace ambient {

using engine::Vec3;

Vec3 rotateTowards(Vec3 current, Vec3 target, const TurnLimit& turn, float maxLength) {
  const float curLen = current.length();
  const float tgtLen = target.length();
  if (curLen <= engine::kNormalizeEpsilon || tgtLen <= engine::kNormalizeEpsilon)
    return engine::moveTowards(current, target, maxLength);
  const Vec3 from = current / curLen;
  const Vec3 to = target / tgtLen;
  Vec3 dir = to;
  if (turn.exceeds(std::clamp(from.dot(to), -1.0f, 1.0f))) {
    // Turn in the plane of the two directions; opposite ones turn about any perpendicular axis.
    Vec3 axis = from.cross(to);
    if (axis.lengthSquared() < 1e-12f) axis = from.cross(std::fabs(from.y) < 0.9f ? Vec3::up() : Vec3::right());
    axis = engine::normalize(axis);
    const Vec3 perp = axis.cross(from);
    dir = from * turn.cosine() + perp * turn.sine();
  }
  return dir * engine::moveTowards(curLen, tgtLen, maxLength);
}

void faceAlong(engine::Transform& transform, Vec3 direction) {
  if (direction.lengthSquared() > engine::kEqualSqrEpsilon) transform.setRotation(engine::lookRotation(direction));
}

float squaredBound(float radius) {
  if (!(radius > 0)) return 0;  // no root lies below zero (or below NaN)
  if (std::isinf(radius)) return radius;
  const float up = std::numeric_limits<float>::infinity();
  // Start from radius squared and step to the largest x whose root is still below the radius.
  float x = radius * radius;
  while (x > 0 && std::sqrt(x) >= radius) x = std::nextafter(x, 0.0f);
  while (std::sqrt(std::nextafter(x, up)) < radius) x = std::nextafter(x, up);
  return std::nextafter(x, up);
}

}  // namespace ambient
