// Restarting a level from the pause panel gives a running level, not a frozen one.
#include "engine/ui/button.hpp"
#include "vehicle/car_cam_manager.hpp"
#include "tests/vehicle/play_scene_fixture.hpp"

namespace test {
namespace {

TEST_F(PlaySceneTest, RestartFromThePausePanelRunsTheNewLevel) {
  load();
  engine::Button* pause = engine.activeScene()->find("PauseButton")->getComponent<engine::Button>();
  ASSERT_NE(pause, nullptr);
  pause->tap();
  ASSERT_FLOAT_EQ(engine.time().timeScale(), 0.0f);
  load();  // what the pause panel's restart does: the play scene again
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
  const auto stepsBefore = engine.time().stepCount();
  ticks(10);
  EXPECT_EQ(engine.time().stepCount() - stepsBefore, 10);
}

}  // namespace
}  // namespace test

namespace test {
namespace {

TEST_F(PlaySceneTest, TheCameraKeyCyclesTheViewsLikeTheCameraButton) {
  load();
  auto* views = engine.activeScene()->findComponent<CarCamManager>(true);
  ASSERT_NE(views, nullptr);
  const int before = views->cameraChangeCount;
  engine.input().setKey("c", true);
  ticks(1);
  engine.input().setKey("c", false);
  ticks(1);
  EXPECT_NE(views->cameraChangeCount, before);
}

}  // namespace
}  // namespace test
