#include "engine/physics/detail/free_flight.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace engine::detail {

namespace {
constexpr int kUnsupportedGyro = BT_ENABLE_GYROSCOPIC_FORCE_EXPLICIT | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_WORLD;

}  // namespace

bool FreeFlight::turns(const btRigidBody& body) {
  // Not all six components zero (of either sign): their bits but the signs are not all clear.
  const btVector3& w = body.getAngularVelocity();
  const btVector3& torque = body.getTotalTorque();
  const auto bits = [](btScalar x) { return std::bit_cast<std::uint32_t>(x); };
  return ((bits(w.x()) | bits(w.y()) | bits(w.z()) | bits(torque.x()) | bits(torque.y()) | bits(torque.z())) & 0x7fffffffu) != 0;
}

void FreeFlight::solveAlone(btRigidBody& body, btScalar dt) { solveAlone(body, dt, turns(body)); }

// The solver body starts from the body's velocities with the step's force and torque as impulses
// (initSolverBody, plus the gyroscopic impulse in convertBodies), no impulse is added by any row,
// and the write-back adds the zero delta and then the external impulses.
void FreeFlight::solveAlone(btRigidBody& body, btScalar dt, bool turning) {
  const btVector3 zero(0, 0, 0);
  const btVector3 forceImpulse = body.getTotalForce() * body.getInvMass() * dt;
  btVector3 linear = body.getLinearVelocity(), angular = body.getAngularVelocity();
  linear += zero;
  body.setLinearVelocity(linear + forceImpulse);
  if (!turning) {
    // A body that does not turn and has no torque: the torque and gyroscopic impulses are zeros
    // (of either sign), and the write-back's (w + 0) + impulse makes every component +0, which is
    // what this gives without the gyroscopic term's matrix work.
    body.setAngularVelocity(zero);
    return;
  }
  btVector3 torqueImpulse = body.getTotalTorque() * body.getInvInertiaTensorWorld() * dt;
  if (body.getInvMass() && (body.getFlags() & BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY))
    torqueImpulse += body.computeGyroscopicImpulseImplicit_Body(dt);
  angular += zero;
  body.setAngularVelocity(angular + torqueImpulse);
}

bool FreeFlight::solvesAlone(const btRigidBody& body) { return body.getInvMass() > 0 && !(body.getFlags() & kUnsupportedGyro); }

namespace {

// Bullet's damping of one velocity, v × (1 - damping)^dt; false when that leaves it as it is, bit
// for bit: no damping (a factor of exactly 1) or no velocity (zeros keep their signs).
bool damp(btVector3& v, btScalar damping, btScalar dt) {
  if (damping == 0 || (v.x() == 0 && v.y() == 0 && v.z() == 0)) return false;
  v *= btPow(btScalar(1) - damping, dt);
  return true;
}

// Every component neither zero (of either sign) nor infinite nor NaN, by their bits.
bool allNonZeroFinite(const btQuaternion& q) {
  for (int i = 0; i < 4; ++i) {
    const std::uint32_t b = std::bit_cast<std::uint32_t>(q[i]);
    if ((b & 0x7fffffffu) == 0 || (b & 0x7f800000u) == 0x7f800000u) return false;
  }
  return true;
}

// Bullet's predictIntegratedTransform(). Its exponential map turns a body without spin by the
// quaternion (w.x, w.y, w.z, 1), the spin's zeros with their signs (its axis is the spin times a
// positive factor, the cosine of no angle is 1), and the product with the body's rotation is that
// rotation itself when none of its components is zero (x + 0 = x): for such a body the turn is
// left out. A rotation with a zero (a drone turned only about the vertical) is turned by Bullet's
// own product, whose zeros come out with the signs Bullet gives them. The rest is Bullet's own
// arithmetic (the same header code the library runs, in the same order), without the exponential
// map's square root, sine and cosine. `spun`: the body may spin (the solver's update gave a body
// that did not turn exactly zeros).
void predict(btRigidBody& body, btScalar dt, btTransform& next, bool spun) {
  const btVector3& w = body.getAngularVelocity();
  if (spun && !(w.x() == 0 && w.y() == 0 && w.z() == 0)) {
    body.predictIntegratedTransform(dt, next);
    return;
  }
  const btTransform& now = body.getWorldTransform();
  btQuaternion q;
  now.getBasis().getRotation(q);
  if (!allNonZeroFinite(q)) q = btQuaternion(w.x(), w.y(), w.z(), btScalar(1)) * q;
  next.setOrigin(now.getOrigin() + body.getLinearVelocity() * dt);
  q.safeNormalize();
  if (q.length2() > SIMD_EPSILON) next.setRotation(q);
  else next.setBasis(now.getBasis());
}
}  // namespace

