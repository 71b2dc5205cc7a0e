// The passenger counter: the on-screen count at a stop and the one camera change per burst.
#include "engine/vehicles/chase_camera.hpp"
#include "mission/passanger_manager.hpp"
#include "tests/mission/mission_fixture.hpp"
#include "vehicle/car_cam_manager.hpp"

namespace test {
namespace {

TEST_F(MissionTest, TwoPassengersHalfASecondApartGiveOneCameraChangeASecondAfterTheFirst) {
  load(1);
  PassangerManager* pm = PassangerManager::instance;
  ASSERT_NE(pm, nullptr);
  CarCamManager* cam = CarCamManager::instance;
  ticks(2);  // the first view (the chase camera) is set
  ASSERT_TRUE(cam->carCamera->enabled());
  pm->PickCountForUI();
  EXPECT_EQ(text(mm->PickText), "1");
  seconds(0.5);
  pm->PickCountForUI();
  EXPECT_EQ(text(mm->PickText), "2");
  seconds(0.48);
  EXPECT_TRUE(cam->carCamera->enabled());
  seconds(0.04);
  EXPECT_FALSE(cam->carCamera->enabled());  // the passengers' view
  EXPECT_FALSE(pm->isInvoking("InvokeCamera"));  // the second call's change was cancelled
}

TEST_F(MissionTest, ReachingAStopClearsThePassengerCounts) {
  load(1);
  PassangerManager* pm = PassangerManager::instance;
  pm->PickCount = pm->PickCountUI = pm->DropCount = 4;
  mm->ActivityObject(stop(1));
  EXPECT_EQ(pm->PickCount, 0);
  EXPECT_EQ(pm->PickCountUI, 0);
  EXPECT_EQ(pm->DropCount, 0);
  mm->usedValues = {1, 2};
  mm->CurrentPassCount = 3;
  pm->AllPassangerDrop(false);
  EXPECT_TRUE(mm->usedValues.empty());
  EXPECT_EQ(mm->CurrentPassCount, 0);
  EXPECT_EQ(pm->sitPassCount, 0);
}

}  // namespace
}  // namespace test
