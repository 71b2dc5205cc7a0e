#pragma once
// A follow flock: spawns flockSize copies of its member template on its first frame and keeps the
// members' average position and velocity each physics step. The members follow `target`. Once a
// step it also sums every member's separation, each pair of members measured once.
//
// The averages read each member's position and velocity, and the members' own turns ask for the
// same again: nothing moves a member between the two (its body moves in the physics step, and a
// member sets only its own velocity, after reading it), so the controller keeps what it read for
// the step and hands it out.

#include <cstdint>
#include <vector>

#include "ambient/physics_tick.hpp"
#include "engine/core/vec3.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class Flock;

class FlockController : public engine::Component {
  ENGINE_COMPONENT(FlockController)
 public:
  float minVelocity = 5;          // metres per second, lowest member speed
  float maxVelocity = 50;         // metres per second, highest member speed
  int flockSize = 20;             // members spawned; also the divisor of the averages
  float centerWeight = 2;         // weight of the pull to the centre; also the spawn radius in metres
  float velocityWeight = 10;      // weight of velocity matching
  float separationWeight = 5;     // weight of separation
  float followWeight = 5;         // weight of the pull to target
  float randomizeWeight = 3;      // weight of the random jitter
  engine::GameObject* memberTemplate = nullptr;  // carries a Flock and a rigid body
  engine::Transform* target = nullptr;           // follow target; none pulls nowhere
  engine::Vec3 FlockCenter;                      // average member position
  engine::Vec3 FlockVelocity;                    // average member velocity
  std::vector<Flock*> FlockList;                 // the spawned members, in spawn order

  FlockController() { setHooks(kFixedUpdate); }
  void start() override;
  void fixedUpdate() override;
  // The separation of `member` this step: the sum over the other members, in list order, of (its
  // position - theirs) / the squared distance, skipping members on its very spot. Null when
  // `member` is not in FlockList.
  const engine::Vec3* separationOf(const Flock& member);
  // What the averages read of `member` this step.
  struct Filed {
    engine::Vec3 position;  // world position
    engine::Vec3 velocity;  // its body's velocity (zero without a body)
  };
  // Null when the averages have not read `member` this step.
  const Filed* filedOf(const Flock& member);
  ENGINE_NAMED(FlockController);

 private:
  void sumSeparations();
  void sumSeparationsAbreast();  // sumSeparations for a list without repeats
  static constexpr std::size_t kLanes = 4;
  PhysicsTick m_tick;                       // dates the sums and the filing
  std::uint64_t m_summedAtTick = UINT64_MAX;
  std::uint64_t m_filedAtTick = UINT64_MAX;
  std::vector<Flock*> m_filedList;          // FlockList as the averages read it
  std::vector<Filed> m_filed;               // per member of m_filedList
  std::vector<Flock*> m_summedList;         // FlockList as summed
  std::vector<engine::Vec3> m_positions;    // per member, this step
  std::vector<engine::Vec3> m_separations;  // per member, this step
  bool m_repeats = false;                   // m_summedList holds a member twice
  // sumSeparationsAbreast's positions and sums, one array per coordinate, in whole groups of four.
  std::vector<float> m_x, m_y, m_z, m_sumX, m_sumY, m_sumZ;
};
