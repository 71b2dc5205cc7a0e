// The real Home scene and the play scene's shell, driven the way a player taps through them.
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "scenes/home_data.hpp"
#include "scenes/play_shell.hpp"
#include "scenes/scene_registry.hpp"
#include "scenes/vehicle_catalog.hpp"
#include "shell/game_manager.hpp"
#include "shell/vehicle_upgrader.hpp"

namespace test {
namespace {

// Runs a whole engine with the Home scene at index 0 and the play scene at index 1, and drives it
// through button taps and fixed frames. Preferences live in memory, so each test starts without
// money or buses saved by another.
class HomeSceneTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;
  void SetUp() override {
    // Has to come before loadScene: the scenes read saved values such as money while they are
    // built and started.
    engine.prefs().openInMemory();
    engine.scenes().registerScene(0, "Home", scenes::buildHomeScene);
    engine.scenes().registerScene(1, "play", scenes::buildPlayShell);
    engine.scenes().loadScene(0);
    frames(2);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
  }
  engine::Button* button(const std::string& name) {
    engine::GameObject* o = engine.activeScene()->findAny(name);
    // Null both when the object is missing and when it has no Button, so tap needs one check for
    // either.
    return o ? o->getComponent<engine::Button>() : nullptr;
  }
  // Taps a button by object name, as a finger would; false when it is missing or not usable.
  bool tap(const std::string& name) {
    engine::Button* b = button(name);
    if (!b || !b->usable()) return false;
    b->tap();
    return true;
  }
  // Steps frames until the named scene is active, as a tap that changes scene may take some frames
  // to do so. The name is tested before each step, so a scene already there costs no frame, and
  // once more after the last. The default limit of 60 frames is one second of game time at kFrame.
  bool runUntilScene(const std::string& name, int limit = 60) {
    for (int i = 0; i < limit; ++i) {
      if (engine.activeScene()->name() == name) return true;
      frames(1);
    }
    return engine.activeScene()->name() == name;
  }
  // Looked up anew on each call, because the instance belongs to the current scene: a reference
  // kept from Home must not be used after the change to play. Tests check the pointer for null
  // first where a scene has just changed.
  GameManager& gm() { return *GameManager::instance; }

