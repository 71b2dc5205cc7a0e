#include "engine/vehicles/chase_camera.hpp"

#include <cmath>

#include "engine/core/math_util.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/services/services.hpp"
#include "engine/vehicles/camera_obstacles.hpp"

namespace engine {

namespace {
// Yaw of a direction in degrees (0 = +Z, 90 = +X).
float yawOf(Vec3 d) { return std::atan2(d.x, d.z) * kRadToDeg; }
float wrap180(float a) {
  while (a > 180) a -= 360;
  while (a < -180) a += 360;
  return a;
}
}  // namespace

RigidBody* ChaseCamera::body() const {
  if (followBody) return followBody();
  return playerCar ? m_body.get(playerCar->gameObject()) : nullptr;
}

void ChaseCamera::onEnable() { m_placed = false; }

PhysicsWorld* ChaseCamera::physics() {
  // A scene keeps its physics for life once it has one; until then, look again.
  if (m_physicsScene != &scene() || !m_physics) {
    m_physicsScene = &scene();
    m_physics = scene().findExtension<PhysicsWorld>();
  }
  return m_physics;
}

void ChaseCamera::snap() {
  if (!playerCar) return;
  m_heading = yawOf(playerCar->forward());
  const Vec3 back = Quat::angleAxis(m_heading, Vec3::up()) * Vec3::forward();
  const Vec3 focus = playerCar->position() + Vec3::up() * lookHeight;
  m_free = playerCar->position() - back * distance + Vec3::up() * height;
  const Vec3 pos = keepOutOfObstacles(physics(), focus, m_free, obstacleMask);
  transform().setPose(pos, lookRotation(focus - pos));
  m_placed = true;
}

void ChaseCamera::lateUpdate() {
  if (!playerCar) return;
  if (!m_placed) {
    snap();
    return;
  }
  const float dt = engine().time().deltaTime();
  if (dt <= 0) return;
  // Heading: the vehicle's nose, or its direction of travel when it clearly moves backwards the
  // camera still stays behind the nose (a reversing bus is seen from behind).
  float target = yawOf(playerCar->forward());
  if (RigidBody* rb = body()) {
    const Vec3 v = rb->velocity();
    const Vec3 flat{v.x, 0, v.z};
    if (flat.length() > 2 && flat.dot(playerCar->forward()) > 0) target = yawOf(flat);
  }
  m_heading += wrap180(target - m_heading) * (1 - std::exp(-rotationDamping * dt));
  // Follow the vehicle where it is drawn (between its last two physics steps), not where its last
  // step left it: steps and frames come at different rates, and a camera on the step pose judders.
  Vec3 car = playerCar->position();
  Quat carRotation = playerCar->rotation();
  PhysicsWorld* world = physics();
  if (world) world->drawnPoseOf(*playerCar, static_cast<float>(engine().time().interpolation()), car, carRotation);
  const Vec3 back = Quat::angleAxis(m_heading, Vec3::up()) * Vec3::forward();
  const Vec3 desired = car - back * distance + Vec3::up() * height;
  const Vec3 focus = car + Vec3::up() * lookHeight;
  // Smoothed towards its resting place, but never behind a wall: the pull-in is not smoothed.
  m_free = lerp(m_free, desired, 1 - std::exp(-positionDamping * dt));
  const Vec3 pos = keepOutOfObstacles(world, focus, m_free, obstacleMask);
  transform().setPose(pos, lookRotation(focus - pos));
}

ENGINE_NAMES(ChaseCamera) {
  ENGINE_FIELD(playerCar);
  ENGINE_FIELD(distance);
  ENGINE_FIELD(height);
}

}  // namespace engine
