#include "ambient/crowd_member.hpp"

#include <cmath>
#include <limits>

#include "ambient/lanes.hpp"

#include "ambient/steer_math.hpp"
#include "engine/core/math_util.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/services/services.hpp"

using ambient::lanes::F4;
using ambient::lanes::I4;
using ambient::lanes::load;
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

// Two passes over the members: the first reads their positions in list order, adds them up and
// files them one array per coordinate (the member itself and empty entries as NaN, which no
// distance test passes); the second measures four members abreast and works out the pushes of the
// close ones together, then adds those pushes one by one in list order. Every lane takes the
// operations the plain loop takes, so both sums come out the same bits.
Vec3 CrowdMember::scanFlock(const std::vector<engine::GameObject*>& flocks, Vec3 p) {
  constexpr std::size_t kLanes = 4;
  const std::size_t n = flocks.size(), padded = (n + kLanes - 1) / kLanes * kLanes;
  const float absent = std::numeric_limits<float>::quiet_NaN();
  m_positions.resize(3 * padded);
  float *xs = m_positions.data(), *ys = xs + padded, *zs = ys + padded;
  engine::GameObject* const* entries = flocks.data();
  const engine::GameObject* self = &gameObject();
  Vec3 sum;
  for (std::size_t j = 0; j < n; ++j) {
    const engine::GameObject* m = entries[j];
    Vec3 q{absent, absent, absent};
    if (m && m != self) {
      q = m->transform().position();
      sum += q;
    }
    xs[j] = q.x;
    ys[j] = q.y;
    zs[j] = q.z;
  }
  for (std::size_t j = n; j < padded; ++j) xs[j] = ys[j] = zs[j] = absent;
  avoidPush = Vec3{};
  // Squared distances against the squared radius: a lane is close when its distance, as
  // Vec3::length takes it, lies above zero and below the radius.
  const float bound = m_avoidBound.of(avoidanceRadius);
  const F4 zero{}, one = zero + 1.0f;
  for (std::size_t base = 0; base < padded; base += kLanes) {
    const F4 rx = p.x - load(xs + base), ry = p.y - load(ys + base), rz = p.z - load(zs + base);
    const F4 d2 = rx * rx + ry * ry + rz * rz;  // each lane as Vec3::lengthSquared
    const I4 close = (d2 > zero) & (d2 < bound);
    unsigned bits = ambient::lanes::bitsOf(close);
    if (bits == 0) continue;
    const F4 d = ambient::lanes::sqrt(d2);
    const F4 fade = one - d / avoidanceRadius;  // (rel / d) * (1 - d / radius) * force, lane by lane
    const F4 px = rx / d * fade * avoidanceForce, py = ry / d * fade * avoidanceForce, pz = rz / d * fade * avoidanceForce;
    for (; bits != 0; bits &= bits - 1) {
      const int k = __builtin_ctz(bits);
      avoidPush += Vec3{px[k], py[k], pz[k]};
    }
  }
  return sum;
}

void CrowdMember::fixedUpdate() {
  CrowdLeader* leader = currentLeader();
  if (!leader || leader->FlockCount < 2) return;
  const float dt = engine().time().fixedDeltaTime();
  minSpeed = turnSpeed = leader->speed;
  const Vec3 p = transform().position();
  const Vec3 sum = scanFlock(leader->Flocks, p);
  const float others = static_cast<float>(leader->FlockCount - 1);
  avoidPush = avoidPush / others;
  const Vec3 toLeader = leader->transform().position() - p;
  const float leaderDist = toLeader.length();
  if (leaderDist > 0) leaderPush = (toLeader / leaderDist) * (leaderDist / toLeaderRange) * toLeaderForce;
  const Vec3 toCenter = sum / others - p;
  const float centerDist = toCenter.length();
  centerPush = centerDist > cohesionRadius
                   ? (toCenter / centerDist) * (centerDist / cohesionRadius - 1) * cohesionVelocity
                   : Vec3{};
  const float s = velocity.length();
  if (s > 0 && s < minSpeed) velocity = velocity / s * minSpeed;
  const Vec3 wanted =
      velocity - velocity * dt + randomPush * dt + leaderPush * dt + avoidPush * dt + centerPush * dt;
  m_turn.set(turnSpeed * dt);
  velocity = ambient::rotateTowards(velocity, wanted, m_turn, kMaxLengthChange);
  ambient::faceAlong(transform(), velocity);
  transform().setPosition(p + velocity * dt);
}
