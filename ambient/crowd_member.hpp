#pragma once
// What both crowd members share: four pushes (random, to the leader, away from close members, to
// the members' centre) summed each physics step into a velocity that turns at most turnSpeed
// radians per second. Members move their position holders directly: no bodies, no collisions.

#include <vector>

#include "ambient/crowd_leader.hpp"
#include "ambient/radius_bound.hpp"
#include "ambient/turn_limit.hpp"
#include "engine/core/vec3.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/routine.hpp"

class CrowdMember : public engine::Component {
 public:
  float minSpeed = 20;            // metres per second; the leader's speed from the first step on
  float turnSpeed = 20;           // radians per second; the leader's speed from the first step on
  float randomFreq = 10;          // random push renewals per second; the period in seconds after set-up
  float randomForce = 10;         // length of the random push
  float toLeaderForce = 50;       // pull to the leader at toLeaderRange
  float toLeaderRange = 100;      // metres
  float avoidanceRadius = 20;     // metres; closer members push each other away
  float avoidanceForce = 20;      // push at contact
  float cohesionVelocity = 5;     // pull to the members' centre
  float cohesionRadius = 30;      // metres; the centre pulls only beyond it
  engine::Vec3 velocity;          // metres per second
  engine::Vec3 randomPush, leaderPush, avoidPush, centerPush;  // kept between steps

  CrowdMember() { setHooks(kFixedUpdate); }
  void start() override;
  void fixedUpdate() override;
  // The routine renewing the random push every 0.5 to 1.5 periods.
  engine::Routine UpdateRandom();

 protected:
  // The member's leader, or null.
  virtual CrowdLeader* currentLeader() const = 0;
  // Set-up before the flock check (an agent looks its leader up here).
  virtual void findLeader() {}

 private:
  // The sum of the other members' positions in list order; sets avoidPush to the sum of their
  // avoidance pushes (before the division by the member count).
  engine::Vec3 scanFlock(const std::vector<engine::GameObject*>& flocks, engine::Vec3 p);
  std::vector<float> m_positions;  // scanFlock's scratch: the members' x, then y, then z, each padded to fours
  RadiusBound m_avoidBound;  // avoidanceRadius's squared bound
  TurnLimit m_turn;          // the largest turn of a step, turnSpeed × the step
};
