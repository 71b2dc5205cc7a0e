#include "engine/physics/detail/lone_body_solver.hpp"

#include <algorithm>

#include "engine/physics/detail/free_flight.hpp"

namespace engine::detail {

btScalar LoneBodySolver::solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                    int numManifolds, btTypedConstraint** constraints, int numConstraints,
                                    const btContactSolverInfo& info, btIDebugDraw* debugDrawer, btDispatcher* dispatcher) {
  // Every manifold counts, even one without points: Bullet sets up solver bodies for both of its
  // objects all the same, and a body set up twice would be written back twice.
  m_touched.clear();
  for (int i = 0; i < numManifolds; ++i) {
    m_touched.push_back(manifolds[i]->getBody0());
    m_touched.push_back(manifolds[i]->getBody1());
  }
  for (int i = 0; i < numConstraints; ++i) {
    m_touched.push_back(&constraints[i]->getRigidBodyA());
    m_touched.push_back(&constraints[i]->getRigidBodyB());
  }
  std::sort(m_touched.begin(), m_touched.end());
  m_solved.clear();
  for (int i = 0; i < numBodies; ++i) {
    btRigidBody* body = btRigidBody::upcast(bodies[i]);
    if (body && FreeFlight::solvesAlone(*body) && !std::binary_search(m_touched.begin(), m_touched.end(), bodies[i])) {
      FreeFlight::solveAlone(*body, info.m_timeStep);
      body->setCompanionId(-1);  // as Bullet leaves a body it has written back
      continue;
    }
    m_solved.push_back(bodies[i]);
  }
  if (m_solved.empty() && numManifolds == 0 && numConstraints == 0) return 0;
  return btSequentialImpulseConstraintSolver::solveGroup(m_solved.data(), static_cast<int>(m_solved.size()), manifolds,
                                                         numManifolds, constraints, numConstraints, info, debugDrawer,
                                                         dispatcher);
}

}  // namespace engine::detail
