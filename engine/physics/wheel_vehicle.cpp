// Raycast wheels under a rigid body, both the handle the game holds and the world's side of it.
// Guarantees: the wheels live while their body is in the world (they leave with it and come back
// with it); their rays stand only on colliders in the vehicle's ground mask and never on the
// vehicle itself or a trigger; a frozen (kinematic) body's wheels rest instead of filling it with
// NaN; wheel volume objects sit at their wheels' centres after every step; a parked, nearly still
// vehicle on a slope does not creep.
#include "engine/physics/wheel_vehicle.hpp"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/math_util.hpp"
#include "engine/physics/detail/bullet_bits.hpp"
#include "engine/physics/detail/physics_impl.hpp"
#include "engine/physics/detail/ray_candidates.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/game_object.hpp"

namespace engine {

WheelVehicle::WheelVehicle(PhysicsWorld& world, RigidBody& body, std::uint32_t groundMask) : m_world(&world) {
  detail::PhysicsImpl& p = world.impl();
  detail::BodySlot* b = p.body(body.handle.id);
  if (!b) {
    m_world = nullptr;
    return;
  }
  const std::size_t i = p.vehicles.allocate();
  detail::VehicleSlot& v = p.vehicles[i];
  v.body = static_cast<int>(detail::SlotTable<detail::BodySlot>::indexOf(body.handle.id));
  v.groundMask = groundMask;
  b->vehicle = static_cast<int>(i);
  m_id = p.vehicles.id(i);
  p.structureDirty = true;  // wheels are built with the body at the next step
}

WheelVehicle::~WheelVehicle() { reset(); }

WheelVehicle::WheelVehicle(WheelVehicle&& o) noexcept
    : m_world(std::exchange(o.m_world, nullptr)), m_id(std::exchange(o.m_id, 0)) {}

WheelVehicle& WheelVehicle::operator=(WheelVehicle&& o) noexcept {
  if (this != &o) {
    reset();
    m_world = std::exchange(o.m_world, nullptr);
    m_id = std::exchange(o.m_id, 0);
  }
  return *this;
}

void WheelVehicle::reset() {
  if (!m_world) return;
  detail::PhysicsImpl& p = m_world->impl();
  if (detail::VehicleSlot* v = p.vehicle(m_id)) {
    p.detachVehicle(*v);
    if (v->body >= 0 && static_cast<std::size_t>(v->body) < p.bodies.size()) p.bodies[static_cast<std::size_t>(v->body)].vehicle = -1;
    p.vehicles.release(detail::SlotTable<detail::VehicleSlot>::indexOf(m_id));
  }
  m_world = nullptr;
  m_id = 0;
}

bool WheelVehicle::valid() const { return m_world && m_world->impl().vehicle(m_id); }

bool WheelVehicle::attachedTo(const RigidBody& body) const {
  if (!m_world) return false;
  detail::PhysicsImpl& p = m_world->impl();
  detail::VehicleSlot* v = p.vehicle(m_id);
  if (!v || v->body < 0) return false;
  const detail::BodySlot& b = p.bodies[static_cast<std::size_t>(v->body)];
  return b.used && b.component == &body;
}

int WheelVehicle::addWheel(const WheelSettings& s) {
  if (!m_world) return -1;
  detail::PhysicsImpl& p = m_world->impl();
  detail::VehicleSlot* v = p.vehicle(m_id);
  if (!v) return -1;
  v->wheels.push_back(s);
  v->engine.push_back(0);
  v->brake.push_back(0);
  v->steer.push_back(0);
  if (v->vehicle) p.attachVehicle(static_cast<int>(detail::SlotTable<detail::VehicleSlot>::indexOf(m_id)));  // rebuild with the new wheel
  return static_cast<int>(v->wheels.size()) - 1;
}

int WheelVehicle::wheelCount() const {
  detail::VehicleSlot* v = m_world ? m_world->impl().vehicle(m_id) : nullptr;
  return v ? static_cast<int>(v->wheels.size()) : 0;
}

namespace {
detail::VehicleSlot* slotFor(PhysicsWorld* w, std::uint32_t id, int wheel) {
  detail::VehicleSlot* v = w ? w->impl().vehicle(id) : nullptr;
  if (!v || wheel < 0 || static_cast<std::size_t>(wheel) >= v->wheels.size()) return nullptr;
  return v;
}
}  // namespace

namespace {
// One input of a wheel that slotFor() found, kept in the slot and given to the built vehicle.
void engineOf(detail::VehicleSlot& v, int wheel, float newtons) {
  v.engine[static_cast<std::size_t>(wheel)] = newtons;
  if (v.vehicle) v.vehicle->m_wheelInfo[wheel].m_engineForce = newtons;  // applyEngineForce(), inline
}
void brakeOf(detail::VehicleSlot& v, int wheel, float newtons) {
  v.brake[static_cast<std::size_t>(wheel)] = newtons;
  if (v.vehicle) v.vehicle->m_wheelInfo[wheel].m_brake = std::max(0.0f, newtons) * detail::kStep;  // setBrake(), inline
}
void steeringOf(detail::VehicleSlot& v, int wheel, float radians) {
  v.steer[static_cast<std::size_t>(wheel)] = radians;
  if (v.vehicle) v.vehicle->m_wheelInfo[wheel].m_steering = radians;  // setSteeringValue(), inline
}
}  // namespace

void WheelVehicle::setEngineForce(int wheel, float newtons) {
  if (detail::VehicleSlot* v = slotFor(m_world, m_id, wheel)) engineOf(*v, wheel, newtons);
}

void WheelVehicle::setBrakeForce(int wheel, float newtons) {
  if (detail::VehicleSlot* v = slotFor(m_world, m_id, wheel)) brakeOf(*v, wheel, newtons);
}

void WheelVehicle::setSteering(int wheel, float radians) {
  if (detail::VehicleSlot* v = slotFor(m_world, m_id, wheel)) steeringOf(*v, wheel, radians);
}

void WheelVehicle::setDrive(int wheel, float engineNewtons, float brakeNewtons, float steerRadians) {
  if (detail::VehicleSlot* v = slotFor(m_world, m_id, wheel)) {
    engineOf(*v, wheel, engineNewtons);
    brakeOf(*v, wheel, brakeNewtons);
    steeringOf(*v, wheel, steerRadians);
  }
}

namespace {
// A finite number other than zero (NaN fails both comparisons).
bool finiteNonZero(btScalar x) {
  const btScalar size = std::fabs(x);
  return size > 0 && size <= std::numeric_limits<btScalar>::max();
}

// A wheel's world rotation without its spin: its steering turned by the body's rotation. Steered
// straight (a steering of zero, of either sign) the turn is (±0, ±0, ±0, 1), which leaves every
// component of the body's rotation that is finite and not zero as it is (x × 1 ± 0 ± 0 = x).
Quat steerRotationOf(const btQuaternion& bodyRot, float steering) {
  if (steering == 0 && finiteNonZero(bodyRot.x()) && finiteNonZero(bodyRot.y()) && finiteNonZero(bodyRot.z()) &&
      finiteNonZero(bodyRot.w()))
    return detail::fromBt(bodyRot);
  return detail::fromBt(bodyRot * btQuaternion(btVector3(0, 1, 0), steering));
}

// Wheel `index`'s state from the last ray cast (updateWheelTransform() would clear the ground
// contact), its steering rotation left for the caller.
WheelState stateOf(const btRaycastVehicle& vehicle, int index) {
  WheelState s;
  const btWheelInfo& w = vehicle.m_wheelInfo[index];
  s.center = detail::fromBt(w.m_raycastInfo.m_hardPointWS + w.m_raycastInfo.m_wheelDirectionWS * w.m_raycastInfo.m_suspensionLength);
  s.spin = w.m_rotation;
  s.onGround = w.m_raycastInfo.m_isInContact;
  s.contactPoint = detail::fromBt(w.m_raycastInfo.m_contactPointWS);
  s.suspensionLength = w.m_raycastInfo.m_suspensionLength;
  return s;
}
}  // namespace

WheelState WheelVehicle::wheel(int index) const {
  detail::VehicleSlot* v = slotFor(m_world, m_id, index);
  if (!v || !v->vehicle) return {};
  WheelState s = stateOf(*v->vehicle, index);
  s.steerRotation = steerRotationOf(v->vehicle->getRigidBody()->getWorldTransform().getRotation(),
                                    v->vehicle->m_wheelInfo[index].m_steering);
  return s;
}

void WheelVehicle::wheels(std::vector<WheelState>& out) const {
  out.clear();
  detail::VehicleSlot* v = m_world ? m_world->impl().vehicle(m_id) : nullptr;
  if (!v) return;
  out.resize(v->wheels.size());
  if (!v->vehicle) return;
  const btQuaternion bodyRot = v->vehicle->getRigidBody()->getWorldTransform().getRotation();
  for (int i = 0; i < v->vehicle->getNumWheels() && i < static_cast<int>(out.size()); ++i) {
    WheelState& s = out[static_cast<std::size_t>(i)];
    s = stateOf(*v->vehicle, i);
    // Wheels steered alike (the rear ones all straight) share one rotation: the same bits in, the
    // same bits out.
    const float steering = v->vehicle->m_wheelInfo[i].m_steering;
    if (i > 0 && sameBits(steering, v->vehicle->m_wheelInfo[i - 1].m_steering))
      s.steerRotation = out[static_cast<std::size_t>(i) - 1].steerRotation;
    else
      s.steerRotation = steerRotationOf(bodyRot, steering);
  }
}

float WheelVehicle::forwardSpeed() const {
  detail::VehicleSlot* v = m_world ? m_world->impl().vehicle(m_id) : nullptr;
  if (!v || v->body < 0) return 0;
  const btRigidBody* rb = m_world->impl().bodies[static_cast<std::size_t>(v->body)].body.get();
  if (!rb || rb->isStaticOrKinematicObject()) return 0;
  const btVector3 fwd = rb->getWorldTransform().getBasis().getColumn(2);
  return rb->getLinearVelocity().dot(fwd);
}

void WheelVehicle::setParked(bool on) {
  if (detail::VehicleSlot* v = m_world ? m_world->impl().vehicle(m_id) : nullptr) v->parked = on;
}

// --- The world's side: Bullet's raycast vehicle on a body slot ---

namespace detail {

namespace {
constexpr btScalar kWheelRayPad = 0.05f;  // metres around the wheel rays' bounds
constexpr int kMaxWheels = 16;             // wheels the vehicle update works out itself; more take Bullet's
constexpr btScalar kContactDamping = btScalar(0.2);  // Bullet's, in its sideways impulse
// Contacts nearer the origin than this on every axis are ordinary: the ground's terms at them are
// finite numbers times zeros.
constexpr btScalar kFar = btScalar(1e18);

// A raycast vehicle that rests while its chassis is kinematic: Bullet's friction solve divides
// by the chassis mass and would fill a frozen body's velocity with NaN. Its wheel rays share one
// query of the broadphase per update.
struct FreezableVehicle : btRaycastVehicle {
  FreezableVehicle(const btVehicleTuning& tuning, btRigidBody* chassis, WheelRaycaster* raycaster)
      : btRaycastVehicle(tuning, chassis, raycaster), m_raycaster(raycaster) {}
  void updateAction(btCollisionWorld* world, btScalar dt) override {
    if (getRigidBody()->isStaticOrKinematicObject()) return;
    gatherWheelRays(*world);
    m_raycaster->candidates = &m_candidates;
    btRaycastVehicle::updateAction(world, dt);
    m_raycaster->candidates = nullptr;
    m_raysKept = false;  // the rays stand for this update only
  }

