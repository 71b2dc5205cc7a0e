#pragma once
// Internal to engine/physics: the Bullet world with our own update of the broadphase bounds.
// A dynamic body that meets only static colliders (a bird or a drone flying free) moves every step
// and would leave its tight broadphase box every step, each time rebuilding its leaf of the tree
// and searching the tree again for new pairs. Such a body is given a box grown by a fifth of a
// second of its motion (at least half a metre) and keeps it while the body's own box stays
// inside: the tree changes only every few steps. The broadphase box always holds the body's exact
// one, so no pair is missed; a pair may start a little earlier, and the narrow phase decides
// contact exactly as before. A free flier the game places (a drone or a bird is turned every step),
// or one our integration has moved, is first judged by the reach of its shape around its centre,
// which holds its box in any rotation: while that surely lies inside the grown box, the box stays
// without the shape's own box being made. Every other object gets Bullet's own update, with three exceptions.
// A trigger zone is never put to sleep (its pairs are tested every step) but most never move: one
// still at the pose its box was last set for keeps that box (one the physics has not re-posed since
// the last pass is known to be still without a look at its pose, and the pass does not even visit
// it until it is re-posed), and one that moves (a wheel's volume)
// is given a grown box as a free flier is: the trigger pass decides its overlaps exactly. And the
// town's static colliders are
// skipped without being looked at: they are added asleep and nothing wakes a static object (a game
// that moves one updates its box itself). The objects the pass does look at are kept in the
// world's order, and found again whenever an object joins or leaves.
//
// A free flier that meets nothing at all (no collider in its grown box could pair with it) is
// stepped by FreeFlight instead of Bullet: Bullet would do exactly the same to it, at a far higher
// cost. It goes back to Bullet before the step in which its grown box meets a collider it could
// pair with, or when it wants to fall asleep. The box is grown again after our integration when
// the body leaves it, so rays and the next step see it where it is.
//
// Bullet's passes over every collision object (the kinematic bodies' saved state, the island
// numbering and storing, see IslandManager) walk only the objects the bounds pass looks at: the
// static colliders that sleep for good would come out of them unchanged. And a step in which no
// body asks for continuous collision skips the motion Bullet predicts only to find fast movers.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

#include "engine/physics/detail/free_flight.hpp"
#include "engine/physics/detail/island_manager.hpp"
#include "engine/physics/detail/proxy_box.hpp"

namespace engine::detail {

class StepWorld : public btDiscreteDynamicsWorld {
 public:
  // Bullet's world with our island manager in place of its own.
  StepWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
            btCollisionConfiguration* config);
  // Chooses the bodies that fly free this step, then runs Bullet's step.
  int stepSimulation(btScalar timeStep, int maxSubSteps, btScalar fixedTimeStep) override;
  // Bullet's pass over the active objects, with the grown boxes for free flying bodies.
  void updateAabbs() override;
  // One object's broadphase box, grown when it flies free (see above).
  void updateBounds(btCollisionObject* obj);
  // The same for a body just placed, its predicted pose set to its pose.
  void updatePlacedBounds(btCollisionObject* obj);
  // A dynamic body that meets only static colliders.
  static bool fliesFree(const btCollisionObject& obj);
  // A static collider (not a body, not a trigger) added asleep: nothing in the world wakes it.
  static bool sleepsForGood(const btCollisionObject& obj);
  // Whether a body moves in a step: awake in Bullet's eyes, or in free flight.
  static bool moves(const btCollisionObject& obj) { return obj.isActive() || FreeFlight::flying(obj); }
  // A collider was added or the game moved it (its broadphase box set): free fliers whose boxes
  // it overlaps look again at what they meet.
  void colliderPlaced(const btCollisionObject& obj);
  // A trigger volume was given a new pose (perhaps its old one): the next bounds pass looks at it.
  // A volume not re-posed since the last pass is taken to be where it was then.
  void ghostPlaced(const btCollisionObject& obj);
  const FreeFlight& freeFlight() const { return m_free; }
  // Before the game's impulse on a body: its inverse inertia in world axes as Bullet would have it.
  void settleInertia(btRigidBody& body) { m_free.settleInertia(body); }
  void setGravity(const btVector3& gravity) override;
  void applyGravity() override;
  void clearForces() override;
  void addCollisionObject(btCollisionObject* obj, int group, int mask) override;
  void removeCollisionObject(btCollisionObject* obj) override;
  void removeRigidBody(btRigidBody* body) override;  // Bullet's own skips removeCollisionObject()

