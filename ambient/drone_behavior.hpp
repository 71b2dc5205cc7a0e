#pragma once
// One drone of a swarm: each physics step it sums separation, alignment, cohesion and a pull back
// to the swarm centre over its neighbours, adds that to its rigid body's velocity and keeps only
// the horizontal part, at most maxSpeed.

#include <memory>
#include <vector>

#include "ambient/radius_bound.hpp"
#include "ambient/swarm_behavior.hpp"
#include "engine/core/vec3.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"

namespace engine {
class RigidBody;
}

class DroneBehavior : public engine::Component {
  ENGINE_COMPONENT(DroneBehavior)
 public:
  float speed = 10;               // multiplier of the steering sum
  float maxSpeed = 20;            // metres per second: top speed and the desired speed when steering
  float maxSteer = 0.05f;         // metres per second, longest steering correction
  float separationWeight = 1;     // weight of separation
  float alignmentWeight = 1;      // weight of alignment
  float cohesionWeight = 1;       // weight of cohesion
  float boundsWeight = 1;         // weight of the pull back to the swarm centre
  float neighborRadius = 50;      // metres, range of alignment, cohesion and bounds
  float desiredSeparation = 6;    // metres, range of separation
  engine::Vec3 _separation, _alignment, _cohesion, _bounds;  // the four terms of the last step
  std::shared_ptr<SwarmBehavior::DroneList> drones;          // the swarm's shared list (this drone included)
  SwarmBehavior* swarm = nullptr;                            // owning swarm
  int swarmIndex = -1;                                       // place in `drones`, filed by the swarm

  // Hooked on the physics step only: its per-frame hook is empty, and fifty drones asked for nothing
  // every frame would cost the frame a walk over them.
  DroneBehavior() { setHooks(kFixedUpdate); }
  virtual void Start() {}   // first-frame hook, empty
  virtual void Update() {}  // per-frame hook, empty (not hooked: see above)
  // One step: the terms, then the new horizontal velocity.
  virtual void Flock();
  // Fills the four terms from the neighbours.
  virtual void CalculateVelocities();
  // Correction towards target at maxSpeed, at most maxSteer; turns the drone to face target.
  virtual engine::Vec3 Steer(engine::Vec3 target, bool slowDown);
  // v shortened to at most max.
  virtual engine::Vec3 Limit(engine::Vec3 v, float max);
  // The editor's gizmo hook (neighbour radius and term directions): nothing to draw in play.
  virtual void OnDrawGizmosSelected() {}

  void start() override { Start(); }
  void update() override { Update(); }
  void fixedUpdate() override { Flock(); }
  ENGINE_NAMED(DroneBehavior);

 private:
  engine::RigidBody* body();
  // The terms and facing of a turn whose position-only part the swarm planned (strays: the pull
  // back to the centre counts).
  void takePlan(const SwarmSnapshot::Sums& s, const DronePlans::Plan& plan, bool strays);
  // A filed drone reads the swarm's copy of its velocity (inline: each turn asks for it); one alone
  // reads its body.
  engine::Vec3 ownVelocity() { return swarm && swarmIndex >= 0 ? swarm->droneVelocity(swarmIndex) : bodyVelocity(); }
  engine::Vec3 bodyVelocity();
  engine::RigidBody* m_body = nullptr;
  std::vector<int> m_near;  // scratch for neighbour queries
  RadiusBound m_separationBound, m_neighbourBound;  // the radii's squared bounds
  engine::Vec3 m_stepPosition;  // the position CalculateVelocities measures from, while m_inStep
  bool m_inStep = false;
  // While m_inStep, Steer leaves the facing here and the step turns the drone once at its end:
  // the last target steered to is the one it faces.
  engine::Vec3 m_facing;
  bool m_facingSet = false;
};