  // Bullet's updateVehicle(), in its order and with its arithmetic, but for its first pass: that
  // one makes every wheel's world transform (steering, spin and the wheel's frame) before the ray
  // casts, and the step reads from it only each grounded wheel's axle, in updateFriction(). Here
  // only that axle is made, after the casts, from the same directions (the casts compute them again
  // from the same chassis pose) and the same steering and spin (nothing changes those in between).
  // The rest of a wheel's world transform is left as it was, and so is the vehicle's own speed
  // reading (getCurrentSpeedKmHour(), which the pass also set): nothing reads them.
  // The ray casts and the friction pass are Bullet's too, worked out here for the one ground every
  // grounded wheel stands on (see castWheel() and applyFriction()).
  void updateVehicle(btScalar step) override {
    if (getRightAxis() != 0 || getUpAxis() != 1 || getForwardAxis() != 2 || getNumWheels() > kMaxWheels) {
      btRaycastVehicle::updateVehicle(step);
      return;
    }
    btRigidBody& chassis = *getRigidBody();
    btRigidBody& ground = getFixedBody();
    const int n = getNumWheels();
    for (int i = 0; i < n; ++i) castWheel(i, chassis, ground);
    updateSuspension(step);
    for (int i = 0; i < n; ++i) {
      btWheelInfo& wheel = m_wheelInfo[i];
      btScalar suspensionForce = wheel.m_wheelsSuspensionForce;
      if (suspensionForce > wheel.m_maxSuspensionForce) suspensionForce = wheel.m_maxSuspensionForce;
      const btVector3 impulse = wheel.m_raycastInfo.m_contactNormalWS * suspensionForce * step;
      const btVector3 relpos = wheel.m_raycastInfo.m_contactPointWS - chassis.getCenterOfMassPosition();
      chassis.applyImpulse(impulse, relpos);
    }
    m_steerKept = false;
    for (int i = 0; i < n; ++i)
      if (m_wheelInfo[i].m_raycastInfo.m_groundObject) placeAxle(m_wheelInfo[i]);
    applyFriction(step, chassis, ground);
    const btMatrix3x3& chassisBasis = chassis.getCenterOfMassTransform().getBasis();
    for (int i = 0; i < n; ++i) {
      btWheelInfo& wheel = m_wheelInfo[i];
      const btVector3 relpos = wheel.m_raycastInfo.m_hardPointWS - chassis.getCenterOfMassPosition();
      const btVector3 vel = chassis.getVelocityInLocalPoint(relpos);
      if (wheel.m_raycastInfo.m_isInContact) {
        btVector3 fwd(chassisBasis[0][2], chassisBasis[1][2], chassisBasis[2][2]);
        const btScalar proj = fwd.dot(wheel.m_raycastInfo.m_contactNormalWS);
        fwd -= wheel.m_raycastInfo.m_contactNormalWS * proj;
        const btScalar proj2 = fwd.dot(vel);
        wheel.m_deltaRotation = (proj2 * step) / (wheel.m_wheelsRadius);
        wheel.m_rotation += wheel.m_deltaRotation;
      } else {
        wheel.m_rotation += wheel.m_deltaRotation;
      }
      wheel.m_deltaRotation *= btScalar(0.99);  // damping of rotation when not in contact
    }
  }

