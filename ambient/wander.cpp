/*
 * Moves a transform one step at a time towards a random point; the caller keeps the target between
 * steps and draws another when a step returns true.
 */
#include "ambient/wander.hpp"

#include "engine/core/math_util.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/transform.hpp"

namespace ambient {

namespace {
constexpr float kArriveDistance = 10;  // metres
}

engine::Vec3 nextWanderPoint(engine::Random& random, engine::Vec3 initial, engine::Vec3 bound) {
  const float px = random.range(initial.x - bound.x, initial.x + bound.x);
  const float py = random.range(initial.y - bound.y, initial.y + bound.y);
  const float pz = random.range(initial.z - bound.z, initial.z + bound.z);
  return initial + engine::Vec3{px, py, pz};
}

bool wanderStep(engine::Transform& transform, engine::Vec3 target, float speed, float dt) {
  transform.setPosition(transform.position() + transform.forward() * (speed * dt));
  const engine::Vec3 toTarget = target - transform.position();
  // A target at the position itself gives no direction to look along, so the rotation is kept.
  // Otherwise the turn covers the fraction dt of the remaining angle: 2 % at 0.02 s.
  if (toTarget.lengthSquared() > engine::kEqualSqrEpsilon)
    transform.setRotation(engine::slerp(transform.rotation(), engine::lookRotation(toTarget), dt));
  return engine::distance(target, transform.position()) <= kArriveDistance;
}

}  // namespace ambient
