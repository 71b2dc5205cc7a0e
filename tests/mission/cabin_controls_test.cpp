// The cabin's headlight, mirror and horn buttons on the real driving screen, each toggle's icon
// state, and the keyboard reaching every cabin button.
#include "engine/audio/audio_source.hpp"
#include "engine/render/camera.hpp"
#include "tests/mission/mission_fixture.hpp"

namespace test {
namespace {

class CabinControlsTest : public MissionTest {
 protected:
  void key(const std::string& k) {
    engine.input().setKey(k, true);
    engine.frame(0.02);
    engine.input().setKey(k, false);
    engine.frame(0.02);
  }
};

TEST_F(CabinControlsTest, TheHeadlightButtonSwitchesTheLampsWithItsIcon) {
  load();
  ASSERT_NE(mm->PassImage, nullptr);
  ASSERT_NE(mm->HeadLight1, nullptr);
  ASSERT_NE(mm->HeadLight2, nullptr);
  // A new level starts with the headlights off, as the scene places them.
  EXPECT_FALSE(mm->PassImage->enabled());
  EXPECT_FALSE(mm->HeadLight1->activeSelf());
  for (bool on : {true, false, true}) {
    mm->PassActive();
    EXPECT_EQ(mm->PassImage->enabled(), on);
    EXPECT_EQ(mm->HeadLight1->activeSelf(), on);
    EXPECT_EQ(mm->HeadLight2->activeSelf(), on);
  }
  // The light falls on the road ahead of the bus.
  engine::Transform* pool = mm->HeadLight1->transform().find("HeadLightBeam");
  ASSERT_NE(pool, nullptr);
  const engine::Vec3 local = bus().inverseTransformPoint(pool->position());
  EXPECT_GT(local.z, bus().inverseTransformPoint(mm->HeadLight1->transform().position()).z);
}

TEST_F(CabinControlsTest, TheMirrorShowsAViewDrawnByItsOwnCameraFromTheBus) {
  load();
  ASSERT_NE(mm->MirrorOnImage, nullptr);
  ASSERT_NE(mm->MirrorOnObject, nullptr);
  ASSERT_NE(mm->MirrorCamera, nullptr);
  auto* cam = mm->MirrorCamera->getComponent<engine::Camera>();
  ASSERT_NE(cam, nullptr);
  // Attached to the mirror's mount, looking back, drawing into a picture and never on screen.
  EXPECT_TRUE(mm->MirrorCamera->transform().isChildOf(bus()));
  EXPECT_LT(mm->MirrorCamera->transform().forward().dot(bus().forward()), -0.9f);
  EXPECT_FALSE(cam->targetPicture.empty());
  for (bool on : {true, false}) {
    mm->MirrorActive();
    EXPECT_EQ(mm->MirrorOnImage->enabled(), on);
    EXPECT_EQ(mm->MirrorOnObject->activeSelf(), on);
    EXPECT_EQ(mm->MirrorCamera->activeSelf(), on);
    EXPECT_NE(engine::Camera::main(*scene), cam);
  }
}

TEST_F(CabinControlsTest, TheHornPlaysTheChosenClipFromItsStart) {
  load();
  ASSERT_NE(mm->HornSource, nullptr);
  ASSERT_GE(mm->HornClip.size(), 2u);
  for (int num : {0, 1, 0}) {
    mm->PlaySound(num);
    ASSERT_NE(mm->HornSource->clip, nullptr);
    EXPECT_EQ(mm->HornSource->clip, mm->HornClip[static_cast<std::size_t>(num)]);
    EXPECT_TRUE(mm->HornSource->isPlaying());
    EXPECT_LT(mm->HornSource->time(), 0.01);
  }
}

TEST_F(CabinControlsTest, EveryCabinButtonHasAKeyThatDoesWhatItsClickDoes) {
  struct Case {
    const char* key;
    std::function<bool(MissionManager&)> state;  // the state the key toggles
    double settle = 0;                           // seconds the change takes
  };
  const Case cases[] = {
      {"i", [](MissionManager& m) { return m.engineOn(); }, 1.5},  // the starter turns a moment
      {"p", [](MissionManager& m) { return m.handBrakeOn(); }},
      {"b", [](MissionManager& m) { return m.seatOn(); }},
      {"r", [](MissionManager& m) { return m.RaceButtonOn; }},
      {"z", [](MissionManager& m) { return m.IndecatorOn && m.IsTurnLeft && !m.IsTurnBoth; }},
      {"x", [](MissionManager& m) { return m.IndecatorOn && m.IsTurnBoth; }},
      {"v", [](MissionManager& m) { return m.IndecatorOn && !m.IsTurnLeft && !m.IsTurnBoth; }},
      {"l", [](MissionManager& m) { return m.PassImage->enabled(); }},
      {"m", [](MissionManager& m) { return m.MirrorOnImage->enabled(); }},
      {"h", [](MissionManager& m) { return m.HornSource->isPlaying(); }},
  };
  load();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.key);
    const bool before = k.state(*mm);
    key(k.key);
    seconds(k.settle);
    EXPECT_NE(k.state(*mm), before);
    if (std::string(k.key) == "h") continue;  // the horn sounds once; it is not a toggle
    key(k.key);
    seconds(k.settle);
    EXPECT_EQ(k.state(*mm), before);
  }
}

TEST_F(CabinControlsTest, TheDrivingKeysReachNoCabinButton) {
  load();
  const bool brake = mm->handBrakeOn(), belt = mm->seatOn(), gear = mm->RaceButtonOn;
  for (const char* k : {"w", "a", "s", "d", "up", "down", "left", "right", "space", "c", "q", "e"}) key(k);
  EXPECT_EQ(mm->handBrakeOn(), brake);
  EXPECT_EQ(mm->seatOn(), belt);
  EXPECT_EQ(mm->RaceButtonOn, gear);
  EXPECT_FALSE(mm->IndecatorOn);
  EXPECT_FALSE(mm->PassImage->enabled());
  EXPECT_FALSE(mm->MirrorOnImage->enabled());
}

TEST_F(CabinControlsTest, ReturnClosesTheEngineTutorialOnTheFirstPlay) {
  engine.prefs().deleteAll();  // a fresh save
  load();
  ASSERT_TRUE(mm->TutorialPrompt->activeSelf());
  EXPECT_EQ(engine.time().timeScale(), 0);
  key("return");
  EXPECT_FALSE(mm->TutorialPrompt->activeSelf());
  EXPECT_EQ(engine.time().timeScale(), 1);
  seconds(1.5);
  EXPECT_TRUE(mm->engineOn());
}

}  // namespace
}  // namespace test