 private:
  // Bullet's rayCast() for one wheel, with the chassis pose read in place instead of copied for
  // each wheel and the ray caster called directly; `ground` is what Bullet gives a grounded wheel
  // (its fixed body: no mass, at rest at the origin). The chassis' velocity at the contact, which
  // only the steep case uses, is worked out only there.
  void castWheel(int index, const btRigidBody& chassis, btRigidBody& ground) {
    btWheelInfo& wheel = m_wheelInfo[index];
    const btWheelInfo* previous = index > 0 ? &m_wheelInfo[index - 1] : nullptr;
    btWheelInfo::RaycastInfo& ray = wheel.m_raycastInfo;
    const btTransform& pose = chassis.getCenterOfMassTransform();
    const btScalar rest = wheel.m_suspensionRestLength1;
    const btScalar reach = rest + wheel.m_wheelsRadius;
    ray.m_isInContact = false;
    if (m_raysKept) {  // the same arithmetic on the same pose as the gathering's
      ray.m_hardPointWS = m_rayTop[index];
      ray.m_wheelDirectionWS = m_rayDirection[index];
    } else {
      ray.m_hardPointWS = pose(wheel.m_chassisConnectionPointCS);
      ray.m_wheelDirectionWS = pose.getBasis() * wheel.m_wheelDirectionCS;
    }
    // Wheels hung alike (all of a vehicle's, as a rule) share their world axle.
    if (previous && sameBits(wheel.m_wheelAxleCS, previous->m_wheelAxleCS))
      ray.m_wheelAxleWS = previous->m_raycastInfo.m_wheelAxleWS;
    else
      ray.m_wheelAxleWS = pose.getBasis() * wheel.m_wheelAxleCS;
    ray.m_contactPointWS = m_raysKept ? m_rayEnd[index] : ray.m_hardPointWS + ray.m_wheelDirectionWS * reach;
    btVehicleRaycaster::btVehicleRaycasterResult hit;
    const bool grounded = m_raycaster->WheelRaycaster::castRay(ray.m_hardPointWS, ray.m_contactPointWS, hit) != nullptr;
    ray.m_groundObject = nullptr;
    if (!grounded) {  // the wheel hangs at rest
      ray.m_suspensionLength = rest;
      wheel.m_suspensionRelativeVelocity = btScalar(0.0);
      ray.m_contactNormalWS = -ray.m_wheelDirectionWS;
      wheel.m_clippedInvContactDotSuspension = btScalar(1.0);
      return;
    }
    ray.m_contactNormalWS = hit.m_hitNormalInWorld;
    ray.m_isInContact = true;
    ray.m_groundObject = &ground;
    ray.m_suspensionLength = hit.m_distFraction * reach - wheel.m_wheelsRadius;
    const btScalar shortest = rest - wheel.m_maxSuspensionTravelCm * btScalar(0.01);
    const btScalar longest = rest + wheel.m_maxSuspensionTravelCm * btScalar(0.01);
    if (ray.m_suspensionLength < shortest) ray.m_suspensionLength = shortest;
    if (ray.m_suspensionLength > longest) ray.m_suspensionLength = longest;
    ray.m_contactPointWS = hit.m_hitPointInWorld;
    const btScalar denominator = ray.m_contactNormalWS.dot(ray.m_wheelDirectionWS);
    if (denominator >= btScalar(-0.1)) {
      wheel.m_suspensionRelativeVelocity = btScalar(0.0);
      wheel.m_clippedInvContactDotSuspension = btScalar(1.0) / btScalar(0.1);
    } else {
      const btVector3 relpos = ray.m_contactPointWS - chassis.getCenterOfMassPosition();
      const btScalar projVel = ray.m_contactNormalWS.dot(chassis.getVelocityInLocalPoint(relpos));
      const btScalar inv = btScalar(-1.) / denominator;
      wheel.m_suspensionRelativeVelocity = projVel * inv;
      wheel.m_clippedInvContactDotSuspension = inv;
    }
  }

