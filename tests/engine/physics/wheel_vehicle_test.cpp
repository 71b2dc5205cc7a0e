// The world's raycast vehicle makes of its wheels' world transforms only what its own update reads
// (the grounded wheels' axles), and casts the wheel rays and works out the tyre friction itself,
// but otherwise is Bullet's vehicle: its update must leave the chassis and every wheel exactly as
// Bullet's own btRaycastVehicle::updateVehicle() leaves them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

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
  // Step `i`'s inputs under `programme`.
  void inputs(int programme, int i) {
    for (int w = 0; w < 4; ++w) {
      const bool front = w < 2;
      float engineForce = 0, brake = 0, steer = 0;
      switch (programme) {
        case 0:  // rear drive, then a brake; straight, then steered both ways
          steer = i < 40 ? 0.0f : 0.35f * std::sin(static_cast<float>(i) * 0.05f);
          engineForce = !front && i < 150 ? 3000.0f : 0.0f;
          brake = i >= 150 ? 4000.0f : 0.0f;
          break;
        case 1:  // a push, then rolling on with neither drive nor brake
          engineForce = !front && i < 60 ? 4000.0f : 0.0f;
          break;
        default:  // full drive on all wheels, then full lock: the tyres slide
          engineForce = 9000.0f;
          steer = i < 60 ? 0.0f : 0.6f;
          break;
      }
      wheels.setDrive(w, engineForce, brake, front ? steer : 0.0f);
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

// Two wheels' states agree to the bit in everything the update writes and the next step reads.
void expectSameWheel(const btWheelInfo& x, const btWheelInfo& y) {
  const btWheelInfo::RaycastInfo &a = x.m_raycastInfo, &b = y.m_raycastInfo;
  ASSERT_EQ(a.m_isInContact, b.m_isInContact);
  ASSERT_EQ(a.m_groundObject, b.m_groundObject);
  ASSERT_TRUE(sameBits(a.m_hardPointWS, b.m_hardPointWS));
  ASSERT_TRUE(sameBits(a.m_wheelDirectionWS, b.m_wheelDirectionWS));
  ASSERT_TRUE(sameBits(a.m_wheelAxleWS, b.m_wheelAxleWS));
  ASSERT_TRUE(sameBits(a.m_contactNormalWS, b.m_contactNormalWS));
  ASSERT_TRUE(sameBits(a.m_suspensionLength, b.m_suspensionLength));
  ASSERT_TRUE(sameBits(a.m_contactPointWS, b.m_contactPointWS));
  ASSERT_TRUE(sameBits(x.m_suspensionRelativeVelocity, y.m_suspensionRelativeVelocity));
  ASSERT_TRUE(sameBits(x.m_clippedInvContactDotSuspension, y.m_clippedInvContactDotSuspension));
  ASSERT_TRUE(sameBits(x.m_wheelsSuspensionForce, y.m_wheelsSuspensionForce));
  ASSERT_TRUE(sameBits(x.m_rotation, y.m_rotation));
  ASSERT_TRUE(sameBits(x.m_deltaRotation, y.m_deltaRotation));
  ASSERT_TRUE(sameBits(x.m_skidInfo, y.m_skidInfo));
  if (!a.m_isInContact) return;
  // The axle, the one part of the wheel's world transform the update reads.
  for (int r = 0; r < 3; ++r) ASSERT_TRUE(sameBits(x.m_worldTransform.getBasis()[r][0], y.m_worldTransform.getBasis()[r][0]));
}

// The world's update works out the ray casts and the friction itself (the ground's terms, zeros,
// left out); each programme leads it through another part of Bullet's: driving, braking and
// steering over a bump; rolling with no brake; and sliding tyres.
TEST(WheelVehicleTest, TheVehicleUpdateLeavesWhatBulletsOwnUpdateLeaves) {
  for (int programme = 0; programme < 3; ++programme) {
    SCOPED_TRACE("programme " + std::to_string(programme));
    Drive ours, bullets;
    int checked = 0;
    bool slid = false;
    for (int i = 0; i < 200; ++i) {
      for (Drive* d : {&ours, &bullets}) {
        d->inputs(programme, i);
        d->engine.frame(0.02);
      }
      if (i < 2 || i % 5 != 0) continue;
      // The same state in both: one takes the world's update (its rays gathered and kept as in a
      // step), the other Bullet's own (its rays cast one by one through the world).
      btRaycastVehicle &a = ours.vehicle(), &b = bullets.vehicle();
      a.updateAction(&ours.engine.activeScene()->extension<PhysicsWorld>().impl().world, 0.02f);
      b.btRaycastVehicle::updateVehicle(0.02f);
      SCOPED_TRACE("step " + std::to_string(i));
      ASSERT_TRUE(sameBits(a.getRigidBody()->getLinearVelocity(), b.getRigidBody()->getLinearVelocity()));
      ASSERT_TRUE(sameBits(a.getRigidBody()->getAngularVelocity(), b.getRigidBody()->getAngularVelocity()));
      for (int w = 0; w < a.getNumWheels(); ++w) {
        SCOPED_TRACE("wheel " + std::to_string(w));
        expectSameWheel(a.getWheelInfo(w), b.getWheelInfo(w));
        if (HasFatalFailure()) return;
        slid = slid || a.getWheelInfo(w).m_skidInfo < 1;
      }
      ++checked;
    }
    EXPECT_EQ(checked, 39);
    // It drove off, and the last programme's tyres lost their grip.
    EXPECT_GT(ours.engine.activeScene()->find("Car")->transform().position().length(), 10.0f);
    if (programme == 2) {
      EXPECT_TRUE(slid);
    }
  }
}

// A wheel's drawn rotation without its spin is its steering turned by the body's rotation. A wheel
// steered straight (either zero) takes the body's rotation as it is when no component of it is zero;
// with zeros among them (an unturned body) the turn is made: either way the bits of the whole product.
TEST(WheelVehicleTest, AStraightWheelsRotationIsTheBodysTurnedBySteering) {
  struct Case {
    const char* name;
    Quat start;
    float steering;
  };
  const Case cases[] = {
      {"unturned, +0", Quat::identity(), 0.0f},
      {"unturned, -0", Quat::identity(), -0.0f},
      {"turned every way, +0", Quat::euler(3, 40, 2), 0.0f},
      {"turned every way, -0", Quat::euler(3, 40, 2), -0.0f},
      {"turned every way, steered", Quat::euler(3, 40, 2), 0.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Drive d;
    d.engine.activeScene()->find("Car")->transform().setRotation(c.start);
    for (int i = 0; i < 3; ++i) {
      for (int w = 0; w < 4; ++w) d.wheels.setDrive(w, 0, 0, c.steering);
      d.engine.frame(0.02);
    }
    std::vector<WheelState> states;
    d.wheels.wheels(states);
    const btRaycastVehicle& v = d.vehicle();
    const btQuaternion body = v.getRigidBody()->getWorldTransform().getRotation();
    ASSERT_EQ(states.size(), 4u);
    for (int w = 0; w < 4; ++w) {
      const Quat expected = detail::fromBt(body * btQuaternion(btVector3(0, 1, 0), v.m_wheelInfo[w].m_steering));
      const Quat got = states[static_cast<std::size_t>(w)].steerRotation;
      EXPECT_EQ(std::memcmp(&got, &expected, sizeof(Quat)), 0) << "wheel " << w;
    }
  }
}

}  // namespace
}  // namespace engine::test
