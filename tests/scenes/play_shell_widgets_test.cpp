// The play scene's screens: every widget the mission controller drives exists under its field's
// name, buttons call the mission by operation name, the completion variant follows the mode, the
// minimap follows the bus, and the driving view fits both a 16:9 and a 19.5:9 screen.
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/minimap/minimap.hpp"
#include "engine/minimap/minimap_item.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "scenes/scene_registry.hpp"
#include "shell/game_manager.hpp"
#include "vehicle/vehicle_manager.hpp"

namespace {

using engine::GameObject;

// Runs the registered game scenes and inspects the play scene by object name. Tests call load
// first; the helpers look into the active scene and have nothing to search before that.
class PlayScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.prefs().openInMemory();
    // Set before any scene is loaded, so that the play scene starts with its engine tutorial
    // already marked as seen and the tutorial widgets stay hidden.
    engine.prefs().setInt("enginestarttut", 1);
    scenes::registerGameScenes(engine);
  }
  // Loads the play scene in the given mode and runs it for one frame. May be called repeatedly in
  // a test; objects found earlier belong to the old scene and must be looked up again afterwards.
  engine::Scene& load(int mode = 0) {
    engine.prefs().setInt("freemode", mode);
    const bool replacing = engine.activeScene() != nullptr;
    engine.scenes().loadScene(1);
    // When a scene is already active, its replacement gets a frame of its own with no time in it.
    // The 0.02 second frame that follows is then the new scene's first step, as it is after a
    // first load.
    if (replacing) engine.frame(0);
    engine.frame(0.02);
    return *engine.activeScene();
  }
  GameObject* find(const std::string& name) { return engine.activeScene()->findAny(name); }
  std::string bindings(const std::string& button) {
    GameObject* o = find(button);
    auto* b = o ? o->getComponent<engine::Button>() : nullptr;
    // A missing button gives a readable text instead of a null pointer, so the comparison fails
    // with the button's name in it and the other buttons are still checked.
    return b ? b->describeBindings() : "<no button " + button + ">";
  }

  engine::Engine engine;
};

// Says which component a widget has to carry. Object asks for none: such widgets are only switched
// on and off.
enum class Kind { Object, Text, Image, Slider, Button };

// Widgets are matched to fields by name, so the spelling has to agree to the letter, odd ones such
// as "DelieverPanel" and "HandBrackPrompt" included. Renaming an object means renaming the field
// with it.
TEST_F(PlayScreensTest, EveryMissionWidgetIsAnObjectNamedLikeItsField) {
  load();
  const std::pair<const char*, Kind> widgets[] = {
      {"TimeText", Kind::Text},          {"SpeedText", Kind::Text},
      {"MissionText", Kind::Text},       {"FPSText", Kind::Text},
      {"FireSlider", Kind::Slider},      {"HealthPercentText", Kind::Text},
      {"TaskObjectBse", Kind::Object},   {"HideControls", Kind::Object},
      {"DelieverPanel", Kind::Object},   {"DelieverProgressImage", Kind::Image},
      {"DelieverProgressText", Kind::Text}, {"PickText", Kind::Text},
      {"FailedTitleText", Kind::Text},   {"FailedTitleText2", Kind::Text},
      {"FailedLineText", Kind::Text},    {"FailedLineText2", Kind::Text},
      {"FailedLevelText", Kind::Text},   {"FailedTimerText", Kind::Text},
      {"TimeOutBse", Kind::Object},      {"CrashedBse", Kind::Object},
      {"LevelFailAdPanel", Kind::Object}, {"CompleteHeadText", Kind::Text},
      {"CompleteLevelText", Kind::Text}, {"CompleteCoinText", Kind::Text},
      {"CompleteTimeText", Kind::Text},  {"CompleteBonusText", Kind::Text},
      {"CompleteHealthText", Kind::Text}, {"CompleteTotalText", Kind::Text},
      {"CompleteTotalRewardText", Kind::Text}, {"LevelCompAdPanel", Kind::Object},
      {"DoubleRewBtn", Kind::Button},    {"EngineOnImage", Kind::Image},
      {"HandBreakImage", Kind::Image},   {"SeatOnImage", Kind::Image},
      {"RaceUI", Kind::Image},           {"GearDriveUI", Kind::Image},
      {"BrakeUI", Kind::Image},          {"GearBackUI", Kind::Image},
      {"RacePrompt", Kind::Object},      {"HandBrackPrompt", Kind::Object},
      {"SeatPrompt", Kind::Object},      {"TutorialPrompt", Kind::Object},
      {"TutTurnOnIcon", Kind::Image},    {"tutText", Kind::Text},
      {"EngineBtnObj", Kind::Button},    {"MusicBtnObj", Kind::Button},
      {"MinimapObj", Kind::Object},      {"DelieverPrompt", Kind::Object},
  };
  for (const auto& [name, kind] : widgets) {
    GameObject* o = find(name);
    ASSERT_NE(o, nullptr) << name;
    EXPECT_EQ(o->name(), name);
    switch (kind) {
      case Kind::Text: EXPECT_NE(o->getComponent<engine::Text>(), nullptr) << name; break;
      case Kind::Image: EXPECT_NE(o->getComponent<engine::Image>(), nullptr) << name; break;
      case Kind::Slider: EXPECT_NE(o->getComponent<engine::Slider>(), nullptr) << name; break;
      case Kind::Button: EXPECT_NE(o->getComponent<engine::Button>(), nullptr) << name; break;
      case Kind::Object: break;
    }
  }
  // Names are unique, so a lookup by name cannot pick the wrong one.
  for (const auto& [name, kind] : widgets) {
    int count = 0;
    // Counts over the scene's whole object list, whichever widget the lookup happens to return
    // first.
    for (const auto& o : engine.activeScene()->objects()) count += o->name() == name ? 1 : 0;
    EXPECT_EQ(count, 1) << name;
  }
  // The delivery panel, the offers, the signs and the tutorial wait hidden; the driving controls
  // are inside what a delivery hides.
  for (const char* hidden : {"DelieverPanel", "LevelFailAdPanel", "LevelCompAdPanel", "TimeOutBse", "CrashedBse",
                             "TutorialPrompt", "RacePrompt", "MusicBtnObj"})
    EXPECT_FALSE(find(hidden)->activeSelf()) << hidden;
  // A delivery switches off HideControls as a whole, so a driving control outside it would stay on
  // the screen. The clock is the opposite case: it has to stay visible, so it must not be a child.
  EXPECT_TRUE(find("GasButton")->transform().isChildOf(find("HideControls")->transform()));
  EXPECT_TRUE(find("EngineButton")->transform().isChildOf(find("HideControls")->transform()));
  EXPECT_FALSE(find("TimeText")->transform().isChildOf(find("HideControls")->transform()));
}