  // Bullet's resolveSingleBilateral() for a wheel's sideways impulse against `ground`, without the
  // relative velocity through the Jacobian, which it works out and then replaces.
  static btScalar sideImpulse(const btRigidBody& chassis, const btRigidBody& ground, const btVector3& contact,
                              const btVector3& axle) {
    if (axle.length2() > btScalar(1.1)) return btScalar(0.);
    const btVector3 relA = contact - chassis.getCenterOfMassPosition();
    const btVector3 relB = contact - ground.getCenterOfMassPosition();
    const btVector3 vel = chassis.getVelocityInLocalPoint(relA) - ground.getVelocityInLocalPoint(relB);
    const btJacobianEntry jac(chassis.getCenterOfMassTransform().getBasis().transpose(),
                              ground.getCenterOfMassTransform().getBasis().transpose(), relA, relB, axle,
                              chassis.getInvInertiaDiagLocal(), chassis.getInvMass(), ground.getInvInertiaDiagLocal(),
                              ground.getInvMass());
    const btScalar jacDiagABInv = btScalar(1.) / jac.getDiagonal();
    return -kContactDamping * axle.dot(vel) * jacDiagABInv;
  }

  // Bullet's rolling friction of a braked or coasting wheel (its btWheelContactPoint and
  // calcRollingFriction()).
  static btScalar rollingImpulse(const btRigidBody& chassis, const btRigidBody& ground, const btVector3& contact,
                                 const btVector3& forward, btScalar maxImpulse, int wheelsOnGround) {
    const btScalar denominator =
        chassis.computeImpulseDenominator(contact, forward) + ground.computeImpulseDenominator(contact, forward);
    const btVector3 relA = contact - chassis.getCenterOfMassPosition();
    const btVector3 relB = contact - ground.getCenterOfMassPosition();
    const btVector3 vel = chassis.getVelocityInLocalPoint(relA) - ground.getVelocityInLocalPoint(relB);
    return clampedRolling(forward.dot(vel), 1.f / denominator, maxImpulse, wheelsOnGround);
  }