 protected:
  // Bullet's phases, each followed by the same phase for the bodies in free flight (Bullet's
  // prediction leaves out the sleeping bodies, see the source).
  void predictUnconstraintMotion(btScalar timeStep) override;
  void integrateTransforms(btScalar timeStep) override;
  void updateActivationState(btScalar timeStep) override;
  // Bullet's walks over every object, over those the bounds pass looks at (see above).
  void saveKinematicState(btScalar timeStep) override;
  void calculateSimulationIslands() override;
  // Bullet's, when a body has a continuous collision threshold; otherwise only the hit fractions
  // Bullet resets there.
  void createPredictiveContacts(btScalar timeStep) override;

 private:
  struct Grown {
    const btCollisionObject* owner = nullptr;
    btVector3 min, max;
    bool checked = false;       // the box was tested against the broadphase since it was set
    bool meetsNothing = false;  // what that test found
    // The shape's reach: its box in any rotation lies within `reach` of `reachCentre` (in the
    // shape's frame), known for `reachShape` (none: not yet, or the object joined the world since).
    const btCollisionShape* reachShape = nullptr;
    btVector3 reachCentre;
    btScalar reach = 0;
    // Where that centre surely leaves the shape's box inside this box: the box less the reach and
    // its room for rounding, made for `innerShape`'s reach (none: not since the box or the reach
    // changed).
    const btCollisionShape* innerShape = nullptr;
    btVector3 innerMin, innerMax;
    bool placed = true;  // a trigger volume the game's side has re-posed since the last bounds pass
    // A trigger volume's place in m_awake, and whether the bounds pass visits it (see m_visit).
    std::size_t awakeAt = 0;
    bool listed = false;
  };
  // True when the exact box of `obj` (as exactBox() makes it at its pose) surely lies inside its
  // grown box `g`, judged from the shape's reach around its centre without the shape's own box.
  bool surelyInside(const btCollisionObject& obj, Grown& g) const;
  // When its exact box surely lies inside its grown box (the pose not predicted): that box set
  // again, as setGrown() would set it, and true.
  bool setKeptGrown(btCollisionObject& obj);
  // The body's exact broadphase box (its pose, with the contact margin; and its predicted pose
  // when `predicted`).
  void exactBox(const btCollisionObject& obj, bool predicted, btVector3& min, btVector3& max) const;
  // Its grown box, grown again around the exact one when that left it (true then), by the lead of
  // a body in free flight when `free`; the broadphase is not told.
  bool keepGrown(btCollisionObject& obj, const btVector3& min, const btVector3& max, bool free);
  // The same with a given lead (metres on every side) when the exact box left the grown one.
  bool growAround(btCollisionObject& obj, const btVector3& min, const btVector3& max, btScalar lead);
  // The same, and the broadphase given the grown box.
  void setGrown(btCollisionObject& obj, const btVector3& min, const btVector3& max, bool free);
  Grown& grownOf(const btCollisionObject& obj) {
    const auto at = static_cast<std::size_t>(obj.getWorldArrayIndex());
    if (m_grown.size() <= at) growGrown(at);
    return m_grown[at];
  }
  // m_grown made long enough for the object at `at` (as objects join: out of the way of the
  // lookups above, which every flier makes several times a step).
  [[gnu::cold]] void growGrown(std::size_t at);
  void setBox(btCollisionObject& obj, const btVector3& min, const btVector3& max);  // the broadphase told, through m_boxes
  void updateOwnBox(btCollisionObject* obj);  // Bullet's updateSingleAabb(), its shape box made once when it can be
  bool meetsNothing(btRigidBody& body);  // no collider it could pair with in its grown box
  void chooseFreeFliers();
  std::vector<btRigidBody*> m_back;  // chooseFreeFliers()'s, kept for its storage
  void refreshAwake();
  FreeFlight m_free;
  ProxyBox m_boxes;  // sets the grown boxes, cheaply while they stay
  bool m_staticGroupAwake = false;  // some awake object is in the static group: no body flies free
  std::vector<Grown> m_grown;  // by the object's place in the world's array
  std::vector<btCollisionObject*> m_awake;  // every object but the sleeping static ones, in the world's order
  bool m_awakeStale = true;
  struct Still {
    const btCollisionObject* owner = nullptr;
    btTransform pose;
  };
  std::vector<Still> m_still;  // by place in m_awake: a trigger's pose when its box was last set
  // What the bounds pass visits, by place in m_awake, in that order: every object but the trigger
  // volumes that are still where their own boxes were set and have not been re-posed since (for
  // those the pass does nothing); a re-posed one joins again from m_placed.
  std::vector<std::size_t> m_visit;
  std::vector<std::size_t> m_visitNext;
  std::vector<std::size_t> m_placed;  // unlisted trigger volumes re-posed since the last pass
  void takePlaced();  // m_placed into m_visit, in order
  // The pass's work for the trigger volume at `i` in m_awake; true when it stays in m_visit.
  bool updateGhostBounds(std::size_t i);
  IslandManager m_islands{m_awake};

};

}  // namespace engine::detail
