// The cabin's second source: the reversing beep on the reverse pedal, the door sound after it
// and the announcements, all sharing one source (and its loop setting).
#include "engine/assets/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "tests/mission/mission_fixture.hpp"
#include "vehicle/onclick_gas.hpp"

namespace test {
namespace {

class CabinSoundTest : public MissionTest {
 protected:
  void SetUp() override {
    MissionTest::SetUp();
    load(0);
  }
  OnclickGas& reversePedal() { return *scene->find("BrakeButton")->getComponent<OnclickGas>(); }
  engine::AudioSource& source() { return *mm->anouncementSource; }
  std::string onAir() { return source().isPlaying() && source().clip ? source().clip->name : ""; }
};

TEST_F(CabinSoundTest, TheBeepLoopsWhileTheReversePedalIsHeldAndTheDoorSoundLoopsAfterIt) {
  if (!mm->engineOn()) mm->EngineActive();
  seconds(1.5);  // the engine takes a second to start
  ASSERT_TRUE(mm->engineOn());
  ASSERT_TRUE(reversePedal().ForReverce);
  EXPECT_FALSE(source().loop) << "the source starts playing clips once";
  reversePedal().OnPointerDown();
  EXPECT_EQ(onAir(), mm->ReversingClip->name);
  seconds(3.5);  // several beeps
  EXPECT_EQ(onAir(), mm->ReversingClip->name);
  reversePedal().OnPointerUp();
  EXPECT_EQ(onAir(), "");
  // The loop setting stays on the shared source: the door sound now repeats too.
  mm->DoorPlayClip(true);
  seconds(mm->DoorOpneClip->length() * 2 + 0.5);
  EXPECT_EQ(onAir(), mm->DoorOpneClip->name);
  EXPECT_TRUE(source().loop);
  mm->DoorPlayClip(false);
  EXPECT_EQ(onAir(), "");
}

TEST_F(CabinSoundTest, WithTheEngineOffTheReversePedalStaysSilent) {
  if (mm->engineOn()) mm->EngineActive();
  ASSERT_FALSE(mm->engineOn());
  reversePedal().OnPointerDown();
  EXPECT_EQ(onAir(), "");
  reversePedal().OnPointerUp();
  EXPECT_EQ(onAir(), "");
}

TEST_F(CabinSoundTest, ASoundStartedReplacesTheOnePlaying) {
  struct Step {
    const char* what;
    std::function<void()> start;
    std::function<std::string()> expected;
  };
  const Step steps[] = {
      {"announcement 0", [&] { mm->AnouncePlayClip(0); }, [&] { return mm->anouncementList[0]->name; }},
      {"door", [&] { mm->DoorPlayClip(true); }, [&] { return mm->DoorOpneClip->name; }},
      {"announcement 1", [&] { mm->AnouncePlayClip(1); }, [&] { return mm->anouncementList[1]->name; }},
      {"beep", [&] { mm->RevercePlayClip(true); }, [&] { return mm->ReversingClip->name; }},
  };
  for (const Step& s : steps) {
    s.start();
    ticks(1);
    EXPECT_EQ(onAir(), s.expected()) << s.what;
    EXPECT_LT(source().time(), 0.1) << s.what << " starts from its beginning";
  }
  // Once played, an announcement that does not loop is over after its length.
  mm->RevercePlayClip(false);
  source().loop = false;
  mm->AnouncePlayClip(2);
  seconds(mm->anouncementList[2]->length() + 0.2);
  EXPECT_EQ(onAir(), "");
}

}  // namespace
}  // namespace test

namespace test {
namespace {

// The moments of a drive that play the cabin's sounds: the welcome, the door at boarding, the
// doors closing and the call for the next stop once the bus drives off.
TEST_F(CabinSoundTest, ADriveWelcomesBoardsAndCallsTheNextStop) {
  auto clipOf = [&](int n) { return mm->anouncementList[static_cast<std::size_t>(n)]->name; };
  if (mm->engineOn()) mm->EngineActive();
  ticks(2);
  EXPECT_EQ(onAir(), "") << "nothing before the engine runs";
  mm->EngineActive();
  seconds(1.5);
  EXPECT_EQ(onAir(), clipOf(0));
  mm->DelieverPanel->setActive(true);  // the bus stands at a stop and passengers board
  ticks(2);
  EXPECT_EQ(onAir(), mm->DoorOpneClip->name);
  mm->DelieverPanel->setActive(false);
  ticks(2);
  EXPECT_EQ(onAir(), clipOf(2));
  EXPECT_EQ(onAir(), clipOf(2)) << "still standing: no call yet";
  if (mm->handBrakeOn()) mm->VehicleActive();
  for (int i = 0; i < 3; ++i) {  // the bus drives off at 4 m/s; its speed reads what a step moved
    mm->PlayerRB->setVelocity(bus().forward() * 4);
    ticks(1);
  }
  EXPECT_EQ(onAir(), clipOf(1));
}

}  // namespace
}  // namespace test