  static btScalar clampedRolling(btScalar vrel, btScalar jacDiagABInv, btScalar maxImpulse, int wheelsOnGround) {
    btScalar j = -vrel * jacDiagABInv / btScalar(wheelsOnGround);
    btSetMin(j, maxImpulse);
    btSetMax(j, -maxImpulse);
    return j;
  }

  // Bullet's ground is its fixed body: no mass, no inertia, at rest at the origin, unturned. Against
  // it, and at a contact of ordinary coordinates, each of its terms in the impulses above is a zero
  // (a finite number times a zero), its velocity at the contact is +0, and adding a zero to a sum
  // that is not zero leaves the sum's bits as they are. So the two impulses can be worked out from
  // the chassis' terms alone, its velocity at the contact found once for both.
  static bool masslessAtRest(const btRigidBody& ground) {
    const btVector3 zero(0, 0, 0);
    const btMatrix3x3& inertia = ground.getInvInertiaTensorWorld();
    return ground.getInvMass() == 0 && plusZeros(ground.getLinearVelocity()) && plusZeros(ground.getAngularVelocity()) &&
           ground.getCenterOfMassPosition() == zero && ground.getInvInertiaDiagLocal() == zero &&
           inertia[0] == zero && inertia[1] == zero && inertia[2] == zero;
  }
  static bool plusZeros(const btVector3& v) {
    return sameBits(v, btVector3(0, 0, 0));
  }
  static bool ordinary(const btVector3& p) {
    return std::fabs(p.x()) < kFar && std::fabs(p.y()) < kFar && std::fabs(p.z()) < kFar;
  }

