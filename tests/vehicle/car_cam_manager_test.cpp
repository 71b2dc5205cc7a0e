// The camera views and their cycling.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/camera.hpp"
#include "engine/vehicles/camera_config.hpp"
#include "engine/vehicles/chase_camera.hpp"
#include "engine/vehicles/orbit_camera.hpp"
#include "tests/vehicle/play_scene_fixture.hpp"
#include "vehicle/car_cam_manager.hpp"
#include "vehicle/part_manager.hpp"

namespace test {
namespace {

// Checks which view the game camera shows, where it is placed and which settings each view
// applies, in a loaded play scene. The manager has two ways in: ChangeCamera() is the button,
// which advances the view count and shows the result, while ChangeCamera(view) shows a view
// without touching the count. Tests use the second to reach a view directly and the first to check
// the cycle. The vehicle manager supplies the current vehicle, its camera mounts and the trailer
// state that the views depend on.
class CarCamTest : public test::PlaySceneTest {
 protected:
  void SetUp() override {
    PlaySceneTest::SetUp();
    load();
    ticks(2);  // the start-up shows view 0 a frame after the set-up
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
  // Views 0 to 5 make up the cycle, so the sixth press returns to 0 and the seventh shows 1 again.
  EXPECT_EQ(cycle(7), (std::vector<int>{1, 2, 3, 4, 5, 0, 1}));
}

TEST_F(CarCamTest, WithoutTheOrbitCameraViewFiveGoesOnToZero) {
  cam->useOrbitCamera = false;
  EXPECT_EQ(cycle(5), (std::vector<int>{1, 2, 3, 4, 0}));
  // The count alone could read 0 while view 5 was shown; the enabled chase camera confirms that
  // view 0 really took over.
  EXPECT_TRUE(cam->carCamera->enabled());
  EXPECT_EQ(cycle(1), (std::vector<int>{1}));
}

TEST_F(CarCamTest, ViewsPlaceTheCameraAndShowOrHideTheDriver) {
  PartManager* parts = vm->VehiclePart[static_cast<std::size_t>(vm->vehicleNum)];
  engine::Transform& self = cam->transform();
  cam->ChangeCamera(1);
  EXPECT_EQ(self.parent(), cam->target);
  // The camera hangs on the vehicle itself, not on the mount, yet takes over the mount's local
  // position unchanged.
  EXPECT_EQ(self.localPosition(), parts->CameraPos1->localPosition());
  EXPECT_FALSE(parts->DriverModel->activeSelf());
  EXPECT_FALSE(cam->carCamera->enabled());
  cam->ChangeCamera(3);
  // Views 3 and 4 match the mount's world position instead. The result passes through the parent's
  // transform, hence a tolerance and not an exact comparison.
  EXPECT_LT(engine::distance(self.position(), parts->CameraPos3->position()), 1e-3f);
  EXPECT_TRUE(parts->DriverModel->activeSelf());
  // An unusual field of view shows which view resets it: the orbit view leaves 40 alone, the chase
  // view puts 60 back.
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

TEST_F(CarCamTest, EveryViewFollowsItsRowOfTheTable) {
  enum class Driver { kShown, kHidden, kUnchanged };
  enum class Place { kNoParent, kMountLocal, kMountWorld, kWhereItWas };
  struct Case {
    int view;
    bool chase, orbit;  // followers switched on afterwards
    Place place;
    int mount;          // CameraPos1..4 for the mount rows
    Driver driver;
  };
  // Views 6 and -2 stand for numbers outside the cycle: both followers go off, and the camera
  // keeps its parent and place.
  const Case cases[] = {
      {0, true, false, Place::kNoParent, 0, Driver::kShown},
      {1, false, false, Place::kMountLocal, 1, Driver::kHidden},
      {2, false, false, Place::kMountLocal, 2, Driver::kShown},
      {3, false, false, Place::kMountWorld, 3, Driver::kShown},
      {4, false, false, Place::kMountWorld, 4, Driver::kShown},
      {5, false, true, Place::kNoParent, 0, Driver::kUnchanged},
      {6, false, false, Place::kWhereItWas, 0, Driver::kUnchanged},
      {-2, false, false, Place::kWhereItWas, 0, Driver::kUnchanged},
  };
  PartManager* parts = vm->VehiclePart[static_cast<std::size_t>(vm->vehicleNum)];
  // The empty first entry lets a row's mount number serve directly as the index. Rows with mount 0
  // are placed without a mount and do not read it.
  engine::Transform* mounts[] = {nullptr, parts->CameraPos1, parts->CameraPos2, parts->CameraPos3, parts->CameraPos4};
  engine::Transform& self = cam->transform();
  // Lift the mounts' holder off the vehicle's origin, so that "relative to the mount's parent" and
  // "at the mount's world pose" are different places.
  ASSERT_NE(parts->CameraPos1->parent(), cam->target);
  parts->CameraPos1->parent()->setLocalPosition({0, 1, 0.5f});
  for (const Case& k : cases) {
    // Both starting states are needed to tell "unchanged" from "shown" or "hidden": with one state
    // alone, a view that leaves the driver as it was could pass for one that sets it.
    for (bool driverBefore : {true, false}) {
      SCOPED_TRACE("view " + std::to_string(k.view) + (driverBefore ? ", driver shown before" : ", driver hidden before"));
      cam->ChangeCamera(4);  // start from a mount view: parented, away from the chase position
      // This has to follow the switch to view 4, which shows the driver and would undo a hidden
      // start.
      parts->DriverModel->setActive(driverBefore);
      const engine::Vec3 before = self.position();
      engine::Transform* parentBefore = self.parent();
      const int count = cam->cameraChangeCount;
      cam->ChangeCamera(k.view);
      EXPECT_EQ(cam->cameraChangeCount, count);  // only the button changes the count
      EXPECT_EQ(cam->carCamera->enabled(), k.chase);
      EXPECT_EQ(cam->orbitScript->enabled(), k.orbit);
      switch (k.place) {
        case Place::kNoParent:
          EXPECT_EQ(self.parent(), nullptr);
          break;
        case Place::kMountLocal:
          EXPECT_EQ(self.parent(), cam->target);
          EXPECT_LT(engine::distance(self.localPosition(), mounts[k.mount]->localPosition()), 1e-4f);
          // Rotations are compared by the direction they turn forward into, since a quaternion and
          // its negative describe the same turn.
          EXPECT_LT(engine::angleBetween(self.localRotation() * engine::Vec3::forward(),
                                         mounts[k.mount]->localRotation() * engine::Vec3::forward()), 0.01f);
          break;
        case Place::kMountWorld:
          EXPECT_EQ(self.parent(), cam->target);
          EXPECT_LT(engine::distance(self.position(), mounts[k.mount]->position()), 1e-3f);
          EXPECT_LT(engine::angleBetween(self.forward(), mounts[k.mount]->forward()), 0.01f);
          break;
        case Place::kWhereItWas:
          EXPECT_EQ(self.parent(), parentBefore);
          EXPECT_LT(engine::distance(self.position(), before), 1e-4f);
          break;
      }
      // For an unchanged row the expectation is simply the state set before the switch, so view 5
      // with a hidden driver must leave it hidden.
      const bool shown = k.driver == Driver::kShown || (k.driver == Driver::kUnchanged && driverBefore);
      EXPECT_EQ(parts->DriverModel->activeSelf(), shown);
    }
  }
}

TEST_F(CarCamTest, ViewSixFreezesAndTheNextPressContinuesTheCycle) {
  const engine::Vec3 before = cam->transform().position();
  cam->ChangeCamera(6);
  EXPECT_FALSE(cam->carCamera->enabled());
  EXPECT_FALSE(cam->orbitScript->enabled());
  ticks(10);
  // The camera came from view 0 and has no parent, and both followers are off, so nothing carries
  // it along and the position can be compared exactly.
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
  // Every view applies them, the frozen view 6 and unknown numbers included.
  for (int view : {0, 1, 3, 4, 5, 6, 9}) {
    // Zeroing both values first proves that this view writes them itself and does not just inherit
    // them from the view before.
    cam->carCamera->distance = cam->carCamera->height = 0;
    cam->ChangeCamera(view);
    EXPECT_EQ(cam->carCamera->distance, cfg->distanceTrailer) << "view " << view;
    EXPECT_EQ(cam->carCamera->height, cfg->heightTrailer) << "view " << view;
  }
  vm->TrailerOn = false;
  // The direct calls above left the count at 0, so this press shows view 1. The plain distances
  // are back at once, as the trailer state is read on each change.
  cam->ChangeCamera();
  EXPECT_EQ(cam->dist, cfg->distance);
  EXPECT_EQ(cam->carCamera->height, cfg->height);
}

TEST_F(CarCamTest, AVehicleWithoutConfigurationKeepsTheLastDistance) {
  cam->ChangeCamera(0);
  const float d = cam->carCamera->distance, h = cam->carCamera->height;
  vm->Vehicle()->getComponent<engine::CameraConfig>()->setEnabled(false);
  // The stored configuration is cleared and the target is swapped for a bare object, so neither
  // offers a distance to apply.
  cam->CamConfig = nullptr;
  // A target without a configuration component.
  engine::GameObject& other = engine.activeScene()->createObject("Bare");
  cam->target = &other.transform();
  // The offset of 3 makes the value differ from the configured one, so a write from the old
  // configuration would be noticed.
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
  // View 3 would switch the chase camera off, so finding it still on shows that the call ended
  // before changing anything.
  EXPECT_TRUE(cam->carCamera->enabled());
}

// The coach pulls its trailer from the start: the chase camera sits at the trailer distance.
TEST_F(CarCamTest, EachVehicleIsFilmedFromItsOwnDistanceFromTheStart) {
  for (int index : {0, 2}) {
    // The choice of vehicle has to be stored before the scene is loaded, because the set-up reads
    // it then.
    engine.prefs().setInt("vehiclenumber", index);
    load();
    ticks(2);
    // Loading builds a new scene with a new camera manager, so the pointer from SetUp must be
    // fetched again.
    cam = CarCamManager::instance;
    const engine::CameraConfig* cfg = vm->Vehicle()->getComponent<engine::CameraConfig>();
    ASSERT_NE(cfg, nullptr);
    EXPECT_EQ(vm->TrailerOn, index == 2);
    EXPECT_EQ(cam->cameraChangeCount, 0);
    EXPECT_TRUE(cam->carCamera->enabled());
    EXPECT_EQ(cam->carCamera->distance, index == 2 ? cfg->distanceTrailer : cfg->distance) << index;
    EXPECT_EQ(cam->carCamera->height, index == 2 ? cfg->heightTrailer : cfg->height) << index;
  }
}

TEST_F(CarCamTest, TheChaseCameraFollowsTheBusFromBehind) {
  engine::VehicleController* c = controller();
  c->AIController = true;
  for (int i = 0; i < 200; ++i) {
    c->gasInput = 1;
    ticks(1);
  }
  const engine::Transform& bus = vm->Vehicle()->transform();
  // In the bus's own space +Z is forward, so a camera behind it has a negative z whichever way the
  // bus has turned. The 0.6 leaves room for height and lag: at a distance of 10 the camera must be
  // more than 6 behind.
  const engine::Vec3 rel = bus.inverseTransformPoint(cam->transform().position());
  EXPECT_LT(rel.z, -cam->carCamera->distance * 0.6f);
  EXPECT_GT(rel.y, 1.0f);
}

}  // namespace
}  // namespace test
