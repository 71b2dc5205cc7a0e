// The console and bound controls reach the shell's components by their own names
// (`field GameManager.coinval`, `call GameManager.SetPanel 2`), and every control bound in the
// built scenes reaches an operation that takes what it passes.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/engine.hpp"
#include "engine/scene/name_table.hpp"
#include "engine/ui/binding.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/tween.hpp"
#include "scenes/scene_registry.hpp"
#include "shell/do_animation_animate.hpp"
#include "shell/game_manager.hpp"
#include "shell/random_select.hpp"
#include "shell/registration_manager.hpp"
#include "tests/shell/shell_fixture.hpp"

namespace test {
namespace {

class InspectNamesTest : public ShellTest {};

// Every bound control of a scene: the component that holds the bindings, and what it passes to an
// operation bound without arguments (a slider its value, a text field its text).
struct BoundList {
  engine::Component* owner;
  const std::vector<engine::Binding>* bindings;
  std::size_t passed;
};

std::vector<BoundList> boundLists(const engine::Scene& s) {
  std::vector<BoundList> out;
  for (engine::Button* b : s.findComponents<engine::Button>(true))
    for (auto* list : {&b->onClick, &b->onDown, &b->onUp}) out.push_back({b, list, 0});
  for (engine::Tween* t : s.findComponents<engine::Tween>(true)) out.push_back({t, &t->onCompleteBindings, 0});
  for (engine::Slider* sl : s.findComponents<engine::Slider>(true)) out.push_back({sl, &sl->onValueChanged, 1});
  for (engine::InputField* f : s.findComponents<engine::InputField>(true))
    for (auto* list : {&f->onValueChanged, &f->onEndEdit}) out.push_back({f, list, 1});
  return out;
}

// Bindings of the scene that name no operation of their target or pass it a number of arguments it
// does not take, as "Object: Component.Operation ARG...".
std::vector<std::string> badBindings(const engine::Scene& s, std::size_t& checked) {
  std::vector<std::string> bad;
  for (const BoundList& l : boundLists(s)) {
    for (const engine::Binding& b : *l.bindings) {
      ++checked;
      const engine::Component* target = b.resolve();
      const engine::NameTable::Op* op = target ? target->nameTable().findOp(b.op) : nullptr;
      const std::size_t passed = b.args.empty() ? l.passed : b.args.size();
      if (!op || !op->accepts(passed)) bad.push_back(l.owner->gameObject().name() + ": " + b.describe());
    }
  }
  return bad;
}

class BuiltScenesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.prefs().openInMemory();
    scenes::registerGameScenes(engine);
  }
  engine::Scene& load(int scene) {
    engine.scenes().loadScene(scene);
    engine.frame(0);  // a second load replaces the scene at the end of a frame
    engine.frame(1.0 / 60.0);
    return *engine.activeScene();
  }
  engine::Engine engine;
};

TEST_F(BuiltScenesTest, EveryBindingOfTheHomeAndPlayScenesReachesAnOperationItsArgumentsFit) {
  for (const auto& [scene, name] : {std::pair{0, "Home"}, std::pair{1, "play"}}) {
    engine::Scene& s = load(scene);
    ASSERT_EQ(s.name(), name);
    std::size_t checked = 0;
    EXPECT_EQ(badBindings(s, checked), std::vector<std::string>{}) << name;
    EXPECT_GT(checked, 0u) << name << " has bound controls";
  }
}

TEST_F(BuiltScenesTest, TheCheckFindsAMissingOperationAndAWrongNumberOfArguments) {
  engine::Scene& s = load(0);
  auto* gm = s.findComponent<GameManager>(true);
  ASSERT_NE(gm, nullptr);
  engine::Button& b = s.createObject("Planted").addComponent<engine::Button>();
  b.onClick = {
      {gm, "NoSuchOperation", {}}, {gm, "SetPanel", {"1", "2"}}, {gm, "SetPanel", {}}, {gm, "SetPanel", {"1"}}};
  engine::Slider& slider = s.createObject("PlantedSlider").addComponent<engine::Slider>();
  slider.onValueChanged = {{gm, "SetSound", {}}, {gm, "QuitGame", {}}};  // QuitGame cannot take the value
  std::size_t checked = 0;
  EXPECT_EQ(badBindings(s, checked),
            (std::vector<std::string>{"Planted: GameManager.NoSuchOperation", "Planted: GameManager.SetPanel 1 2",
                                      "Planted: GameManager.SetPanel", "PlantedSlider: GameManager.QuitGame"}));
}

TEST_F(InspectNamesTest, TweenArraysArePassedByTheirFieldName) {
  startScene();
  frames(30);  // the main menu's tween has finished
  ASSERT_TRUE(call(*gm, "DoAnimate", {"HomeAimate", "false"}).ok);
  EXPECT_TRUE(panelTweens[0]->playingBackwards());
  ASSERT_TRUE(call(*gm, "DoAnimate", {"ExitAnimate", "true"}).ok);
  EXPECT_TRUE(panelTweens[6]->isPlaying() && !panelTweens[6]->playingBackwards());
  ASSERT_TRUE(call(*gm, "AnimatePrompt", {"true", "InfoAnimate"}).ok);
  EXPECT_TRUE(gm->InfoAnimate[0]->isPlaying() && !gm->InfoAnimate[0]->playingBackwards());
  struct Bad {
    const char* op;
    std::vector<std::string> args;
  };
  for (const Bad& b : {Bad{"DoAnimate", {"NoSuchAnimate", "true"}}, Bad{"DoAnimate", {"HomeAimate"}},
                       Bad{"DoAnimate", {"HomeAimate", "maybe"}}, Bad{"AnimatePrompt", {"InfoAnimate", "true"}}}) {
    EXPECT_FALSE(call(*gm, b.op, b.args).ok) << b.op;
  }
}

TEST_F(InspectNamesTest, PerVehicleRecordsReadAsTheirThreeValues) {
  startScene();
  const engine::NameTable& in = upgrader->nameTable();
  const engine::NameTable::Field* config = in.findField("VehicleConfig");
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(config->count(*upgrader), kVehicles);
  EXPECT_EQ(config->get(*upgrader, 1).text, "4500 12 6000");  // Enigne Steer Brake
  EXPECT_EQ(in.findField("VehiclePercent")->get(*upgrader, 0).text, "40 30 50");
  engine.prefs().setInt("vehicle0steer", 2);
  ASSERT_TRUE(call(*upgrader, "GetTextInfo").ok);
  EXPECT_EQ(in.findField("Vehicle")->get(*upgrader, 0).text, "0 2 0");
}

TEST_F(InspectNamesTest, TheLoadingRoutineRunsOnItsOwn) {
  startScene();
  gm->scenenum = 1;
  ASSERT_TRUE(call(*gm, "LoadSceneM3").ok);
  const engine::Scene* before = engine.activeScene();
  for (int i = 0; i < 30 && engine.activeScene() == before; ++i) frames(1);
  EXPECT_EQ(engine.activeScene()->name(), "Next");
}

}  // namespace
}  // namespace test
