// Coins, browsing and buying vehicles, the buy-vehicle tutorial and the camera flight.
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "tests/shell/shell_fixture.hpp"

namespace test {
namespace {

// Covers the whole first purchase: opening the garage offers the tutorial on vehicle 0, and
// closing the tutorial makes the purchase itself. No call to BuyVehicle is needed here.
TEST_F(ShellTest, NewPlayerBuysVehicleZeroThroughTheTutorial) {
  startScene();
  run("VehiclePanel");
  EXPECT_EQ(activePanel(), 1);
  EXPECT_EQ(gm->currentVehicle, 0);
  EXPECT_EQ(gm->VehicleBuyText->text, "5000");
  EXPECT_TRUE(shown(gm->VehicleBuyButton));
  EXPECT_TRUE(shown(gm->VehicleLockImage));
  EXPECT_FALSE(shown(gm->VehiclePanelNextButton));
  EXPECT_TRUE(shown(gm->buyVehicleTut));
  EXPECT_FALSE(shown(gm->GPrevBtn));
  EXPECT_TRUE(shown(gm->GNextBtn));
  // The first visit also writes the per-vehicle upgrade entries. The hasKey check tells a written
  // zero apart from an absent entry.
  EXPECT_EQ(pref("vehicleinti"), 1);
  EXPECT_TRUE(engine.prefs().hasKey("vehicle3brake"));
  EXPECT_EQ(pref("vehicle3brake"), 0);

  run("BuyVehicleTutActive", {"false"});
  // An empty save starts with 10500 coins, and vehicle 0 costs 5000, so 10500 - 5000 = 5500 remain
  // in both the save and the label.
  EXPECT_EQ(pref("money"), 5500);
  EXPECT_EQ(gm->CoinText->text, "5500");
  EXPECT_EQ(pref("vehicle0"), 1);
  EXPECT_EQ(pref("buyvehicletut"), 1);
  EXPECT_FALSE(shown(gm->buyVehicleTut));
  EXPECT_TRUE(shown(gm->VehiclePanelNextButton));
  EXPECT_FALSE(shown(gm->VehicleBuyButton));
  EXPECT_TRUE(gm->isUpgradeOn);

  // Leaves for the main menu and comes back, so that the stored "buyvehicletut" decides, not the
  // state of the panel.
  run("SetPanel", {"0"});
  run("VehiclePanel");  // finished once: never offered again
  EXPECT_FALSE(shown(gm->buyVehicleTut));
}

TEST_F(ShellTest, TutorialEndsEvenWhenVehicleZeroIsTooDear) {
  // 100 coins are far below the 5000 asked. Closing the tutorial still attempts the purchase,
  // which fails, opens prompt 0 and leaves the coins alone, yet the tutorial is marked as done.
  engine.prefs().setInt("money", 100);
  startScene();
  run("VehiclePanel");
  run("BuyVehicleTutActive", {"false"});
  EXPECT_EQ(pref("buyvehicletut"), 1);
  EXPECT_EQ(pref("vehicle0"), 0);
  EXPECT_TRUE(shown(gm->PromptPanel[0]));
  EXPECT_EQ(pref("money"), 100);
}

TEST_F(ShellTest, BuyingNeedsTheFullPriceAndAnEqualCountIsEnough) {
  struct Case {
    int coins, price;
    bool bought;
    int left;
  };
  // The cases sit on the edge of the price check: 1200 coins for 1200 leave 0, 1199 are one short
  // and stay 1199, and 5000 - 1200 leave 3800.
  for (const Case c : {Case{1200, 1200, true, 0}, Case{1199, 1200, false, 1199}, Case{5000, 1200, true, 3800}}) {
    vehiclePrices = {c.price, 9000, 14000, 20000};
    // Without the wipe, the vehicle bought in the first case would still be owned in the second,
    // and the refusal could not be seen.
    engine.prefs().deleteAll();
    engine.prefs().setInt("money", c.coins);
    startScene();
    run("VehiclePanel");
    run("BuyVehicle");
    EXPECT_EQ(pref("vehicle0") != 0, c.bought) << c.coins;
    EXPECT_EQ(pref("money"), c.left);
    EXPECT_EQ(gm->coinval, c.left);
    EXPECT_EQ(shown(gm->PromptPanel[0]), !c.bought);
    EXPECT_EQ(shown(gm->VehiclePanelNextButton), c.bought);
  }
}

TEST_F(ShellTest, AnyNonZeroOwnershipValueCountsAsOwned) {
  // Writes 2, where a purchase writes 1, so a comparison with exactly 1 would fail here.
  engine.prefs().setInt("vehicle3", 2);
  startScene();
  run("SetVehicle", {"3"});
  EXPECT_TRUE(shown(gm->VehiclePanelNextButton));
  EXPECT_FALSE(shown(gm->VehicleLockImage));
  EXPECT_FALSE(shown(gm->GNextBtn));
  EXPECT_EQ(pref("vehiclenumber"), 3);
}

TEST_F(ShellTest, BrowsingStopsAtBothEndsAndStoresEveryStep) {
  startScene();
  run("VehiclePanel");
  run("PrevVehicle");  // on vehicle 0: nothing
  EXPECT_EQ(gm->currentVehicle, 0);
  // Starts at 1 because the panel opened on vehicle 0. Every step must update the selection, the
  // stored number and the price label together.
  for (int i = 1; i < kVehicles; ++i) {
    run("NextVehicle");
    EXPECT_EQ(gm->currentVehicle, i);
    EXPECT_EQ(pref("vehiclenumber"), i);
    EXPECT_EQ(gm->VehicleBuyText->text, std::to_string(vehiclePrices[static_cast<std::size_t>(i)]));
  }
  EXPECT_FALSE(shown(gm->GNextBtn));
  run("NextVehicle");  // past the end: only the arrow hides
  EXPECT_EQ(gm->currentVehicle, kVehicles - 1);
  EXPECT_FALSE(shown(gm->GNextBtn));
  EXPECT_TRUE(shown(gm->GPrevBtn));
  // One step back from the last vehicle has to bring the next arrow back.
  run("PrevVehicle");
  EXPECT_EQ(gm->currentVehicle, kVehicles - 2);
  EXPECT_TRUE(shown(gm->GNextBtn));
}

TEST_F(ShellTest, AddCoinsAddsToTheStoredCount) {
  startScene();
  // Written after the start, so the manager still holds the 10500 it read then. Adding to that
  // copy would give 11000; 2500 shows that the stored count is read again.
  engine.prefs().setInt("money", 2000);  // the play scene paid a reward meanwhile
  run("AddCoins", {"500"});
  EXPECT_EQ(pref("money"), 2500);
  EXPECT_EQ(gm->coinval, 2500);
  EXPECT_EQ(gm->CoinText->text, "2500");
  EXPECT_EQ(gm->WorthCoinText->text, "2500");
}

TEST_F(ShellTest, UpgradePromptTogglesOnlyForAnOwnedVehicle) {
  startScene();
  run("SetVehicle", {"1"});
  run("UpgradePrompt");
  EXPECT_FALSE(gm->isUpgradeOn);
  // Ownership is changed directly in the save between two calls, so the toggle has to look it up
  // on each call and not remember the earlier refusal.
  engine.prefs().setInt("vehicle1", 1);
  run("UpgradePrompt");
  EXPECT_TRUE(gm->isUpgradeOn);
  run("UpgradePrompt");
  EXPECT_FALSE(gm->isUpgradeOn);
  // Called without an argument, UpgradePrompt flips the flag but leaves prompt 4 closed.
  EXPECT_FALSE(shown(gm->PromptPanel[4]));
}

// The camera moves by being attached to another point. Forward steps use the forward point and
// path of the vehicle reached, while backward steps use the reverse point and path of that
// vehicle.
TEST_F(ShellTest, CameraRidesOnTheVehiclePointsAndReturnsForTheMainMenu) {
  startScene();
  EXPECT_EQ(transition->CamRef->parent(), transition->StartPos);
  run("VehiclePanel");
  EXPECT_EQ(transition->CamRef->parent(), transition->CameraPoints[0]);
  run("NextVehicle");
  EXPECT_EQ(transition->CamRef->parent(), transition->CameraPoints[1]);
  EXPECT_TRUE(transition->CameraPaths[1]->isPlaying());
  frames(40);  // the path carries the point, and the camera with it
  EXPECT_NEAR(transition->CamRef->position().x, 12.0f, 1e-3f);
  run("PrevVehicle");
  EXPECT_EQ(transition->CamRef->parent(), transition->RevCameraPoints[0]);
  EXPECT_TRUE(transition->RevCameraPaths[0]->isPlaying());
  // Going from vehicle 1 to 0 also rewinds the path that led to vehicle 1.
  EXPECT_TRUE(transition->CameraPaths[1]->playingBackwards());
  run("SetPanel", {"0"});
  EXPECT_EQ(transition->CamRef->parent(), transition->StartPos);
  // A zero local offset means the camera sits exactly on the start point, with nothing left over
  // from the flight.
  EXPECT_NEAR(transition->CamRef->localPosition().x, 0.0f, kTol);
}

TEST_F(ShellTest, OffVehicleHidesEveryGarageVehicle) {
  startScene();
  run("OffVehicle");
  for (auto* v : gm->Vehicles) EXPECT_FALSE(v->activeSelf());
}

}  // namespace
}  // namespace test
