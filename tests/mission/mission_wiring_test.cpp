// The play scene's wiring of the mission: the names the console and the buttons use, the stop
// template's parts, and the shell's and the pedals' calls that reach the mission.
#include <algorithm>
#include <iterator>

#include "engine/minimap/minimap.hpp"
#include "engine/minimap/minimap_item.hpp"
#include "mission/mission_trigger.hpp"
#include "mission/passanger_manager.hpp"
#include "mission/player_ai_trigger.hpp"
#include "mission/player_event_trigger.hpp"
#include "tests/mission/mission_fixture.hpp"

namespace test {
namespace {

// Checks the links between the mission and what surrounds it: the names found through each
// component's name table, the parts belonging to each stop, the minimap's target, and the calls
// that pass between shell, pedals and mission. Each test loads a level first and then inspects the
// live objects of that scene. The names are looked up as strings, so renaming an exposed member
// shows up here as a failed test and not as a compile error.
TEST_F(MissionTest, TheMissionsNamesAreExposedForTheConsoleAndTheButtons) {
  // This level has a finish and one pick-up stop. The table below dereferences stop(1) while it is
  // being built, so a level with the finish alone would not do.
  load(1);
  struct Case {
    engine::Component* component;
    std::vector<std::string> fields, ops;
  };
  // Built after the load, since it holds pointers into the loaded scene.
  const Case cases[] = {
      {mm,
       {"LevelPick", "StartPos", "DropPos2", "DropPos5", "MapRoute", "MissionTimeList", "MissionCoinList",
        "MissionTCoinList", "IsTimeInUse", "MissionTime", "GameTimer", "MissionNum", "MissionCount", "missionList",
        "TimeText", "MissionText", "FireSlider", "DelieverProgressImage", "FailedTitleText", "LevelFailAdPanel",
        "CompleteTotalText", "CompleteLevelString", "LevelCompAdPanel", "HandBreakImage", "SeatOnImage", "UIButtons"},
       {"MissionInit", "UniqueRandomInt", "ConvertSecToMin", "MissionNumberCounter", "Reload", "Reset",
        "RandomeHideObj", "AllCompleteTask", "DeliverPanelAnimate", "DeliverPanelOff", "MissionTriggerEvent",
        "FailAdPanelActive", "GameOverContinue", "ContinueByAds", "ContinueTimeOut", "CompleteMissionUI",
        "DoubleRewards", "UpdateCoin", "CompAdPanelActive", "NextLevel", "EngineActive", "VehicleActive",
        "SeatActive", "GearDriveActive", "StartRacePrompt", "EngineTutorial", "MusicTutorial", "resetInput"}},
      {stop(1),
       {"IsActive", "mid", "mIndex", "IsThisFinish", "PickPointSign", "DropPointSign", "MapIcon", "SpawnPos",
        "PassangerTotal", "DoorAnimation"},
       {"DoorAnimate"}},
      {stop(1)->gameObject().getComponentInChildren<PlayerEventTrigger>(true), {"StopBus", "triggerStay", "WheelCount"}, {}},
      {PassangerManager::instance, {"PickCountUI", "PickCount", "DropCount", "sitPassCount"},
       {"PickCountForUI", "AllPassangerDrop"}},
      {bus().gameObject().getComponent<PlayerAiTrigger>(), {"triggerName"}, {}},
  };
  // Fields and ops are looked up separately, so a name exposed as the wrong kind counts as
  // missing.
  for (const Case& k : cases) {
    ASSERT_NE(k.component, nullptr);
    const engine::NameTable& in = k.component->nameTable();
    std::vector<std::string> missing;
    std::copy_if(k.fields.begin(), k.fields.end(), std::back_inserter(missing),
                 [&in](const std::string& f) { return !in.findField(f); });
    std::copy_if(k.ops.begin(), k.ops.end(), std::back_inserter(missing),
                 [&in](const std::string& o) { return !in.findOp(o); });
    // Comparing with an empty list makes a failure print all the missing names of the component at
    // once.
    EXPECT_EQ(missing, std::vector<std::string>{}) << k.component->typeName();
  }
}

TEST_F(MissionTest, EveryStopHasItsOwnPartsAndTheMinimapFollowsTheBus) {
  load(3);
  for (MissionInfo* s : mm->missionList) {
    // A stop's sign is switched off when the stop is reached, so a sign shared between stops would
    // vanish from the others too.
    EXPECT_TRUE(s->PickPointSign->transform().isChildOf(s->transform()));
    // The icon may sit on a child or on the stop's own object.
    EXPECT_TRUE(s->MapIcon->gameObject().transform().isChildOf(s->transform()) || &s->MapIcon->gameObject() == &s->gameObject());
    ASSERT_FALSE(s->SpawnPos.empty());
    EXPECT_TRUE(s->SpawnPos[0]->isChildOf(s->transform()));
  }
  ASSERT_NE(gm->MinimapObj, nullptr);
  auto* map = gm->MinimapObj->getComponent<engine::Minimap>();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->target, &bus().gameObject());
}

TEST_F(MissionTest, TheShellsCallsReachTheMission) {
  // Both fields are filled before the first frame, because the shell's start hides the random
  // mode's objects during it.
  load(2, 2, [](MissionManager& m) {
    m.RandomeModeObject = {&m.scene().createObject("RandomOnly")};
    m.PauseLevelText = &m.scene().createObject("TestPauseLevel").addComponent<engine::Text>();
  });
  EXPECT_FALSE(mm->RandomeModeObject[0]->activeSelf());  // hidden in random mode by the shell's start
  // Opening this panel makes the mission write its pause text, again counting from 1: level 2
  // shows 3.
  gm->SetPanel(1);
  EXPECT_EQ(text(mm->PauseLevelText), "<color=white>LEVEL:</color> 3");
  mm->GearDriveActive();  // reverse
  mm->GearDriveActive(true);
  // The gear is chosen first, as the icons checked below must follow it: reverse lit, RaceUI dark.
  gm->GetControlUI(2);    // the shell refreshes the icons for the gear in use
  EXPECT_FALSE(mm->RaceUI->enabled());
  EXPECT_TRUE(mm->GearBackUI->enabled());
}

}  // namespace
}  // namespace test