// Bindings are kept as text, "Component.Operation argument", and resolved when pressed. A wrong
// name would therefore compile and show up only at the press, which is why the texts are compared
// here in full, arguments included.
TEST_F(PlayScreensTest, ButtonsCallTheMissionByOperationName) {
  load();
  const std::pair<const char*, const char*> buttons[] = {
      {"EngineButton", "MissionManager.EngineActive"},
      {"HandBrakeToggle", "MissionManager.VehicleActive"},
      {"SeatButton", "MissionManager.SeatActive"},
      {"GearButton", "MissionManager.GearDriveActive"},
      {"EngineBtnObj", "MissionManager.EngineTutorial false"},
      {"MusicBtnObj", "MissionManager.MusicTutorial false"},
      {"ContinueButton", "MissionManager.GameOverContinue"},
      {"FailureGo", "MissionManager.Reload"},
      {"DoubleRewBtn", "NimbusAdsExample.buttonIndexShow 2"},
      {"CompleteLevelObjGo", "MissionManager.NextLevel"},
      {"CompleteRandomObjGo", "MissionManager.NextLevel"},
      {"CompleteFreeObjGo", "MissionManager.Reload"},
      {"FailureLevels", "GameManager.PlayLevelPanel"},
  };
  for (const auto& [button, binding] : buttons) EXPECT_EQ(bindings(button), binding) << button;
  // Until the component exists, pressing calls nothing and says so in the log.
  if (!engine.activeScene()->findComponentByType("NimbusAdsExample")) {
    find("DoubleRewBtn")->getComponent<engine::Button>()->onClick[0].invoke();
    EXPECT_TRUE(engine.log().contains("no component NimbusAdsExample"));
  }
}

// The mode comes from the "freemode" preference at load time, so each case loads the scene again.
// Modes 0 and 3 share the level variant; mode 1 gets the free one and mode 2 the random one.
TEST_F(PlayScreensTest, CompletionAndPauseButtonsFollowTheMode) {
  struct Case {
    int mode;
    const char* complete;  // the variant shown
    const char* pause;     // the mode's pause button
  } cases[] = {{0, "CompleteLevelObj", "PauseLevelBtn"},
               {1, "CompleteFreeObj", "PauseLeaveBtn"},
               {2, "CompleteRandomObj", "PauseRandomBtn"},
               {3, "CompleteLevelObj", "PauseLevelBtn"}};
  for (const Case& c : cases) {
    load(c.mode);
    // Goes through the three variants and compares each flag with "is this the expected one", so a
    // second variant left on fails just like a missing one. The pause buttons below are checked
    // the same way.
    for (const char* v : {"CompleteLevelObj", "CompleteFreeObj", "CompleteRandomObj"})
      EXPECT_EQ(find(v)->activeSelf(), std::string(v) == c.complete) << c.mode << " " << v;
    for (const char* v : {"PauseLevelBtn", "PauseLeaveBtn", "PauseRandomBtn"})
      EXPECT_EQ(find(v)->activeSelf(), std::string(v) == c.pause) << c.mode << " " << v;
  }
}

