// Upgrade levels bought in the garage and the driving values they give.
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "tests/shell/shell_fixture.hpp"

namespace test {
namespace {

// Runs upgrader operations by name, as run does for the manager.
class UpgraderTest : public ShellTest {
 protected:
  void up(const std::string& op) {
    auto r = call(*upgrader, op);
    ASSERT_TRUE(r.ok) << r.text;
  }
};

// The coins cover the three engine steps exactly: 5600 - 800 = 4800, - 1600 = 3200, - 3200 = 0.
// The percentage climbs by 10, 5 and 3 from the base of 40.
TEST_F(UpgraderTest, BuyingLevelsChargesEachStepUntilDone) {
  engine.prefs().setInt("money", 800 + 1600 + 3200);
  startScene();
  run("VehiclePanel");
  EXPECT_EQ(upgrader->EngineMoneyText->text, "800");
  EXPECT_EQ(upgrader->EnginePercentText->text, "40%");
  up("EngineUp");
  EXPECT_EQ(pref("vehicle0engine"), 1);
  EXPECT_EQ(pref("money"), 4800);
  EXPECT_EQ(gm->CoinText->text, "4800");
  EXPECT_EQ(upgrader->EngineMoneyText->text, "1600");
  EXPECT_EQ(upgrader->EnginePercentText->text, "50%");
  EXPECT_NEAR(upgrader->EngineImage->fillAmount(), 0.5f, kTol);
  up("EngineUp");
  EXPECT_EQ(upgrader->EnginePercentText->text, "55%");
  up("EngineUp");  // exactly the coins left: bought, none left
  EXPECT_EQ(pref("money"), 0);
  EXPECT_EQ(pref("vehicle0engine"), 3);
  EXPECT_EQ(upgrader->EngineMoneyText->text, "DONE");
  EXPECT_EQ(upgrader->EnginePercentText->text, "58%");
  // Gives plenty of coins again, so only the finished level can stop the next purchase.
  gm->UpdateCoin(100000);
  up("EngineUp");  // maxed: nothing
  EXPECT_EQ(pref("vehicle0engine"), 3);
  EXPECT_EQ(pref("money"), 100000);
}

TEST_F(UpgraderTest, TooFewCoinsBuyNothing) {
  // One coin short of the first step, the tightest case that must be refused.
  engine.prefs().setInt("money", 799);
  startScene();
  run("VehiclePanel");
  up("SteerUp");
  up("BrakeUp");
  EXPECT_EQ(pref("vehicle0steer"), 0);
  EXPECT_EQ(pref("vehicle0brake"), 0);
  EXPECT_EQ(pref("money"), 799);
}

// The upgrader takes the vehicle from the selection, so the level is written under vehicle 2's key
// and vehicle 0's stays untouched.
TEST_F(UpgraderTest, LevelsBelongToTheStoredVehicle) {
  startScene();
  run("SetVehicle", {"2"});
  up("BrakeUp");
  EXPECT_EQ(pref("vehicle2brake"), 1);
  EXPECT_EQ(pref("vehicle0brake"), 0);
  EXPECT_EQ(upgrader->TNum, 2);
  EXPECT_EQ(upgrader->BrakeMoneyText->text, "1600");
}

// Shown and charged values can differ here. Vehicle 1 is at engine level 2, so the purchase costs
// 3200 although the prompt still says 800, and 10500 - 3200 leaves 7300.
TEST_F(UpgraderTest, BrowsingKeepsTheShownValuesUntilTheNextRefresh) {
  engine.prefs().setInt("vehicleinti", 1);  // not the first garage visit: the levels stay
  engine.prefs().setInt("vehicle1engine", 2);
  startScene();
  run("VehiclePanel");
  EXPECT_EQ(upgrader->EngineMoneyText->text, "800");
  run("NextVehicle");  // vehicle 1 is shown, but the prompt still shows vehicle 0's values
  EXPECT_EQ(upgrader->EngineMoneyText->text, "800");
  EXPECT_EQ(upgrader->EnginePercentText->text, "40%");
  up("EngineUp");  // buys vehicle 1's third step and refreshes
  EXPECT_EQ(pref("vehicle1engine"), 3);
  EXPECT_EQ(pref("money"), 10500 - 3200);
  EXPECT_EQ(upgrader->EngineMoneyText->text, "DONE");
  EXPECT_EQ(upgrader->TNum, 1);
}

TEST_F(UpgraderTest, LoadValueZeroesEveryVehicleAndKeepsTheSelection) {
  engine.prefs().setInt("vehicle1steer", 2);
  startScene();
  // Set only in memory, so the 1 read from the preferences at the end shows that LoadValue stores
  // the selection as well.
  gm->currentVehicle = 1;
  up("LoadValue");
  for (int i = 0; i < kVehicles; ++i)
    for (const char* part : {"engine", "steer", "brake"}) {
      const std::string key = "vehicle" + std::to_string(i) + part;
      // Zeros must really be written: an absent key could also read as 0, so its presence is
      // checked separately.
      EXPECT_TRUE(engine.prefs().hasKey(key)) << key;
      EXPECT_EQ(pref(key), 0) << key;
    }
  EXPECT_EQ(pref("vehiclenumber"), 1);
}

// Each level adds 500 torque, 2 degrees of steering and 500 brake. Level 2 engine gives 4000 + 2 ×
// 500 = 5000. Levels outside 0 to 3, such as 4, -1 and 9, leave the base value.
TEST_F(UpgraderTest, DrivingValuesAddPerLevelAndIgnoreBadLevels) {
  struct Case {
    int engineLevel, steerLevel, brakeLevel;
    int torque, angle, brake;
  };
  startScene();
  upgrader->VehicleConfig[1] = {4000, 12, 6000};
  // SetVehicleConfig picks the vehicle from this stored number, so no garage operation is needed
  // to select it.
  engine.prefs().setInt("vehiclenumber", 1);
  for (const Case c : {Case{2, 1, 0, 5000, 14, 6000}, Case{3, 3, 3, 5500, 18, 7500}, Case{0, 0, 0, 4000, 12, 6000},
                       Case{4, -1, 9, 4000, 12, 6000}}) {
    engine.prefs().setInt("vehicle1engine", c.engineLevel);
    engine.prefs().setInt("vehicle1steer", c.steerLevel);
    engine.prefs().setInt("vehicle1brake", c.brakeLevel);
    up("SetVehicleConfig");
    EXPECT_EQ(upgrader->DefaultEngine, c.torque);
    EXPECT_EQ(upgrader->DefaultSteer, c.angle);
    EXPECT_EQ(upgrader->DefaultBrake, c.brake);
  }
}

TEST_F(UpgraderTest, ConstructionDefaultsStayForAVehicleWithoutBaseValues) {
  startScene();
  // The fixture has base values for vehicles 0 to 3 only. The expected 10 and 6500 match none of
  // them, so they can only be the upgrader's own defaults.
  engine.prefs().setInt("vehiclenumber", 9);
  up("SetVehicleConfig");
  EXPECT_EQ(upgrader->DefaultEngine, 4500);
  EXPECT_EQ(upgrader->DefaultSteer, 10);
  EXPECT_EQ(upgrader->DefaultBrake, 6500);
}

TEST_F(UpgraderTest, BarsShowBasePlusTheLevelBonus) {
  struct Case {
    int level;
    int percent;  // base 30 (steer)
  };
  startScene();
  // The bonuses are 10, 15 and 18 on top of 30. Level 7 lies past the table and is expected to
  // show 7%, without the base.
  for (const Case c : {Case{0, 30}, Case{1, 40}, Case{2, 45}, Case{3, 48}, Case{7, 7}}) {
    engine.prefs().setInt("vehicle0steer", c.level);
    up("GetTextInfo");
    EXPECT_EQ(upgrader->steer1, c.percent) << c.level;
    EXPECT_EQ(upgrader->SteerPercentText->text, std::to_string(c.percent) + "%");
    EXPECT_NEAR(upgrader->SteerImage->fillAmount(), std::min(1.0f, c.percent / 100.0f), kTol);
  }
}

}  // namespace
}  // namespace test
