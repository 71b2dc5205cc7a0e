#include "engine/physics/detail/island_manager.hpp"

#include "engine/physics/detail/free_flight.hpp"

namespace engine::detail {

namespace {
// Bullet's marks for an object outside every island: no island, and no solver body of its own.
constexpr int kNoIsland = -1;
constexpr int kNoSolverBody = -2;
}  // namespace

void IslandManager::settle(btCollisionObject& obj) {
  obj.setIslandTag(kNoIsland);
  obj.setCompanionId(kNoSolverBody);
  obj.setHitFraction(1);
}

void IslandManager::updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) {
  // Each dynamic body is numbered in the world's order; every object starts with no solver body
  // and a whole hit fraction.
  int index = 0;
  for (btCollisionObject* obj : m_objects) {
    if (FreeFlight::flying(*obj)) continue;
    if (!obj->isStaticOrKinematicObject()) obj->setIslandTag(index++);
    obj->setCompanionId(-1);
    obj->setHitFraction(1);
  }
  initUnionFind(index);
  findUnions(dispatcher, world);
}

void IslandManager::storeIslandActivationState(btCollisionWorld*) {
  // Each dynamic body takes its island and tells the union-find where it sits in the world's
  // array (the island pass reads the bodies from there); the rest are outside every island.
  int index = 0;
  for (btCollisionObject* obj : m_objects) {
    if (FreeFlight::flying(*obj)) continue;
    if (obj->isStaticOrKinematicObject()) {
      obj->setIslandTag(kNoIsland);
      obj->setCompanionId(kNoSolverBody);
      continue;
    }
    obj->setIslandTag(getUnionFind().find(index));
    getUnionFind().getElement(index).m_sz = obj->getWorldArrayIndex();
    obj->setCompanionId(-1);
    ++index;
  }
}

}  // namespace engine::detail
