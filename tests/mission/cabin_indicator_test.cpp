// Indicators and hazard lights: the blinking routine's timing in game time, the lamps on the bus
// and the dashboard arrows, switching off at the end of a blink, and a changing time scale.
#include "tests/mission/mission_fixture.hpp"

namespace test {
namespace {

class IndicatorTest : public MissionTest {
 protected:
  // Runs the clock on to `t` seconds after the press (in 20 ms frames of real time).
  void until(double t) {
    while (m_elapsed + 0.01 < t) {
      engine.frame(0.02);
      m_elapsed += 0.02 * engine.time().timeScale();
    }
  }
  // "L" / "R" / "LR" for the lit sides, "" when dark; the lamps and the arrows must agree.
  std::string lit() const {
    const bool left = mm->LeftLight->activeSelf(), right = mm->RightLight->activeSelf();
    EXPECT_EQ(left, mm->LeftLightUI->enabled());
    EXPECT_EQ(right, mm->RightLightUI->enabled());
    return std::string(left ? "L" : "") + (right ? "R" : "");
  }
  void press(int num) { mm->IndecatorTurn(num); }
  struct Sample {
    double t;         // seconds after the press
    std::string lit;  // the lit sides then
  };
  void expectBlinks(std::initializer_list<Sample> samples) {
    for (const Sample& s : samples) {
      until(s.t);
      EXPECT_EQ(lit(), s.lit) << "at " << s.t << " s";
    }
  }
  double m_elapsed = 0;
};

TEST_F(IndicatorTest, TheLampsAndArrowsBelongToTheBusAndTheDashboard) {
  load();
  ASSERT_NE(mm->LeftLight, nullptr);
  ASSERT_NE(mm->RightLight, nullptr);
  ASSERT_NE(mm->LeftLightUI, nullptr);
  ASSERT_NE(mm->RightLightUI, nullptr);
  // The lamps are the vehicle's own parts, riding with it.
  EXPECT_TRUE(mm->LeftLight->transform().isChildOf(bus()));
  EXPECT_TRUE(mm->RightLight->transform().isChildOf(bus()));
  EXPECT_EQ(lit(), "");
}

TEST_F(IndicatorTest, TheLeftIndicatorBlinksOnceASecondStartingDark) {
  load();
  press(1);
  EXPECT_TRUE(mm->IndecatorOn);
  EXPECT_TRUE(mm->IsTurnLeft);
  expectBlinks({{0.05, ""}, {0.15, ""}, {0.55, ""}, {0.65, "L"}, {1.05, "L"}, {1.15, ""}, {1.65, "L"}, {2.15, ""}});
}

TEST_F(IndicatorTest, SwitchingOffFinishesTheCurrentBlinkThenStaysDark) {
  load();
  press(1);
  until(1.3);  // in a dark phase
  press(2);    // any indicator button switches a running indicator off
  EXPECT_FALSE(mm->IndecatorOn);
  expectBlinks({{1.35, ""}, {1.65, "L"}, {2.05, "L"}, {2.15, ""}, {3.5, ""}});
}

TEST_F(IndicatorTest, TheHazardBlinksBothSidesTogetherAndTheRightIndicatorOnlyTheRight) {
  struct Case {
    int num;
    const char* lit;
  };
  for (const Case& k : {Case{3, "LR"}, Case{2, "R"}}) {
    SCOPED_TRACE(k.num);
    load();
    m_elapsed = 0;
    press(k.num);
    expectBlinks({{0.55, ""}, {0.65, k.lit}, {1.15, ""}, {1.65, k.lit}});
  }
}

TEST_F(IndicatorTest, ToChangeDirectionThePlayerPressesTwice) {
  load();
  press(1);
  until(0.65);
  press(2);  // off
  until(1.7);
  press(2);  // on, to the right
  EXPECT_TRUE(mm->IndecatorOn);
  EXPECT_FALSE(mm->IsTurnLeft);
  m_elapsed = 0;
  expectBlinks({{0.15, ""}, {0.65, "R"}, {1.15, ""}, {1.65, "R"}});
}

TEST_F(IndicatorTest, ButtonZeroWithTheIndicatorOffDarkensEveryLamp) {
  load();
  mm->LeftLight->setActive(true);
  mm->RightLightUI->setEnabled(true);
  press(0);
  EXPECT_FALSE(mm->IndecatorOn);
  engine.frame(0.06);
  EXPECT_TRUE(mm->LeftLight->activeSelf());  // not before 0.1 s
  engine.frame(0.06);
  EXPECT_FALSE(mm->LeftLight->activeSelf());
  EXPECT_FALSE(mm->RightLight->activeSelf());
  EXPECT_FALSE(mm->LeftLightUI->enabled());
  EXPECT_FALSE(mm->RightLightUI->enabled());
}

TEST_F(IndicatorTest, TheBlinkFollowsGameTimeThroughAChangingTimeScale) {
  load();
  press(1);
  // Half speed: the first lit phase comes at 0.6 s of game time, 1.2 s of real time.
  engine.time().setTimeScale(0.5f);
  for (int i = 0; i < 55; ++i) engine.frame(0.02);  // 1.1 s real, 0.55 s game
  EXPECT_EQ(lit(), "");
  for (int i = 0; i < 10; ++i) engine.frame(0.02);  // 0.65 s game
  EXPECT_EQ(lit(), "L");
  // Paused: the lamp holds its state however long the pause lasts.
  engine.time().setTimeScale(0);
  for (int i = 0; i < 200; ++i) engine.frame(0.02);
  EXPECT_EQ(lit(), "L");
  // Double speed: the dark phase at 1.1 s game comes after 0.25 s more real time.
  engine.time().setTimeScale(2);
  for (int i = 0; i < 10; ++i) engine.frame(0.02);  // 1.05 s game
  EXPECT_EQ(lit(), "L");
  for (int i = 0; i < 5; ++i) engine.frame(0.02);  // 1.25 s game
  EXPECT_EQ(lit(), "");
}

}  // namespace
}  // namespace test
