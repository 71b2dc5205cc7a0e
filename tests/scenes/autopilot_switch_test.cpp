// The run-wide autopilot switch and its console command.
#include <gtest/gtest.h>

#include "engine/console/console.hpp"
#include "engine/engine.hpp"
#include "mission/autopilot.hpp"
#include "scenes/autopilot_switch.hpp"

namespace test {
namespace {

// A level view with nothing to drive yet: the autopilot waits.
class IdleView : public AutopilotView {
 public:
  engine::VehicleController* bus() const override { return nullptr; }
  std::vector<engine::Vec3> route() const override { return {}; }
  AutopilotTarget nextTarget() const override { return {}; }
  bool engineRunning() const override { return false; }
  bool beltFastened() const override { return false; }
  bool handBrakeOn() const override { return true; }
  bool tutorialShowing() const override { return false; }
  bool deliveryRunning() const override { return false; }
  bool levelComplete() const override { return false; }
  bool levelFailed() const override { return false; }
  AutopilotButtons buttons() const override { return {}; }
};

class AutopilotSwitchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Keeps the test's preferences in memory, apart from any saved ones.
    engine.prefs().openInMemory();
    engine.scenes().registerScene(0, "Menu", [](engine::Scene&) {});
    engine.scenes().registerScene(1, "Level", [](engine::Scene& s) { s.createObject("Road"); });
    sw.addCommand(console);
  }
  // The frame comes before apply because apply works on the active scene, which has to be the
  // newly loaded one by then.
  void show(int index) {
    engine.scenes().loadScene(index);
    engine.frame(1.0 / 60);
    sw.apply();
  }
  // Null when the active scene has no autopilot, which the tests use to tell "none" from "present
  // but off".
  Autopilot* pilot() { return engine.activeScene()->findComponent<Autopilot>(true); }

  // Declared before the switch and the console, since both are built from it.
  engine::Engine engine;
  // Only the level scene (the one with a "Road") has something to drive.
  scenes::AutopilotSwitch sw{engine, [](engine::Scene& s) -> std::shared_ptr<AutopilotView> {
                               return s.find("Road") ? std::make_shared<IdleView>() : nullptr;
                             }};
  engine::Console console{engine, engine.scenes(), [this](long long n) { engine.runFrames(n); }};
};

TEST_F(AutopilotSwitchTest, FollowsTheSwitchAcrossScenes) {
  show(0);
  EXPECT_EQ(console.execute("autopilot"), "off");
  // Given in the menu, where there is nothing to drive: the switch remembers it, and the level
  // shown later gets its autopilot.
  EXPECT_EQ(console.execute("autopilot on"), "ok");
  EXPECT_EQ(console.execute("autopilot"), "on");
  EXPECT_EQ(pilot(), nullptr) << "a scene without a level gets no autopilot";

  show(1);
  ASSERT_NE(pilot(), nullptr);
  EXPECT_TRUE(pilot()->isOn());
  engine.frame(1.0 / 60);
  EXPECT_EQ(pilot()->phase(), "waiting");
  EXPECT_EQ(console.execute("field Autopilot.phase"), "waiting");

  EXPECT_EQ(console.execute("autopilot off"), "ok");
  // Switching off acts at once, with no frame or apply between. The autopilot stays in the scene
  // and reports "off".
  EXPECT_FALSE(pilot()->isOn());
  EXPECT_EQ(pilot()->phase(), "off");

  // A fresh level while off has none; switched on again it gets one, and only one.
  show(1);
  EXPECT_EQ(pilot(), nullptr);
  // The level is already loaded, so the command itself has to add the autopilot. The repeat checks
  // that a second one is not added beside it.
  console.execute("autopilot on");
  console.execute("autopilot on");
  EXPECT_EQ(engine.activeScene()->findComponents<Autopilot>(true).size(), 1u);
  // Also covers the two commands above whose replies were not compared.
  EXPECT_FALSE(console.anyFailed());
}

TEST_F(AutopilotSwitchTest, RejectsBadArguments) {
  show(1);
  // An unknown word, one argument too many, and the wrong case.
  for (const char* line : {"autopilot maybe", "autopilot on off", "autopilot ON"}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(console.execute(line), "error: usage: autopilot [on|off]");
  }
  // "autopilot on off" starts with a valid word, so this also shows that a refused line is not
  // carried out in part.
  EXPECT_FALSE(sw.on());
  EXPECT_EQ(pilot(), nullptr);
  EXPECT_EQ(console.execute("scene"), "Level") << "built-in commands keep their meaning";
}

}  // namespace
}  // namespace test
