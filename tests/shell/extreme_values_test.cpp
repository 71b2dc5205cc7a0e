// Saved and console-given integers at the ends of the int range: every comparison and every
// displayed number stays defined (the sanitizer build aborts on a signed overflow).
#include <gtest/gtest.h>

#include <climits>

#include "engine/engine.hpp"
#include "tests/shell/shell_fixture.hpp"

namespace test {
namespace {

constexpr int kMax = INT_MAX;
constexpr int kMin = INT_MIN;

TEST_F(ShellTest, ExtremeLockKeysCompareWithoutOverflow) {
  struct Case {
    const char* key;   // lock key stored before the scene starts
    int lock;          // its value
    int level;         // level picked
    bool timeList;     // picked from the time-level list
    bool offered;      // the coins-for-video prompt shows (the level is open)
  };
  const Case cases[] = {
      {"levellock", kMax, kMax, false, true},  // every level is open
      {"levellock", kMax, 3, false, true},
      {"levellock", kMin, 0, false, true},  // below the start value: counts as 0, levels 0 and 1 open
      {"levellock", kMin, 1, false, true},
      {"levellock", kMin, 2, false, false},
      {"levellock", 5, kMin, false, true},
      {"levellock", 5, kMax, false, false},
      {"leveltimelock", kMax, kMax, true, true},
      {"leveltimelock", kMin, 1, true, true},
      {"leveltimelock", kMin, kMax, true, false},
  };
  for (const Case& c : cases) {
    engine.prefs().deleteAll();
    engine.prefs().setInt(c.key, c.lock);
    startScene();
    run("LevelPanel");  // draws the list with the stored lock
    run(c.timeList ? "SetTimeLevel" : "SetLevel", {std::to_string(c.level)});
    EXPECT_EQ(gm->FreeCointPrompt->activeSelf(), c.offered) << c.key << " " << c.lock << " level " << c.level;
    run("FeeCointPromptActive", {"false"});
    EXPECT_EQ(gm->LoadingPanel->activeSelf(), c.offered) << c.key << " " << c.lock << " level " << c.level;
  }
}

TEST_F(ShellTest, ExtremeLevelNumberShowsOnTheLoadingScreen) {
  engine.prefs().setInt("levelnumber", kMax);
  startScene();
  run("LoadScene", {"1"});
  EXPECT_EQ(gm->LevelNumText->text, "Lvl. 2147483648");
  engine.prefs().setInt("levelnumber", kMin);
  startScene();
  run("LoadScene", {"1"});
  EXPECT_EQ(gm->LevelNumText->text, "Lvl. 01");
}

TEST_F(ShellTest, BrowsingFromTheEndsOfTheIntRangeStaysDefined) {
  startScene();
  run("VehiclePanel");
  run("SetVehicle", {std::to_string(kMin)});
  run("PrevVehicle");  // nothing below: nothing happens
  EXPECT_EQ(gm->currentVehicle, kMin);
  run("NextVehicle");  // kMin + 1 is no vehicle: only the arrow hides
  EXPECT_EQ(gm->currentVehicle, kMin);
  EXPECT_FALSE(shown(gm->GNextBtn));
  run("SetVehicle", {std::to_string(kMax)});
  run("NextVehicle");
  EXPECT_EQ(gm->currentVehicle, kMax);
  EXPECT_FALSE(shown(gm->GNextBtn));
  run("PrevVehicle");
  EXPECT_EQ(gm->currentVehicle, kMax - 1);
  EXPECT_EQ(pref("vehiclenumber"), kMax - 1);
}

}  // namespace
}  // namespace test
