// The camera views and their cycling.
#include <gtest/gtest.h>

#include "engine/render/camera.hpp"
#include "engine/vehicles/camera_config.hpp"
#include "engine/vehicles/chase_camera.hpp"
#include "engine/vehicles/orbit_camera.hpp"
#include "tests/vehicle/play_scene_fixture.hpp"
#include "vehicle/car_cam_manager.hpp"
#include "vehicle/part_manager.hpp"

namespace {

class CarCamTest : public testing_play::PlaySceneTest {
 protected:
  void SetUp() override {
    PlaySceneTest::SetUp();
    load();
    cam = CarCamManager::instance;
    ASSERT_NE(cam, nullptr);
  }
  // The views the button shows in `presses` presses.
  std::vector<int> cycle(int presses) {
    std::vector<int> seen;
    for (int i = 0; i < presses; ++i) {
      cam->ChangeCamera();
      seen.push_back(cam->cameraChangeCount);
    }
    return seen;
  }
  CarCamManager* cam = nullptr;
};

TEST_F(CarCamTest, FirstFrameFindsTheRigAndTheTarget) {
  EXPECT_EQ(cam->carCamera, cam->gameObject().getComponent<engine::ChaseCamera>());
  EXPECT_NE(cam->orbitScript, nullptr);
  EXPECT_EQ(cam->target, &vm->Vehicle()->transform());
  EXPECT_EQ(cam->CamConfig, vm->Vehicle()->getComponent<engine::CameraConfig>());
}

TEST_F(CarCamTest, WithTheOrbitCameraTheButtonCyclesSixViews) {
  EXPECT_EQ(cycle(7), (std::vector<int>{1, 2, 3, 4, 5, 0, 1}));
}

TEST_F(CarCamTest, WithoutTheOrbitCameraViewFiveGoesOnToZero) {
  cam->useOrbitCamera = false;
  EXPECT_EQ(cycle(5), (std::vector<int>{1, 2, 3, 4, 0}));
  EXPECT_TRUE(cam->carCamera->enabled());
  EXPECT_EQ(cycle(1), (std::vector<int>{1}));
}

TEST_F(CarCamTest, ViewsPlaceTheCameraAndShowOrHideTheDriver) {
  PartManager* parts = vm->VehiclePart[static_cast<std::size_t>(vm->vehicleNum)];
  engine::Transform& self = cam->transform();
  cam->ChangeCamera(1);
  EXPECT_EQ(self.parent(), cam->target);
  EXPECT_EQ(self.localPosition(), parts->CameraPos1->localPosition());
  EXPECT_FALSE(parts->DriverModel->activeSelf());
  EXPECT_FALSE(cam->carCamera->enabled());
  cam->ChangeCamera(3);
  EXPECT_LT(engine::distance(self.position(), parts->CameraPos3->position()), 1e-3f);
  EXPECT_TRUE(parts->DriverModel->activeSelf());
  cam->gameObject().getComponent<engine::Camera>()->fieldOfView = 40;
  cam->ChangeCamera(5);
  EXPECT_TRUE(cam->orbitScript->enabled());
  EXPECT_EQ(self.parent(), nullptr);
  EXPECT_EQ(cam->gameObject().getComponent<engine::Camera>()->fieldOfView, 40.0f);
  cam->ChangeCamera(0);
  EXPECT_TRUE(cam->carCamera->enabled());
  EXPECT_FALSE(cam->orbitScript->enabled());
  EXPECT_EQ(cam->gameObject().getComponent<engine::Camera>()->fieldOfView, 60.0f);
}

TEST_F(CarCamTest, ViewSixFreezesAndTheNextPressContinuesTheCycle) {
  const engine::Vec3 before = cam->transform().position();
  cam->ChangeCamera(6);
  EXPECT_FALSE(cam->carCamera->enabled());
  EXPECT_FALSE(cam->orbitScript->enabled());
  ticks(10);
  EXPECT_EQ(cam->transform().position(), before);
  EXPECT_EQ(cam->cameraChangeCount, 0);
  cam->ChangeCamera();
  EXPECT_EQ(cam->cameraChangeCount, 1);
}

TEST_F(CarCamTest, TrailerDistancesApplyWhileTrailerOn) {
  engine::CameraConfig* cfg = cam->CamConfig;
  vm->TrailerOn = true;
  cam->ChangeCamera(2);
  EXPECT_EQ(cam->carCamera->distance, cfg->distanceTrailer);
  EXPECT_EQ(cam->carCamera->height, cfg->heightTrailer);
  EXPECT_EQ(cam->orbitScript->distance, cfg->distanceTrailer);
  vm->TrailerOn = false;
  cam->ChangeCamera();
  EXPECT_EQ(cam->dist, cfg->distance);
  EXPECT_EQ(cam->carCamera->height, cfg->height);
}

TEST_F(CarCamTest, AVehicleWithoutConfigurationKeepsTheLastDistance) {
  cam->ChangeCamera(0);
  const float d = cam->carCamera->distance, h = cam->carCamera->height;
  vm->Vehicle()->getComponent<engine::CameraConfig>()->setEnabled(false);
  cam->CamConfig = nullptr;
  // A target without a configuration component.
  engine::GameObject& other = engine.activeScene()->createObject("Bare");
  cam->target = &other.transform();
  cam->carCamera->distance = d + 3;
  cam->ChangeCamera(0);
  EXPECT_EQ(cam->carCamera->distance, d + 3);
  EXPECT_EQ(cam->carCamera->height, h);
}

TEST_F(CarCamTest, WithoutATargetNothingHappens) {
  cam->target = nullptr;
  cam->ChangeCamera();
  EXPECT_EQ(cam->cameraChangeCount, 0);
  cam->ChangeCamera(3);
  EXPECT_TRUE(cam->carCamera->enabled());
}

TEST_F(CarCamTest, TheChaseCameraFollowsTheBusFromBehind) {
  engine::VehicleController* c = controller();
  c->AIController = true;
  for (int i = 0; i < 200; ++i) {
    c->gasInput = 1;
    ticks(1);
  }
  const engine::Transform& bus = vm->Vehicle()->transform();
  const engine::Vec3 rel = bus.inverseTransformPoint(cam->transform().position());
  EXPECT_LT(rel.z, -cam->carCamera->distance * 0.6f);
  EXPECT_GT(rel.y, 1.0f);
}

}  // namespace
