// The world's raycast vehicle makes of its wheels' world transforms only what its own update reads
// (the grounded wheels' axles), but otherwise is Bullet's vehicle: its update must leave the
// chassis and every wheel exactly as Bullet's own btRaycastVehicle::updateVehicle() leaves them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "engine/engine.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/detail/physics_impl.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/wheel_vehicle.hpp"
#include "engine/scene/scene.hpp"

namespace engine::test {
namespace {

bool sameBits(const btVector3& a, const btVector3& b) { return std::memcmp(a.m_floats, b.m_floats, 3 * sizeof(btScalar)) == 0; }
bool sameBits(btScalar a, btScalar b) { return std::memcmp(&a, &b, sizeof(btScalar)) == 0; }

// A car on a floor with a bump across its way, driven and steered by a fixed programme.
struct Drive {
  Drive() {
    engine.prefs().openInMemory();
    engine.scenes().registerScene(0, "Drive", [](Scene& s) {
      GameObject& g = s.createObject("Floor");
      g.transform().setPosition({0, -0.5f, 0});
      g.addComponent<BoxCollider>().size = {200, 1, 200};
      GameObject& bump = s.createObject("Bump");
      bump.transform().setPose({0, 0, 12}, Quat::euler(8, 0, 0));
      bump.addComponent<BoxCollider>().size = {10, 0.3f, 2};
      GameObject& car = s.createObject("Car");
      car.transform().setPosition({0, 1.2f, 0});
      car.addComponent<BoxCollider>().size = {1.8f, 0.8f, 4};
      car.addComponent<RigidBody>().mass = 1200;
    });
    engine.scenes().loadScene(0);
    RigidBody& rb = *engine.activeScene()->find("Car")->getComponent<RigidBody>();
    wheels = WheelVehicle(engine.activeScene()->extension<PhysicsWorld>(), rb);
    for (int i = 0; i < 4; ++i) {
      WheelSettings w;
      w.connection = {i % 2 ? 0.8f : -0.8f, -0.2f, i < 2 ? 1.4f : -1.4f};
      w.radius = 0.35f;
      w.front = i < 2;
      wheels.addWheel(w);
    }
  }
  // Step `i`'s inputs: rear drive, then a brake; straight, then steered both ways.
  void inputs(int i) {
    const float steer = i < 40 ? 0.0f : 0.35f * std::sin(static_cast<float>(i) * 0.05f);
    for (int w = 0; w < 4; ++w) {
      wheels.setDrive(w, w >= 2 && i < 150 ? 3000.0f : 0.0f, i >= 150 ? 4000.0f : 0.0f, w < 2 ? steer : 0.0f);
    }
  }
  btRaycastVehicle& vehicle() {
    for (detail::VehicleSlot& v : engine.activeScene()->extension<PhysicsWorld>().impl().vehicles)
      if (v.used && v.vehicle) return *v.vehicle;
    throw std::runtime_error("no vehicle");
  }
  Engine engine;
  WheelVehicle wheels;
};

TEST(WheelVehicleTest, TheVehicleUpdateLeavesWhatBulletsOwnUpdateLeaves) {
  Drive ours, bullets;
  int checked = 0;
  for (int i = 0; i < 200; ++i) {
    for (Drive* d : {&ours, &bullets}) {
      d->inputs(i);
      d->engine.frame(0.02);
    }
    if (i < 2 || i % 10 != 0) continue;
    // The same state in both: one takes the world's update, the other Bullet's own.
    btRaycastVehicle &a = ours.vehicle(), &b = bullets.vehicle();
    a.updateVehicle(0.02f);
    b.btRaycastVehicle::updateVehicle(0.02f);
    SCOPED_TRACE("step " + std::to_string(i));
    ASSERT_TRUE(sameBits(a.getRigidBody()->getLinearVelocity(), b.getRigidBody()->getLinearVelocity()));
    ASSERT_TRUE(sameBits(a.getRigidBody()->getAngularVelocity(), b.getRigidBody()->getAngularVelocity()));
    for (int w = 0; w < a.getNumWheels(); ++w) {
      const btWheelInfo &x = a.getWheelInfo(w), &y = b.getWheelInfo(w);
      SCOPED_TRACE("wheel " + std::to_string(w));
      ASSERT_EQ(x.m_raycastInfo.m_isInContact, y.m_raycastInfo.m_isInContact);
      ASSERT_TRUE(sameBits(x.m_raycastInfo.m_suspensionLength, y.m_raycastInfo.m_suspensionLength));
      ASSERT_TRUE(sameBits(x.m_raycastInfo.m_contactPointWS, y.m_raycastInfo.m_contactPointWS));
      ASSERT_TRUE(sameBits(x.m_rotation, y.m_rotation));
      ASSERT_TRUE(sameBits(x.m_deltaRotation, y.m_deltaRotation));
      ASSERT_TRUE(sameBits(x.m_skidInfo, y.m_skidInfo));
      if (!x.m_raycastInfo.m_isInContact) continue;
      // The axle, the one part of the wheel's world transform the update reads.
      for (int r = 0; r < 3; ++r) ASSERT_TRUE(sameBits(x.m_worldTransform.getBasis()[r][0], y.m_worldTransform.getBasis()[r][0]));
    }
    ++checked;
  }
  EXPECT_EQ(checked, 19);
  // It drove: over the bump, steered, and braked.
  EXPECT_GT(ours.engine.activeScene()->find("Car")->transform().position().length(), 10.0f);
}

}  // namespace
}  // namespace engine::test
