#include "engine/physics/wheel_vehicle.hpp"

#include <cmath>
#include <utility>

#include "engine/physics/detail/physics_impl.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"

namespace engine {

namespace {
constexpr float kStep = 0.02f;  // seconds per physics step: brake force -> impulse per step
}

WheelVehicle::WheelVehicle(PhysicsWorld& world, RigidBody& body, std::uint32_t groundMask) : m_world(&world) {
  detail::PhysicsImpl& p = world.impl();
  detail::BodySlot* b = p.body(body.handle.id);
  if (!b) {
    m_world = nullptr;
    return;
  }
  std::size_t i;
  if (!p.freeVehicles.empty()) {
    i = p.freeVehicles.back();
    p.freeVehicles.pop_back();
  } else {
    i = p.vehicles.size();
    p.vehicles.emplace_back();
  }
  detail::VehicleSlot& v = p.vehicles[i];
  v.used = true;
  v.generation = (v.generation + 1) & 0xFFFu;
  v.body = static_cast<int>(detail::idIndex(body.handle.id));
  v.groundMask = groundMask;
  b->vehicle = static_cast<int>(i);
  m_id = detail::makeId(i, v.generation);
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
    const std::uint32_t gen = v->generation;
    const std::size_t index = detail::idIndex(m_id);
    *v = detail::VehicleSlot{};
    v->generation = gen;
    p.freeVehicles.push_back(index);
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
  if (v->vehicle) p.attachVehicle(static_cast<int>(detail::idIndex(m_id)));  // rebuild with the new wheel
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

void WheelVehicle::setEngineForce(int wheel, float newtons) {
  if (detail::VehicleSlot* v = slotFor(m_world, m_id, wheel)) {
    v->engine[static_cast<std::size_t>(wheel)] = newtons;
    if (v->vehicle) v->vehicle->applyEngineForce(newtons, wheel);
  }
}

void WheelVehicle::setBrakeForce(int wheel, float newtons) {
  if (detail::VehicleSlot* v = slotFor(m_world, m_id, wheel)) {
    v->brake[static_cast<std::size_t>(wheel)] = newtons;
    if (v->vehicle) v->vehicle->setBrake(std::max(0.0f, newtons) * kStep, wheel);
  }
}

void WheelVehicle::setSteering(int wheel, float radians) {
  if (detail::VehicleSlot* v = slotFor(m_world, m_id, wheel)) {
    v->steer[static_cast<std::size_t>(wheel)] = radians;
    if (v->vehicle) v->vehicle->setSteeringValue(radians, wheel);
  }
}

WheelState WheelVehicle::wheel(int index) const {
  WheelState s;
  detail::VehicleSlot* v = slotFor(m_world, m_id, index);
  if (!v || !v->vehicle) return s;
  // Read from the last ray cast; updateWheelTransform() would clear the ground contact.
  const btWheelInfo& w = v->vehicle->getWheelInfo(index);
  s.center = detail::fromBt(w.m_raycastInfo.m_hardPointWS + w.m_raycastInfo.m_wheelDirectionWS * w.m_raycastInfo.m_suspensionLength);
  const btQuaternion bodyRot = v->vehicle->getRigidBody()->getWorldTransform().getRotation();
  s.steerRotation = detail::fromBt(bodyRot * btQuaternion(btVector3(0, 1, 0), w.m_steering));
  s.spin = w.m_rotation;
  s.onGround = w.m_raycastInfo.m_isInContact;
  s.contactPoint = detail::fromBt(w.m_raycastInfo.m_contactPointWS);
  s.suspensionLength = w.m_raycastInfo.m_suspensionLength;
  return s;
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

}  // namespace engine