  // Bullet's updateFriction() in its order and with its arithmetic, the axles read from the wheels'
  // transforms as placeAxle() left them, and the ground's own share of each sideways impulse left
  // out: Bullet's fixed ground has no mass, so applying it changes nothing.
  void applyFriction(btScalar step, btRigidBody& chassis, const btRigidBody& ground) {
    const int n = getNumWheels();
    const bool plainGround = masslessAtRest(ground);
    const btMatrix3x3& basis = chassis.getCenterOfMassTransform().getBasis();
    int wheelsOnGround = 0;
    for (int i = 0; i < n; ++i) {
      if (m_wheelInfo[i].m_raycastInfo.m_groundObject) ++wheelsOnGround;
      m_sideImpulse[i] = btScalar(0.);
      m_forwardImpulse[i] = btScalar(0.);
    }
    for (int i = 0; i < n; ++i) {
      const btWheelInfo& wheel = m_wheelInfo[i];
      if (!wheel.m_raycastInfo.m_groundObject) continue;
      const btMatrix3x3& frame = wheel.m_worldTransform.getBasis();
      btVector3& axle = m_axles[i];
      axle = -btVector3(frame[0][0], frame[1][0], frame[2][0]);  // the frame's first column is the axle reversed
      const btVector3& normal = wheel.m_raycastInfo.m_contactNormalWS;
      const btScalar proj = axle.dot(normal);
      axle -= normal * proj;
      axle = axle.normalize();
      m_forward[i] = normal.cross(axle);
      m_forward[i].normalize();
      const btVector3& contact = wheel.m_raycastInfo.m_contactPointWS;
      m_plain[i] = plainGround && ordinary(contact) && axle.length2() <= btScalar(1.1);
      if (!m_plain[i]) {
        m_sideImpulse[i] = sideImpulse(chassis, ground, contact, axle);
        continue;
      }
      m_relative[i] = contact - chassis.getCenterOfMassPosition();
      m_velocity[i] = chassis.getVelocityInLocalPoint(m_relative[i]);
      const btVector3 jacobian = m_relative[i].cross(axle) * basis;  // the basis' transpose times the lever
      const btScalar diagonal = chassis.getInvMass() + (chassis.getInvInertiaDiagLocal() * jacobian).dot(jacobian);
      if (diagonal == 0) {
        m_plain[i] = false;
        m_sideImpulse[i] = sideImpulse(chassis, ground, contact, axle);
        continue;
      }
      m_sideImpulse[i] = -kContactDamping * axle.dot(m_velocity[i]) * (btScalar(1.) / diagonal);
    }
    const btScalar sideFactor = btScalar(1.);
    const btScalar fwdFactor = 0.5;
    bool sliding = false;
    for (int i = 0; i < n; ++i) {
      btWheelInfo& wheel = m_wheelInfo[i];
      m_forwardImpulse[i] = btScalar(0.);
      wheel.m_skidInfo = btScalar(1.);
      if (!wheel.m_raycastInfo.m_groundObject) continue;
      btScalar rolling = 0.f;
      if (wheel.m_engineForce != 0.f) {
        rolling = wheel.m_engineForce * step;
      } else {
        const btScalar maxImpulse = wheel.m_brake ? wheel.m_brake : btScalar(0.f);
        const btVector3& contact = wheel.m_raycastInfo.m_contactPointWS;
        const btScalar denominator = m_plain[i] ? chassis.computeImpulseDenominator(contact, m_forward[i]) : btScalar(0);
        if (denominator != 0)
          rolling = clampedRolling(m_forward[i].dot(m_velocity[i]), 1.f / denominator, maxImpulse, wheelsOnGround);
        else
          rolling = rollingImpulse(chassis, ground, contact, m_forward[i], maxImpulse, wheelsOnGround);
      }
      const btScalar maximp = wheel.m_wheelsSuspensionForce * step * wheel.m_frictionSlip;
      const btScalar maximpSquared = maximp * maximp;
      m_forwardImpulse[i] = rolling;
      const btScalar x = m_forwardImpulse[i] * fwdFactor;
      const btScalar y = m_sideImpulse[i] * sideFactor;
      const btScalar impulseSquared = (x * x + y * y);
      if (impulseSquared > maximpSquared) {
        sliding = true;
        wheel.m_skidInfo *= maximp / btSqrt(impulseSquared);
      }
    }
    if (sliding) {
      for (int i = 0; i < n; ++i) {
        if (m_sideImpulse[i] != btScalar(0.) && m_wheelInfo[i].m_skidInfo < btScalar(1.)) {
          m_forwardImpulse[i] *= m_wheelInfo[i].m_skidInfo;
          m_sideImpulse[i] *= m_wheelInfo[i].m_skidInfo;
        }
      }
    }
    const btVector3 up = basis.getColumn(1);
    for (int i = 0; i < n; ++i) {
      const btWheelInfo& wheel = m_wheelInfo[i];
      btVector3 relpos = wheel.m_raycastInfo.m_contactPointWS - chassis.getCenterOfMassPosition();
      if (m_forwardImpulse[i] != btScalar(0.)) chassis.applyImpulse(m_forward[i] * (m_forwardImpulse[i]), relpos);
      if (m_sideImpulse[i] != btScalar(0.)) {
        const btVector3 sideImp = m_axles[i] * m_sideImpulse[i];
        relpos -= up * (up.dot(relpos) * (1.f - wheel.m_rollInfluence));
        chassis.applyImpulse(sideImp, relpos);
      }
    }
  }


  // Every entry is a finite number other than zero.
  static bool allNonZero(const btMatrix3x3& m) {
    bool all = true;
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) all = all && finiteNonZero(m[r][c]);
    return all;
  }

