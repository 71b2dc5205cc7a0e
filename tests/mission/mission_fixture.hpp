#pragma once
// The real play scene (town, buses, shell, mission) on an in-memory save, with the mission's
// widgets made by the fixture so that tests can read what the player would see. Levels come from
// the play scene's level table; a test may change the MissionManager's tables before the start.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/math_util.hpp"
#include "engine/engine.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/vehicles/vehicle_controller.hpp"
#include "mission/mission_info.hpp"
#include "mission/mission_manager.hpp"
#include "scenes/level_data.hpp"
#include "scenes/scene_registry.hpp"
#include "shell/game_manager.hpp"
#include "vehicle/vehicle_manager.hpp"

namespace test {

class MissionTest : public ::testing::Test {
 protected:
  static constexpr int kTicksPerSecond = 50;

  void SetUp() override {
    engine.prefs().openInMemory();
    scenes::registerGameScenes(engine);
    engine.prefs().setInt("enginestarttut", 1);  // the tutorial has been seen, unless a test says otherwise
  }

  // Builds the play scene for `level` in `mode`, gives the mission its widgets, lets `before`
  // change the MissionManager before its start, and runs the first frame.
  void load(int level = 0, int mode = 0, const std::function<void(MissionManager&)>& before = {}) {
    engine.prefs().setInt("levelnumber", level);
    engine.prefs().setInt("freemode", mode);
    const bool replacing = engine.activeScene() != nullptr;
    engine.scenes().loadScene(1);
    if (replacing) engine.frame(0);  // a second load replaces the scene at the end of a frame
    scene = engine.activeScene();
    mm = MissionManager::instance;
    ASSERT_NE(mm, nullptr);
    addWidgets();
    if (before) before(*mm);
    engine.frame(0.02);
    vm = VehicleManager::instance;
    gm = GameManager::instance;
  }

  // The play scene's level table (data/levels.json), which the scene gives the mission.
  static const scenes::LevelTable& levels() { return scenes::LevelTable::standard(); }
  static const scenes::LevelEntry& level(int l) { return levels().levels.at(static_cast<std::size_t>(l)); }
  // The first level number whose entry `fits`, or -1 when none does.
  static int levelWhere(const std::function<bool(const scenes::LevelEntry&)>& fits) {
    for (std::size_t l = 0; l < levels().levels.size(); ++l)
      if (fits(levels().levels[l])) return static_cast<int>(l);
    return -1;
  }
  // The heading of a table pose.
  static engine::Quat heading(const scenes::LevelPose& p) { return engine::Quat::angleAxis(p.yaw, engine::Vec3::up()); }

  void ticks(int n) {
    for (int i = 0; i < n; ++i) engine.frame(0.02);
  }
  void seconds(double s) { ticks(static_cast<int>(s * kTicksPerSecond + 0.5)); }

  engine::VehicleController* controller() const { return vm ? vm->selectedController() : nullptr; }
  engine::Transform& bus() const { return *mm->PlayerIns; }
  // Puts the bus at a pose and holds it there with the hand brake. The bus is placed with the
  // brake off: a frozen body's wheels (and their volumes) stay where they were.
  void place(engine::Vec3 position, engine::Quat rotation) {
    if (mm->handBrakeOn()) mm->VehicleActive();
    bus().setPose(position, rotation);
    ticks(1);
    mm->VehicleActive();
  }
  void parkOn(const engine::Transform& pose) { place(pose.position(), pose.rotation()); }
  // Takes the bus off the stops: back to the level's start, clear of every zone and hazard.
  void leave() {
    const engine::Transform& start = *mm->StartPos[static_cast<std::size_t>(mm->LvlNumver)];
    for (const MissionInfo* s : mm->missionList)
      EXPECT_GT(engine::distance(s->transform().position(), start.position()), 20.0f) << "a stop beside the start";
    place(start.position(), start.rotation());
    ticks(1);
    EXPECT_FALSE(gm && gm->GamePanel[2]->activeSelf()) << "the bus met a hazard";
  }
  MissionInfo* stop(std::size_t i) const { return i < mm->missionList.size() ? mm->missionList[i] : nullptr; }
  const std::string& text(engine::Text* t) const { return t->text; }
  int money() { return engine.prefs().getInt("money"); }

  engine::Engine engine;
  engine::Scene* scene = nullptr;
  MissionManager* mm = nullptr;
  VehicleManager* vm = nullptr;
  GameManager* gm = nullptr;

 private:
  engine::Text* makeText(const std::string& name) {
    return &scene->createObject("Test" + name).addComponent<engine::Text>();
  }
  engine::GameObject* makeObject(const std::string& name) { return &scene->createObject("Test" + name); }
  void addWidgets() {
    for (engine::Text** t :
         {&mm->TimeText, &mm->SpeedText, &mm->MissionText, &mm->FPSText, &mm->HealthPercentText,
          &mm->DelieverProgressText, &mm->PickText, &mm->FailedTitleText, &mm->FailedTitleText2, &mm->FailedLineText,
          &mm->FailedLineText2, &mm->FailedLevelText, &mm->FailedTimerText, &mm->CompleteHeadText,
          &mm->CompleteLevelText, &mm->CompleteCoinText, &mm->CompleteTimeText, &mm->CompleteBonusText,
          &mm->CompleteHealthText, &mm->CompleteTotalText, &mm->CompleteTotalRewardText})
      if (!*t) *t = makeText("Text");
    if (!mm->FireSlider) mm->FireSlider = &scene->createObject("TestFireSlider").addComponent<engine::Slider>();
    if (!mm->DelieverProgressImage)
      mm->DelieverProgressImage = &scene->createObject("TestBar").addComponent<engine::Image>();
    for (engine::GameObject** o : {&mm->TaskObjectBse, &mm->HideControls, &mm->DelieverPanel, &mm->TimeOutBse,
                                   &mm->CrashedBse, &mm->LevelFailAdPanel, &mm->LevelCompAdPanel, &mm->RacePrompt,
                                   &mm->HandBrackPrompt, &mm->SeatPrompt, &mm->TutorialPrompt})
      if (!*o) {
        *o = makeObject("Object");
        (*o)->setActive(o == &mm->TaskObjectBse || o == &mm->HideControls);
      }
    if (!mm->DoubleRewBtn) {
      mm->DoubleRewBtn = makeObject("DoubleRewBtn");
      mm->DoubleRewBtn->addComponent<engine::Button>();
    }
    for (engine::Image** i : {&mm->HandBreakImage, &mm->SeatOnImage, &mm->RaceUI, &mm->GearDriveUI, &mm->BrakeUI,
                              &mm->GearBackUI, &mm->EngineOnImage})
      if (!*i) *i = &scene->createObject("TestIcon").addComponent<engine::Image>();
    // Icons start as a new level shows them: hand brake off, belt open.
    mm->HandBreakImage->setEnabled(false);
    mm->SeatOnImage->setEnabled(false);
  }
};

}  // namespace test