bool FreeFlight::qualifies(const btRigidBody& body) {
  return !body.isStaticOrKinematicObject() && solvesAlone(body) && body.getActivationState() == ACTIVE_TAG &&
         body.getNumConstraintRefs() == 0 && body.getCcdMotionThreshold() == 0;
}

void FreeFlight::take(btRigidBody& body) {
  body.forceActivationState(DISABLE_SIMULATION);
  m_bodies.push_back(&body);
  m_inertia.emplace_back();
}

void FreeFlight::giveBack(btRigidBody& body) {
  // Bullet's own countdown, run by updateDeactivation(), left the body awake or wanting to sleep.
  body.forceActivationState(wantsSleep(body) ? WANTS_DEACTIVATION : ACTIVE_TAG);
  const auto at = static_cast<std::size_t>(std::find(m_bodies.begin(), m_bodies.end(), &body) - m_bodies.begin());
  settle(at);
  m_bodies.erase(m_bodies.begin() + static_cast<std::ptrdiff_t>(at));
  m_inertia.erase(m_inertia.begin() + static_cast<std::ptrdiff_t>(at));
}

void FreeFlight::settleInertia(btRigidBody& body) {
  if (!flying(body)) return;
  settle(static_cast<std::size_t>(std::find(m_bodies.begin(), m_bodies.end(), &body) - m_bodies.begin()));
}

void FreeFlight::settle(std::size_t i) {
  Inertia& in = m_inertia[i];
  if (!in.stale) return;
  // Bullet's own call, on the rotation it would have been made from.
  btRigidBody& b = *m_bodies[i];
  const btTransform now = b.getWorldTransform();
  b.setWorldTransform(btTransform(in.basis, now.getOrigin()));
  b.updateInertiaTensor();
  b.setWorldTransform(now);
  in.stale = false;
}

void FreeFlight::applyGravity() {
  for (btRigidBody* b : m_bodies) b->applyGravity();
}

void FreeFlight::applyDamping(btScalar dt) {
  // Bullet also predicts the pose here, for its bounds; the integration below replaces it. Our
  // bodies are made without Bullet's additional damping, so this is all its applyDamping() does.
  for (btRigidBody* b : m_bodies) {
    btVector3 v = b->getLinearVelocity(), w = b->getAngularVelocity();
    if (damp(v, b->getLinearDamping(), dt)) b->setLinearVelocity(v);
    if (damp(w, b->getAngularDamping(), dt)) b->setAngularVelocity(w);
  }
}

void FreeFlight::integrate(btScalar dt) {
  for (std::size_t i = 0; i < m_bodies.size(); ++i) {
    btRigidBody* b = m_bodies[i];
    const bool turning = turns(*b);
    if (turning) settle(i);  // solveAlone() reads the matrix
    solveAlone(*b, dt, turning);
    b->setHitFraction(1.f);
    btTransform next;
    predict(*b, dt, next, turning);
    // proceedToTransform() for a dynamic body, but for the inverse inertia in world axes.
    b->setInterpolationWorldTransform(next);
    b->setInterpolationLinearVelocity(b->getLinearVelocity());
    b->setInterpolationAngularVelocity(b->getAngularVelocity());
    b->setWorldTransform(next);
    m_inertia[i].basis = next.getBasis();
    m_inertia[i].stale = true;
  }
}

void FreeFlight::updateDeactivation(btScalar dt) {
  // Bullet's countdown; a body in free flight keeps its state (Bullet's setActivationState() leaves
  // DISABLE_SIMULATION as it is), so the countdown alone is run here, without the library call.
  for (btRigidBody* b : m_bodies) {
    if (!flying(*b)) {
      b->updateDeactivation(dt);
      continue;
    }
    const btScalar linear = b->getLinearSleepingThreshold(), angular = b->getAngularSleepingThreshold();
    if (b->getLinearVelocity().length2() < linear * linear && b->getAngularVelocity().length2() < angular * angular)
      b->setDeactivationTime(b->getDeactivationTime() + dt);
    else
      b->setDeactivationTime(0);
  }
}

void FreeFlight::clearForces() {
  for (btRigidBody* b : m_bodies) b->clearForces();
}

void FreeFlight::setGravity(const btVector3& g) {
  for (btRigidBody* b : m_bodies)
    if (!(b->getFlags() & BT_DISABLE_WORLD_GRAVITY)) b->setGravity(g);
}

}  // namespace engine::detail