  // The first column of the wheel's world basis, as updateWheelTransform() makes it: the steering
  // turn times the spin turn times the wheel's frame, whose first column is the axle reversed.
  // Wheels steered alike about the same up axis (the front pair) share the steering turn.
  void placeAxle(btWheelInfo& wheel) {
    const btVector3 up = -wheel.m_raycastInfo.m_wheelDirectionWS;
    const btVector3& right = wheel.m_raycastInfo.m_wheelAxleWS;
    const btMatrix3x3 rotatingMat(btQuaternion(right, -wheel.m_rotation));
    // A wheel steered straight (a steering of zero, of either sign) turns by the identity with
    // zeros of some sign off its diagonal, which leaves every entry of the spin turn that is not
    // zero as it is (x × 1 ± 0 ± 0 = x).
    const bool straight = wheel.m_steering == 0 && allNonZero(rotatingMat);
    if (!straight && !(m_steerKept && sameBits(up, m_steerUp) && sameBits(wheel.m_steering, m_steerAngle))) {
      m_steerTurn = btMatrix3x3(btQuaternion(up, wheel.m_steering));
      m_steerUp = up;
      m_steerAngle = wheel.m_steering;
      m_steerKept = true;
    }
    const btMatrix3x3 turn = straight ? rotatingMat : m_steerTurn * rotatingMat;
    const btVector3 axle = -right;
    // Row r of (turn × frame), column 0: the frame's first column dotted with the turn's row r, in
    // btMatrix3x3's own order.
    btMatrix3x3& basis = wheel.m_worldTransform.getBasis();
    for (int r = 0; r < 3; ++r) basis[r][0] = axle[0] * turn[r].x() + axle[1] * turn[r].y() + axle[2] * turn[r].z();
  }

  // The bounds of every wheel's ray as updateVehicle() casts it: from the suspension's top along
  // its direction, rest length plus radius. The rays are kept for the casts: the chassis does not
  // move in between.
  void gatherWheelRays(btCollisionWorld& world) {
    const btTransform& chassis = getChassisWorldTransform();
    btVector3 lo = chassis.getOrigin(), hi = lo;
    const int n = getNumWheels();
    for (int i = 0; i < n; ++i) {
      const btWheelInfo& w = m_wheelInfo[i];
      const btVector3 top = chassis(w.m_chassisConnectionPointCS);
      // Wheels hung alike (all of a vehicle's, as a rule) share their world direction.
      const bool alike = i > 0 && i <= kMaxWheels && sameBits(w.m_wheelDirectionCS, m_wheelInfo[i - 1].m_wheelDirectionCS);
      const btVector3 direction = alike ? m_rayDirection[i - 1] : chassis.getBasis() * w.m_wheelDirectionCS;
      const btVector3 end = top + direction * (w.m_suspensionRestLength1 + w.m_wheelsRadius);
      if (i < kMaxWheels) {
        m_rayTop[i] = top;
        m_rayDirection[i] = direction;
        m_rayEnd[i] = end;
      }
      lo.setMin(top);
      lo.setMin(end);
      hi.setMax(top);
      hi.setMax(end);
    }
    m_raysKept = n <= kMaxWheels;
    const btVector3 pad(kWheelRayPad, kWheelRayPad, kWheelRayPad);
    FilteredRay filter(lo, lo);
    filter.mask = m_raycaster->mask;
    filter.ignore = m_raycaster->self;
    m_candidates.gather(*world.getBroadphase(), lo - pad, hi + pad, filter);
  }

  WheelRaycaster* m_raycaster;
  RayCandidates m_candidates;
  // Each wheel's ray as the last gathering made it (top, direction, end), while it stands.
  btVector3 m_rayTop[kMaxWheels], m_rayDirection[kMaxWheels], m_rayEnd[kMaxWheels];
  bool m_raysKept = false;
  // The steering turn placeAxle() made last in this update, and the up axis and angle it is of.
  btMatrix3x3 m_steerTurn;
  btVector3 m_steerUp;
  btScalar m_steerAngle = 0;
  bool m_steerKept = false;
  // The friction pass's scratch, one entry a wheel: the forward and axle directions, the impulses,
  // whether the wheel's impulses take the chassis' terms alone, and then the contact's place
  // relative to the chassis' centre and the chassis' velocity there.
  btVector3 m_forward[kMaxWheels], m_axles[kMaxWheels], m_relative[kMaxWheels], m_velocity[kMaxWheels];
  btScalar m_forwardImpulse[kMaxWheels], m_sideImpulse[kMaxWheels];
  bool m_plain[kMaxWheels];
};
}  // namespace

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
  FilteredRay ray(from, to);
  ray.mask = mask;
  ray.ignore = self;
  if (candidates && candidates->covers(from, to)) candidates->cast(ray);
  else world->rayTest(from, to, ray);
  if (!ray.hasHit()) return nullptr;
  result.m_hitPointInWorld = ray.m_hitPointWorld;
  result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
  result.m_distFraction = ray.m_closestHitFraction;
  return const_cast<btCollisionObject*>(ray.m_collisionObject);
}

