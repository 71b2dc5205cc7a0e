// What the camera views show: the driver's view from inside the cabin through the windscreen,
// the other views from outside the bus, and the following cameras pulled in front of walls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/mesh.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/vehicles/chase_camera.hpp"
#include "engine/vehicles/orbit_camera.hpp"
#include "tests/vehicle/play_scene_fixture.hpp"
#include "vehicle/car_cam_manager.hpp"

namespace test {
namespace {

class CarCamViewsTest : public test::PlaySceneTest {
 protected:
  void SetUp() override {
    PlaySceneTest::SetUp();
    load();
    ticks(2);
    cam = CarCamManager::instance;
    ASSERT_NE(cam, nullptr);
    bus = &vm->Vehicle()->transform();
    // The painted shell's extent in the bus's own frame.
    engine::Transform* body = bus->find("BusModel")->find("Body");
    ASSERT_NE(body, nullptr);
    const auto& mesh = *body->gameObject().getComponent<engine::MeshRenderer>()->mesh;
    lo = hi = mesh.positions.front();
    for (const engine::Vec3& p : mesh.positions) {
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
  }
  // The camera's place in the bus's frame.
  engine::Vec3 local() const { return bus->inverseTransformPoint(cam->transform().position()); }
  bool inside(engine::Vec3 p) const {
    return p.x > lo.x && p.x < hi.x && p.y > lo.y && p.y < hi.y && p.z > lo.z && p.z < hi.z;
  }
  // A static wall across the road `behind` metres behind the bus.
  void wallBehind(float behind) {
    engine::GameObject& wall = engine.activeScene()->createObject("TestWall");
    wall.transform().setPose(bus->position() - bus->forward() * behind + engine::Vec3{0, 4, 0}, bus->rotation());
    wall.addComponent<engine::BoxCollider>().size = {40, 8, 0.5f};
    ticks(1);
  }
  CarCamManager* cam = nullptr;
  engine::Transform* bus = nullptr;
  engine::Vec3 lo, hi;
};

TEST_F(CarCamViewsTest, OnlyTheDriversViewIsInsideTheBusAndItLooksOutThroughTheWindscreen) {
  struct Case {
    int view;
    bool inside;
  };
  for (const Case& k : {Case{0, false}, Case{1, true}, Case{2, false}, Case{3, false}, Case{4, false}}) {
    SCOPED_TRACE(k.view);
    cam->ChangeCamera(k.view);
    ticks(30);
    EXPECT_EQ(inside(local()), k.inside) << local().x << " " << local().y << " " << local().z;
    // Every view looks the way the bus drives or at the bus, so the road is in the picture.
    EXPECT_LT(cam->transform().forward().y, 0.05f);
  }
  // The driver sits behind the dashboard and the steering wheel.
  cam->ChangeCamera(1);
  const engine::Vec3 eye = local();
  engine::Transform* dash = bus->find("BusModel")->find("Dashboard");
  engine::Transform* wheel = bus->find("BusModel")->find("CabinWheel");
  ASSERT_NE(dash, nullptr);
  ASSERT_NE(wheel, nullptr);
  EXPECT_GT(bus->inverseTransformPoint(wheel->position()).z, eye.z);  // the wheel is in front of the driver
  EXPECT_LT(bus->inverseTransformPoint(wheel->position()).y, eye.y);
}

TEST_F(CarCamViewsTest, AWallBehindTheBusPullsTheChaseCameraInFrontOfIt) {
  cam->ChangeCamera(0);
  ticks(60);
  const float open = -local().z;
  ASSERT_GT(open, 6.0f);  // the chase camera rests well behind the bus
  wallBehind(open / 2);
  ticks(5);
  EXPECT_LT(-local().z, open / 2);  // in front of the wall, never behind it
  EXPECT_GT(-local().z, 0.0f);
}

TEST_F(CarCamViewsTest, AWallPullsTheOrbitCameraInToo) {
  cam->ChangeCamera(5);
  ASSERT_TRUE(cam->orbitScript->enabled());
  cam->orbitScript->drift = 0;
  const engine::Vec3 f = bus->forward();
  cam->orbitScript->yaw = std::atan2(f.x, f.z) * engine::kRadToDeg;  // looking the way the bus faces: behind it
  ticks(2);
  const float open = engine::distance(cam->transform().position(), bus->position());
  wallBehind(open / 2);
  ticks(2);
  EXPECT_LT(engine::distance(cam->transform().position(), bus->position()), open / 2 + 1.5f);
}

}  // namespace
}  // namespace test