  // Shares its name with the namespace. engine::Button still compiles inside the class because the
  // name before :: is looked up among namespaces and types, not variables.
  engine::Engine engine;
};

TEST_F(HomeSceneTest, EveryPanelAndPromptIsWired) {
  GameManager& g = gm();
  ASSERT_EQ(g.GamePanel.size(), 9u);
  // Index 5 is left out on purpose of the list, so the Home scene may leave that slot null while
  // the size stays 9. The prompts below skip index 2 in the same way.
  for (int i : {0, 1, 2, 3, 4, 6, 7, 8}) EXPECT_NE(g.GamePanel[static_cast<std::size_t>(i)], nullptr) << i;
  for (int i : {0, 1, 3, 4}) EXPECT_NE(g.PromptPanel[static_cast<std::size_t>(i)], nullptr) << i;
  const scenes::HomeData& data = scenes::HomeData::standard();
  EXPECT_EQ(static_cast<int>(g.LevelText.size()), data.careerLevels);
  // The three level lists are used with the same index, so they have to be equally long.
  EXPECT_EQ(g.LevelLockedImage.size(), g.LevelText.size());
  EXPECT_EQ(g.LevelButtomImage.size(), g.LevelText.size());
  const auto& catalog = scenes::VehicleCatalog::standard();
  ASSERT_GE(catalog.vehicles.size(), 4u);
  EXPECT_EQ(g.Vehicles.size(), catalog.vehicles.size());
  // A new player starts with 10500 coins, and the buying tutorial needs the first bus to be
  // affordable with them.
  EXPECT_LE(catalog.vehicles[0].price, 10500);
  EXPECT_EQ(g.QualtiyImage.size(), 6u);
  EXPECT_EQ(g.RateStar.size(), 5u);
  for (auto* t : {g.CoinText, g.WorthCoinText, g.VersionText, g.CurrentLevelText, g.VehicleBuyText, g.ModeText,
                  g.ModeMidText, g.LevelNumText, g.LevelNumMidText, g.m_Text})
    EXPECT_NE(t, nullptr);
  EXPECT_FALSE(data.email.empty());
  EXPECT_EQ(engine.app().packageId(), data.packageId);
}

// One long walk through both scenes, in which each tap relies on the panel the tap before it
// opened. That is why taps are asserted and stop the test, while the states in between are only
// expected.
TEST_F(HomeSceneTest, ABusBoughtAndARouteStartedLeadToThePlaySceneAndBack) {
  EXPECT_EQ(gm().CoinText->text, "10500");
  ASSERT_TRUE(tap("GarageButton"));
  ASSERT_TRUE(tap("BuyTutButton"));
  // Taken from the catalog instead of written out, so a new price does not break the test as long
  // as it stays within the starting money.
  const int price = scenes::VehicleCatalog::standard().vehicles[0].price;
  EXPECT_EQ(engine.prefs().getInt("money"), 10500 - price);
  ASSERT_TRUE(tap("VehiclePanelNextButton"));
  ASSERT_TRUE(tap("Mode0"));
  ASSERT_TRUE(tap("Level0"));
  ASSERT_TRUE(tap("CoinOfferSkip"));
  ASSERT_TRUE(runUntilScene("play"));
  // The scene's name matches as soon as it is active; two more frames let its components run
  // before their state is read.
  frames(2);
  ASSERT_NE(GameManager::instance, nullptr);
  EXPECT_EQ(gm().SceneName, GameScene::play);
  // Reads as an implication: if panel 1, the pause panel in this scene, is open, its level button
  // has to be visible. With the panel closed the button's parent is inactive and nothing is asked
  // of it.
  EXPECT_TRUE(gm().PauseLevelBtn->activeInHierarchy() || !gm().GamePanel[1]->activeSelf());
  EXPECT_TRUE(gm().MinimapObj->activeSelf());
  ASSERT_NE(VehicleUpgrader::instance, nullptr);
  // Called directly so that the default engine value is filled in from the chosen bus before it is
  // compared with the catalog.
  VehicleUpgrader::instance->SetVehicleConfig();
  EXPECT_EQ(VehicleUpgrader::instance->DefaultEngine, scenes::VehicleCatalog::standard().vehicles[0].config.engine);

  ASSERT_TRUE(tap("PauseButton"));
  EXPECT_TRUE(gm().GamePauseState);
  // Pausing stops game time, not the frames: taps and panels have to go on working at a time scale
  // of 0.
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.0f);
  EXPECT_FALSE(gm().MinimapObj->activeSelf());
  EXPECT_EQ(engine.activeScene()->findAny("PauseLevelText")->getComponent<engine::Text>()->text,
            "<color=white>LEVEL:</color> 1");
  ASSERT_TRUE(tap("PauseLevelBtn"));
  EXPECT_TRUE(gm().GamePanel[4]->activeSelf());
  // List entries count from one with two digits, so index 1 reads "02". The pause text above
  // counts from one too, but without padding: Level0 is shown as 1.
  EXPECT_EQ(gm().LevelText[1]->text, "02");
  ASSERT_TRUE(tap("PlayCareerListBack"));
  EXPECT_TRUE(gm().GamePanel[1]->activeSelf());
  ASSERT_TRUE(tap("HomeButton"));
  ASSERT_TRUE(runUntilScene("Home"));
  frames(2);
  EXPECT_EQ(gm().SceneName, GameScene::Home);
  EXPECT_FALSE(gm().GamePauseState);
  // The scale belongs to the engine and outlives the scene, so leaving from the pause panel has to
  // put it back or Home would stand still.
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
  // Home is a fresh scene here, so this shows that the purchase was saved and read back, not just
  // kept in the old text object.
  EXPECT_EQ(gm().CoinText->text, std::to_string(10500 - price));
  EXPECT_EQ(gm().CurrentLevelText->text, "Lvl. 0");
}

