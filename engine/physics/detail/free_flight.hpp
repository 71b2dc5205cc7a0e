#pragma once
// Internal to engine/physics: bodies that fly free (a bird over the park, a drone over the quarry)
// stepped by our own integrator instead of Bullet's. Bullet visits every awake dynamic body several
// times a step: it predicts its motion (twice), puts it in an island, turns it into a solver body
// and back, integrates it and counts it down towards sleep, even when nothing is near it. A body
// that meets nothing gets from all of that exactly what these few calls do, in the same order and
// with Bullet's own arithmetic: gravity, damping, the solver's update of a body without contacts
// (the step's force and torque as impulses, the gyroscopic term), the integration of its pose, the
// sleep countdown. While it flies free the body keeps its place in the collision world (rays see
// it), but Bullet skips it: its activation state is DISABLE_SIMULATION, which keeps it out of the
// islands and of the narrow phase, and the world leaves it out of its list of dynamic bodies.
//
// Bullet turns each body's inverse inertia into world axes every step it integrates the body
// (from the new rotation), and a body in free flight without spin or torque never reads it: the
// game turns the bird or drone and the next integration replaces it. So the integration here keeps
// the rotation it was made from and leaves the matrix out; it is made from that rotation, as Bullet
// made it, before anything may read it: a step in which the body spins or feels a torque, an
// impulse (settleInertia()), and the body's return to Bullet.

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine::detail {

class FreeFlight {
 public:
  // Whether a body is in free flight (see above).
  static bool flying(const btCollisionObject& obj) { return obj.getActivationState() == DISABLE_SIMULATION; }
  // Whether our integrator can step this body the way Bullet would: an awake dynamic body with no
  // constraint, no continuous collision, and only the gyroscopic term Bullet computes in the body frame.
  static bool qualifies(const btRigidBody& body);
  void take(btRigidBody& body);      // into free flight; the caller takes it out of Bullet's list
  void giveBack(btRigidBody& body);  // back to Bullet, awake or wanting to sleep as Bullet would have it
  // A free body that wants to fall asleep: Bullet must take it back before the next step.
  static bool wantsSleep(btRigidBody& body) { return body.wantsSleeping(); }
  const std::vector<btRigidBody*>& bodies() const { return m_bodies; }
  // The body's inverse inertia in world axes brought to what Bullet's integration left (see above);
  // a body not in free flight, or whose matrix is current, is left as it is.
  void settleInertia(btRigidBody& body);
  // What btSequentialImpulseConstraintSolver does to a body that no contact and no constraint
  // touches, for a body whose gyroscopic term Bullet computes in the body frame (see qualifies()).
  static void solveAlone(btRigidBody& body, btScalar dt);
  // Whether solveAlone() does for this body what Bullet's solver would.
  static bool solvesAlone(const btRigidBody& body);

  // The step's phases, each where Bullet runs its own for the bodies it steps.
  void applyGravity();
  void applyDamping(btScalar dt);
  void integrate(btScalar dt);  // solver update, then the new pose
  void updateDeactivation(btScalar dt);
  void clearForces();
  void setGravity(const btVector3& g);

 private:
  // The rotation of a body's last integration, whose inverse inertia in world axes is not made yet.
  struct Inertia {
    btMatrix3x3 basis;
    bool stale = false;
  };
  void settle(std::size_t i);
  // Spins or feels a torque: the solver's update of the body reads its inverse inertia in world axes.
  static bool turns(const btRigidBody& body);
  static void solveAlone(btRigidBody& body, btScalar dt, bool turning);  // `turning`: turns(body)
  std::vector<btRigidBody*> m_bodies;  // in the order they were taken
  std::vector<Inertia> m_inertia;      // by place in m_bodies
};

}  // namespace engine::detail
