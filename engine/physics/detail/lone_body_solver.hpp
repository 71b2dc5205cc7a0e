#pragma once
// Internal to engine/physics: Bullet's sequential impulse solver, which hands it only the bodies
// that a contact manifold or a constraint of the group touches. A body nothing touches (a bus or
// a car on its raycast wheels, a body in the air) gets no row: the solver only adds the step's
// force and torque impulses and the gyroscopic term to its velocities, at the cost of a solver
// body set up and written back. FreeFlight::solveAlone() does exactly that with Bullet's own
// arithmetic; a body is independent of the others when no row joins them, so the group's other
// bodies come out of Bullet's solve as they would with it. A body Bullet would treat differently
// (no inverse mass, a gyroscopic term in the world frame) stays in the group.

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine::detail {

class LoneBodySolver : public btSequentialImpulseConstraintSolver {
 public:
  btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                      btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info,
                      btIDebugDraw* debugDrawer, btDispatcher* dispatcher) override;

 private:
  std::vector<const btCollisionObject*> m_touched;  // in a manifold or a constraint of the group, sorted
  std::vector<btCollisionObject*> m_solved;         // the group's bodies left to Bullet, in its order
};

}  // namespace engine::detail
