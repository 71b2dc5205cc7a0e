/*
 * Steers a crowd member after its leader. The first frame finds the leader and starts the routine
 * that renews randomPush; each physics step then works out the other three pushes, blends them all
 * into velocity, and turns and moves the transform.
 */
#include "ambient/crowd_member.hpp"

#include <cmath>

#include "ambient/steer_math.hpp"
#include "engine/core/math_util.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/services/services.hpp"

using engine::Vec3;

namespace {
constexpr float kMaxLengthChange = 100;  // metres per second per step
}

void CrowdMember::start() {
  // Turns a rate into a period in place: 10 renewals per second become 0.1 seconds. UpdateRandom
  // relies on this having run.
  randomFreq = 1 / randomFreq;
  findLeader();
  CrowdLeader* leader = currentLeader();
  if (leader && !leader->Flocks.empty() && leader->FlockCount > 1) {
    transform().setParent(nullptr, true);
    startRoutine(UpdateRandom(), "UpdateRandom");
  }
}

engine::Routine CrowdMember::UpdateRandom() {
  for (;;) {
    randomPush = engine().random().insideUnitSphere() * randomForce;
    // With a period of 0.1, r lies within 0.05 either way, so waits last 0.05 to 0.15 seconds and
    // members do not renew in step.
    const float r = engine().random().range(-0.5f * randomFreq, 0.5f * randomFreq);
    co_await engine::waitSeconds(randomFreq + r);
  }
}

void CrowdMember::fixedUpdate() {
  CrowdLeader* leader = currentLeader();
  // Also keeps the divisor FlockCount - 1 below from being zero.
  if (!leader || leader->FlockCount < 2) return;
  const float dt = engine().time().fixedDeltaTime();
  minSpeed = turnSpeed = leader->speed;
  const Vec3 p = transform().position();
  avoidPush = Vec3{};
  Vec3 sum;
  // Squared distances against the squared radius first: the root only for the close ones.
  const float avoidBound = m_avoidBound.of(avoidanceRadius);
  for (engine::GameObject* m : leader->Flocks) {
    if (!m || m == &gameObject()) continue;
    const Vec3 q = m->transform().position();
    sum += q;
    const Vec3 rel = p - q;
    const float d2 = rel.lengthSquared();
    // A member on the very same spot gives no direction and would divide by zero, so it is passed
    // over.
    if (!(d2 > 0 && d2 < avoidBound)) continue;
    const float d = std::sqrt(d2);  // the distance, as Vec3::length takes it
    // Fades linearly with distance: with radius 20 and force 20, a member 5 metres away pushes
    // with 0.75 × 20 = 15.
    avoidPush += (rel / d) * (1 - d / avoidanceRadius) * avoidanceForce;
  }
  const float others = static_cast<float>(leader->FlockCount - 1);
  avoidPush = avoidPush / others;
  const Vec3 toLeader = leader->transform().position() - p;
  const float leaderDist = toLeader.length();
  // Grows with distance: 50 metres away, 0.5 × 50 = 25. Exactly on the leader, the previous push
  // is kept.
  if (leaderDist > 0) leaderPush = (toLeader / leaderDist) * (leaderDist / toLeaderRange) * toLeaderForce;
  const Vec3 toCenter = sum / others - p;
  const float centerDist = toCenter.length();
  // Starts from zero at the radius: 45 metres out with radius 30 gives 0.5 × 5 = 2.5.
  centerPush = centerDist > cohesionRadius
                   ? (toCenter / centerDist) * (centerDist / cohesionRadius - 1) * cohesionVelocity
                   : Vec3{};
  const float s = velocity.length();
  // A velocity of exactly zero has no direction to scale, so it waits for the pushes to start it.
  if (s > 0 && s < minSpeed) velocity = velocity / s * minSpeed;
  const Vec3 wanted =
      velocity - velocity * dt + randomPush * dt + leaderPush * dt + avoidPush * dt + centerPush * dt;
  m_turn.set(turnSpeed * dt);
  velocity = ambient::rotateTowards(velocity, wanted, m_turn, kMaxLengthChange);
  ambient::faceAlong(transform(), velocity);
  transform().setPosition(p + velocity * dt);
}
