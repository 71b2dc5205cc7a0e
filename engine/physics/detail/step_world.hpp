#pragma once
// Internal to engine/physics: the Bullet world with our own update of the broadphase bounds.
// A dynamic body that meets only static colliders (a bird or a drone flying free) moves every step
// and would leave its tight broadphase box every step, each time rebuilding its leaf of the tree
// and searching the tree again for new pairs. Such a body is given a box grown by a fifth of a
// second of its motion (at least half a metre) and keeps it while the body's own box stays
// inside: the tree changes only every few steps. The broadphase box always holds the body's exact
// one, so no pair is missed; a pair may start a little earlier, and the narrow phase decides
// contact exactly as before. Every other object gets Bullet's own update, with two exceptions.
// A trigger zone is never put to sleep (its pairs are tested every step) but most never move: one
// still at the pose its box was last set for keeps that box. And the town's static colliders are
// skipped without being looked at: they are added asleep and nothing wakes a static object (a game
// that moves one updates its box itself). The objects the pass does look at are kept in the
// world's order, and found again whenever an object joins or leaves.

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
  // A static collider (not a body, not a trigger) added asleep: nothing in the world wakes it.
  static bool sleepsForGood(const btCollisionObject& obj);
  void addCollisionObject(btCollisionObject* obj, int group, int mask) override;
  void removeCollisionObject(btCollisionObject* obj) override;
  void removeRigidBody(btRigidBody* body) override;  // Bullet's own skips removeCollisionObject()

 private:
  struct Grown {
    const btCollisionObject* owner = nullptr;
    btVector3 min, max;
  };
  std::vector<Grown> m_grown;  // by the object's place in the world's array
  std::vector<btCollisionObject*> m_awake;  // every object but the sleeping static ones, in the world's order
  bool m_awakeStale = true;
  struct Still {
    const btCollisionObject* owner = nullptr;
    btTransform pose;
  };
  std::vector<Still> m_still;  // by place in m_awake: a trigger's pose when its box was last set

};

}  // namespace engine::detail