TEST_F(PlayScreensTest, TheMinimapFollowsTheChosenBusWithItsArrow) {
  load();
  auto* map = find("MinimapObj")->getComponent<engine::Minimap>();
  ASSERT_NE(map, nullptr);
  ASSERT_NE(VehicleManager::instance, nullptr);
  // The map gets its target from the chosen bus while the scene starts, so a null here means the
  // two were not connected in the first frame.
  ASSERT_NE(map->target, nullptr);
  auto* item = map->target->getComponent<engine::MinimapItem>();
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->shown);
  EXPECT_TRUE(item->pointer);
  // Starts as false so that a map without a mark for the bus fails as well, not just one that
  // draws it off centre. The comparison is exact because the followed item is expected at the
  // centre itself, not near it.
  bool centred = false;
  for (const auto& m : map->marks())
    if (m.item == item) centred = m.at.x == map->screenCentre().x && m.at.y == map->screenCentre().y;
  EXPECT_TRUE(centred);
  // Shown with the driving view only.
  GameManager::instance->SetPanel(1);
  // Panel 1 is the pause panel and panel 0 the driving view, so the map has to go off and come
  // back with the switch.
  EXPECT_FALSE(find("MinimapObj")->activeSelf());
  GameManager::instance->SetPanel(0);
  EXPECT_TRUE(find("MinimapObj")->activeSelf());
}

// On a 16:9 and a 19.5:9 screen the driving view's pieces stay on the screen and apart.
TEST_F(PlayScreensTest, TheDrivingViewFitsWideAndNarrowScreens) {
  // The pieces that can be on the screen together while driving. A new control belongs in this
  // list, or neither its position nor its overlap with the others is checked.
  const char* pieces[] = {"MinimapObj",   "HealthPill",   "TimeTextPill",    "MissionTextPill", "PauseButton",
                          "CameraButton", "EngineButton", "HandBrakeToggle", "SeatButton",      "GearButton",
                          "SpeedCard",    "GasButton",    "BrakeButton",     "HandbrakeButton", "LeftButton",
                          "RightButton"};
  for (float aspect : {16.0f / 9.0f, 19.5f / 9.0f}) {
    // Set before load so that the screens are laid out for this shape from the start. A canvas 720
    // units high is 1280 wide at 16:9 and 1560 wide at 19.5:9.
    engine.screen().aspect = aspect;
    load();
    // Read from the screen after the aspect is set, as the right edge differs between the two
    // shapes while the height limit of 720 below is the same for both.
    const float width = engine.screen().canvasWidth();
    std::vector<engine::Rect> rects;
    for (const char* name : pieces) {
      GameObject* o = find(name);
      ASSERT_NE(o, nullptr) << name;
      // The rectangle on the screen, with parents and anchors worked in, so pieces under different
      // parents can be compared with each other.
      const engine::Rect r = o->getComponent<engine::UiRect>()->screenRect();
      EXPECT_GE(r.x, 0) << name << " at " << width;
      EXPECT_GE(r.y, 0) << name << " at " << width;
      EXPECT_LE(r.x + r.w, width) << name << " at " << width;
      EXPECT_LE(r.y + r.h, 720) << name << " at " << width;
      rects.push_back(r);
    }
    // Compares each pair once by starting j after i: the 16 pieces give 120 pairs. The indices
    // match those of pieces, which is how the message gets its names.
    for (std::size_t i = 0; i < rects.size(); ++i)
      for (std::size_t j = i + 1; j < rects.size(); ++j) {
        const engine::Rect& a = rects[i];
        const engine::Rect& b = rects[j];
        // Two rectangles overlap when they do so on both axes. The comparisons are strict, so
        // touching edges are allowed: with a from x 0 to 100 and b starting at 100, b.x < a.x +
        // a.w is 100 < 100, which is false.
        const bool overlap = a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
        EXPECT_FALSE(overlap) << pieces[i] << " and " << pieces[j] << " at " << width;
      }
  }
}

}  // namespace
