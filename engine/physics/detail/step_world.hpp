#pragma once
// Internal to engine/physics: the Bullet world with our own update of the broadphase bounds.
// A dynamic body that meets only static colliders (a bird or a drone flying free) moves every step
// and would leave its tight broadphase box every step, each time rebuilding its leaf of the tree
// and searching the tree again for new pairs. Such a body is given a box grown by a fifth of a
// second of its motion (at least half a metre) and keeps it while the body's own box stays
// inside: the tree changes only every few steps. The broadphase box always holds the body's exact
// one, so no pair is missed; a pair may start a little earlier, and the narrow phase decides
// contact exactly as before. Every other object gets Bullet's own update.

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine::detail {

class StepWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  // Bullet's pass over the active objects, with the grown boxes for free flying bodies.
  void updateAabbs() override;
  // One object's broadphase box, grown when it flies free (see above).
  void updateBounds(btCollisionObject* obj);
  // A dynamic body that meets only static colliders.
  static bool fliesFree(const btCollisionObject& obj);

 private:
  struct Grown {
    const btCollisionObject* owner = nullptr;
    btVector3 min, max;
  };
  std::vector<Grown> m_grown;  // by the object's place in the world's array
};

}  // namespace engine::detail
