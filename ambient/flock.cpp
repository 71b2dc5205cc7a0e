#include "ambient/flock.hpp"

#include "ambient/flock_controller.hpp"
#include "ambient/steer_math.hpp"
#include "engine/core/math_util.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/services/services.hpp"

using engine::Vec3;

void Flock::awake() {
  Rigid = gameObject().getComponent<engine::RigidBody>();
  RandomFreq = 1 / RandomFreq;
}

Vec3 Flock::Steer() {
  const FlockController& c = *Controller;
  const FlockController::Filed* filed = Controller->filedOf(*this);  // as the averages read it
  const Vec3 p = filed ? filed->position : transform().position();
  const Vec3 center = c.FlockCenter - p;
  const Vec3 velocity = c.FlockVelocity - (filed ? filed->velocity : Rigid ? Rigid->velocity() : Vec3{});
  const Vec3 follow = c.target ? c.target->position() - p : Vec3{};
  Vec3 separation;
  if (const Vec3* summed = Controller->separationOf(*this)) {
    separation = *summed;  // every pair measured once a step
  } else {
    for (Flock* m : c.FlockList) {
      if (m == this) continue;
      const Vec3 rel = p - m->transform().position();
      const float d2 = rel.lengthSquared();
      if (d2 > 0) separation += rel / d2;  // two members on one spot have no direction to part in
    }
  }
  randomLoop += engine().time().fixedDeltaTime();
  if (randomLoop > RandomFreq) {
    randomize = engine::normalize(engine().random().insideUnitSphere() * 2);
    randomLoop = 0;
  }
  return center * c.centerWeight + velocity * c.velocityWeight + separation * c.separationWeight +
         follow * c.followWeight + randomize * c.randomizeWeight;
}

void Flock::fixedUpdate() {
  if (!Controller || !Rigid) return;
  const Vec3 s = Steer() * engine().time().fixedDeltaTime();
  // A steering worth setting is the velocity the body would answer once set (none while it is
  // kinematic); it is set once, below, after the speed limits.
  Vec3 v = s.lengthSquared() >= engine::kEqualSqrEpsilon ? (Rigid->isKinematic() ? Vec3{} : s) : Rigid->velocity();
  const float speed = v.length();
  // normalize(v), its length taken once: most steps a member is below the lowest speed
  const Vec3 unit = speed > engine::kNormalizeEpsilon ? v / speed : Vec3{};
  if (speed > Controller->maxVelocity)
    v = unit * Controller->maxVelocity;
  else if (speed < Controller->minVelocity)
    v = unit * Controller->minVelocity;
  Rigid->setVelocity(v);
  ambient::faceAlong(transform(), v);
}

ENGINE_NAMES(Flock) {
  ENGINE_FIELD(Controller);
  ENGINE_FIELD(RandomFreq);
  ENGINE_FIELD(randomLoop);
  ENGINE_FIELD(randomize);
}
