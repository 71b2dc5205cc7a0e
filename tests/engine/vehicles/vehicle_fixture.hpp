#pragma once
// A flat (or sloped) floor and one bus rig on it, stepped tick by tick.

#include <cmath>

#include "engine/core/math_util.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/vehicles/vehicle_rig.hpp"
#include "tests/engine/scene/test_scene.hpp"

namespace engine::test {

class VehicleTest : public SceneTest {
 protected:
  // Builds a 2 km floor tilted by `grade` (rise per run, e.g. 0.06) about X (uphill towards +Z),
  // and a bus standing on it at the origin, facing +Z.
  void buildBus(float grade = 0, VehicleHandling handling = {}) {
    build = [this, grade, handling](Scene& s) {
      const float angle = std::atan(grade) * kRadToDeg;
      GameObject& g = s.createObject("Ground");
      g.setTag("Finish");
      g.transform().setRotation(Quat::angleAxis(-angle, Vec3::right()));
      g.transform().setPosition(g.transform().rotation() * Vec3{0, -0.5f, 0});
      g.addComponent<BoxCollider>().size = {200, 1, 2000};
      GameObject& bus = s.createObject("Bus");
      bus.transform().setRotation(Quat::angleAxis(-angle, Vec3::right()));
      VehicleController& c = buildVehicleRig(s, bus, handling, VehicleRigLayout{});
      c.runEngineAtAwake = true;
      c.AIController = true;  // the test drives it
    };
    const bool replacing = engine.activeScene() != nullptr;
    load();
    if (replacing) engine.frame(0);  // a second scene replaces the first at the end of a frame
    bus = scene().find("Bus");
    controller = bus->getComponent<VehicleController>();
    body = bus->getComponent<RigidBody>();
    controller->ControllerStart();
  }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) engine.frame(0.02);
  }
  // Ticks with fixed inputs.
  void drive(int n, float gas, float brake, float steer = 0) {
    for (int i = 0; i < n; ++i) {
      controller->gasInput = gas;
      controller->brakeInput = brake;
      controller->steerInput = steer;
      engine.frame(0.02);
    }
  }
  // Lets the suspension settle.
  void settle() { drive(100, 0, 0); }

  GameObject* bus = nullptr;
  VehicleController* controller = nullptr;
  RigidBody* body = nullptr;
};

}  // namespace engine::test
