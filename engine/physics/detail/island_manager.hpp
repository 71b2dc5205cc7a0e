#pragma once
// Internal to engine/physics: Bullet's island bookkeeping over the objects that can take part in
// an island. Bullet walks every collision object twice a step to number the dynamic bodies for its
// union-find and to store each object's island; a town of hundreds of static boxes makes those
// walks most of the cost. The static colliders that sleep for good (StepWorld::sleepsForGood())
// always end up the same way (no island, no solver body, a whole hit fraction), so they are given
// that once, when the world's object list changes, and every later walk skips them. The objects
// walked are visited in the world's order, so the dynamic bodies get the numbers and islands
// Bullet would give them, and the pairs, constraints and islands that follow are Bullet's own.
// A body in free flight (FreeFlight) is left out of the numbering too: it meets nothing, so it
// would be an island of its own that Bullet never solves, and the others keep their order, so
// their islands come in the same order with the same manifolds.

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine::detail {

class IslandManager : public btSimulationIslandManager {
 public:
  // `objects`: every collision object but the static ones that sleep for good, in the world's
  // order, kept current by the world before each step.
  explicit IslandManager(const std::vector<btCollisionObject*>& objects) : m_objects(objects) {}
  // A static collider left out of the walks: given what every walk would give it.
  static void settle(btCollisionObject& obj);
  void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override;
  void storeIslandActivationState(btCollisionWorld* world) override;

 private:
  const std::vector<btCollisionObject*>& m_objects;
};

}  // namespace engine::detail