void PhysicsImpl::attachVehicle(int vehicleIndex) {
  VehicleSlot& v = vehicles[static_cast<std::size_t>(vehicleIndex)];
  detachVehicle(v);
  if (v.body < 0) return;
  BodySlot& b = bodies[static_cast<std::size_t>(v.body)];
  if (!b.body || !b.inWorld) return;
  v.raycaster = std::make_unique<WheelRaycaster>();
  v.raycaster->world = &world;
  v.raycaster->self = b.body.get();
  v.raycaster->mask = v.groundMask;
  v.vehicle = std::make_unique<FreezableVehicle>(v.tuning, b.body.get(), v.raycaster.get());
  v.vehicle->setCoordinateSystem(0, 1, 2);
  const Vec3 com = b.component ? b.component->centerOfMass : Vec3{};
  for (std::size_t i = 0; i < v.wheels.size(); ++i) {
    const WheelSettings& w = v.wheels[i];
    btWheelInfo& info = v.vehicle->addWheel(toBt(w.connection - com), {0, -1, 0}, {-1, 0, 0}, w.restLength, w.radius,
                                            v.tuning, w.front);
    info.m_suspensionStiffness = w.stiffness;
    info.m_wheelsDampingCompression = w.dampingCompression;
    info.m_wheelsDampingRelaxation = w.dampingRelaxation;
    info.m_frictionSlip = w.frictionSlip;
    info.m_rollInfluence = w.rollInfluence;
    info.m_maxSuspensionForce = w.maxSuspensionForce;
    info.m_maxSuspensionTravelCm = w.maxTravel * 100;
    // Bullet leaves the length unset until the first ray cast, which a frozen chassis skips: the
    // wheel volumes would be placed from garbage and leave every stop zone.
    info.m_raycastInfo.m_suspensionLength = w.restLength;
  }
  for (int i = 0; i < v.vehicle->getNumWheels(); ++i) v.vehicle->updateWheelTransform(i, false);
  world.addAction(v.vehicle.get());
  b.body->setActivationState(DISABLE_DEACTIVATION);
}

void PhysicsImpl::detachVehicle(VehicleSlot& v) {
  if (v.vehicle) world.removeAction(v.vehicle.get());
  v.vehicle.reset();
  v.raycaster.reset();
}

void PhysicsImpl::holdParkedVehicles() {
  // Anti-creep: a parked, nearly still vehicle gets the downhill part of gravity cancelled, since
  // the wheel update runs after the body has already slid a little.
  for (VehicleSlot& v : vehicles) {
    if (!v.used || !v.parked || !v.vehicle || v.body < 0) continue;
    btRigidBody* rb = bodies[static_cast<std::size_t>(v.body)].body.get();
    if (rb->isStaticOrKinematicObject() || rb->getLinearVelocity().length() > 0.5f) continue;
    btVector3 normal(0, 0, 0);
    int contacts = 0;
    for (int i = 0; i < v.vehicle->getNumWheels(); ++i) {
      const btWheelInfo& w = v.vehicle->m_wheelInfo[i];
      if (!w.m_raycastInfo.m_isInContact) continue;
      normal += w.m_raycastInfo.m_contactNormalWS;
      ++contacts;
    }
    if (contacts < 3) continue;
    normal.normalize();
    const btVector3 g = world.getGravity();
    const btVector3 downhill = g - normal * g.dot(normal);
    rb->applyCentralForce(-downhill / rb->getInvMass());
    // Bleed what sliding there is along the ground.
    btVector3 vel = rb->getLinearVelocity();
    const btVector3 along = vel - normal * vel.dot(normal);
    rb->setLinearVelocity(vel - along * 0.5f);
  }
}

void PhysicsImpl::placeWheelVolumes() {
  for (VehicleSlot& v : vehicles) {
    if (!v.used || !v.vehicle) continue;
    const Quat bodyRot = fromBt(v.vehicle->getRigidBody()->getWorldTransform().getRotation());
    for (std::size_t i = 0; i < v.wheels.size(); ++i) {
      if (!v.wheels[i].volume) continue;
      // Not updateWheelTransform(): it clears the wheel's ground contact, which the next step's
      // anti-creep reads.
      const btWheelInfo& w = v.vehicle->m_wheelInfo[static_cast<int>(i)];
      const btVector3 centre = w.m_raycastInfo.m_hardPointWS + w.m_raycastInfo.m_wheelDirectionWS * w.m_raycastInfo.m_suspensionLength;
      v.wheels[i].volume->transform().setPose(fromBt(centre), bodyRot);
    }
  }
}

}  // namespace detail

}  // namespace engine