TEST_F(HomeSceneTest, FreeModeShowsTheFreeVariantsInThePlayScene) {
  // The Home scene is already loaded at this point, so the Play button has to look up ownership
  // when tapped, not when the scene is built.
  engine.prefs().setInt("vehicle0", 1);  // a bus of one's own: Play opens the mode choice
  ASSERT_TRUE(tap("PlayButton"));
  ASSERT_TRUE(tap("Mode1"));
  ASSERT_TRUE(tap("FreeLevel0"));
  ASSERT_TRUE(runUntilScene("play"));
  frames(2);
  // activeSelf reads an object's own flag and ignores its parents, so the variants can be checked
  // while the pause and completion panels around them are still closed.
  EXPECT_FALSE(gm().PauseLevelBtn->activeSelf());
  EXPECT_TRUE(gm().PauseLeaveBtn->activeSelf());
  EXPECT_TRUE(gm().CompleteFreeObj->activeSelf());
  EXPECT_FALSE(gm().CompleteLevelObj->activeSelf());
  ASSERT_TRUE(tap("PauseButton"));
  ASSERT_TRUE(tap("PauseLeaveBtn"));
  EXPECT_TRUE(gm().GamePanel[3]->activeSelf());
}

// Panel 1 is the garage and panel 2 the mode choice in this scene. The same Play button leads to
// one or the other depending on whether a bus is owned, so it is tapped before and after the
// purchase.
TEST_F(HomeSceneTest, WithoutABusOfOnesOwnPlayLeadsToTheGaragesBuyTutorial) {
  ASSERT_TRUE(tap("PlayButton"));
  EXPECT_FALSE(gm().GamePanel[2]->activeSelf());
  EXPECT_TRUE(gm().GamePanel[1]->activeSelf());
  EXPECT_TRUE(gm().buyVehicleTut->activeSelf());
  ASSERT_TRUE(tap("BuyTutButton"));
  EXPECT_EQ(engine.prefs().getInt("vehicle0"), 1);
  ASSERT_TRUE(tap("GarageBack"));
  ASSERT_TRUE(tap("PlayButton"));
  EXPECT_TRUE(gm().GamePanel[2]->activeSelf());
  EXPECT_FALSE(gm().GamePanel[1]->activeSelf());
}

// Browsing shows buses that may not be owned, while the play scene needs one that is. The rule is
// that "vehiclenumber" ends on the last owned bus seen. In the third case the view goes 0, 1, 2, 3
// with 0 and 2 owned: bus 2 replaces 0 on the way, bus 3 does not count, and 2 is saved.
TEST_F(HomeSceneTest, LeavingTheGarageOnABusNotOwnedGoesBackToTheLastOwnedOne) {
  ASSERT_GE(gm().Vehicles.size(), 4u);
  struct Case {
    const char* what;
    std::vector<int> owned;
    int selected;              // "vehiclenumber" when the garage opens
    std::vector<int> browse;   // +1 next, -1 previous
    int expected;              // "vehiclenumber" once the garage is left
  } cases[] = {
      {"browsed past the only owned bus", {0}, 0, {+1, +1}, 0},
      {"the last owned one selected, not the first", {0, 2}, 2, {+1}, 2},
      {"stepped onto an owned bus and past it", {0, 2}, 0, {+1, +1, +1}, 2},
      {"opened on a bus not owned", {1}, 3, {}, 1},
      {"left on an owned bus", {0, 1}, 0, {+1}, 1},
  };
  for (const Case& c : cases) {
    // Ownership left by the case before would change the expected bus, so the four flags are
    // cleared before the owned ones are set.
    for (int i = 0; i < 4; ++i) engine.prefs().setInt("vehicle" + std::to_string(i), 0);
    for (int v : c.owned) engine.prefs().setInt("vehicle" + std::to_string(v), 1);
    engine.prefs().setInt("buyvehicletut", 1);
    engine.prefs().setInt("vehiclenumber", c.selected);
    engine.scenes().loadScene(0);  // a fresh Home scene forgets what the last one selected
    frames(2);
    ASSERT_TRUE(tap("GarageButton")) << c.what;
    for (int step : c.browse) ASSERT_TRUE(tap(step > 0 ? "GNextBtn" : "GPrevBtn")) << c.what;
    ASSERT_TRUE(tap("GarageBack")) << c.what;
    EXPECT_EQ(engine.prefs().getInt("vehiclenumber"), c.expected) << c.what;
    EXPECT_TRUE(gm().GamePanel[0]->activeSelf()) << c.what;
  }
}

}  // namespace
}  // namespace test
