// End to end: the autopilot drives career level 1 through the real town; at its pick-up stop the
// passengers board while the bus waits with its doors open, the pick-up display counts them, and
// at the finish they leave the bus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ambient/passenger_boarding.hpp"
#include "ambient/single_player.hpp"
#include "engine/core/math_util.hpp"
#include "engine/ui/text.hpp"
#include "mission/mission_info.hpp"
#include "mission/mission_manager.hpp"
#include "mission/passanger_manager.hpp"
#include "tests/mission/console_play_fixture.hpp"

namespace test {
namespace {

using PassengersAutopilotTest = ConsolePlayTest;

TEST_F(PassengersAutopilotTest, PassengersBoardAtThePickUpStopAreCountedAndAlightAtTheFinish) {
  startLevel(0);
  ASSERT_EQ(ask("scene"), "play");
  MissionManager* mm = MissionManager::instance;
  PassangerManager* pm = PassangerManager::instance;
  ASSERT_TRUE(mm && pm);
  ASSERT_EQ(mm->missionList.size(), 2u);
  const MissionInfo& pick = *mm->missionList[1];
  const MissionInfo& finish = *mm->missionList[0];
  std::vector<SinglePlayer*> riders;
  for (engine::GameObject* o : pm->PassangerList)
    if (auto* w = o->getComponent<SinglePlayer>(); w && w->SpawnPointNum == pick.mid) riders.push_back(w);
  ASSERT_FALSE(riders.empty());

  ask("autopilot on");
  const auto* boarding = mm->gameObject().getComponent<PassengerBoarding>();
  bool sawBoarding = false, movedWhileOpen = false, allAboard = false;
  engine::Vec3 heldAt;
  for (int i = 0; i < 60 * 240 && !mm->MissionComplete; ++i) {
    ask("frames 1");
    if (boarding->boarding()) {
      if (!sawBoarding) heldAt = mm->PlayerIns->position();
      sawBoarding = true;
      movedWhileOpen = movedWhileOpen || engine::distance(mm->PlayerIns->position(), heldAt) > 0.05f;
    }
    if (!allAboard && sawBoarding && !boarding->boarding()) {
      allAboard = true;
      for (SinglePlayer* w : riders) allAboard = allAboard && w->transform().isChildOf(*mm->PlayerIns);
    }
  }
  ASSERT_TRUE(mm->MissionComplete) << "autopilot " << ask("field Autopilot.phase");
  EXPECT_TRUE(sawBoarding);
  EXPECT_FALSE(movedWhileOpen) << "the bus waits while the doors are open";
  EXPECT_TRUE(allAboard) << "every passenger of the stop got on before the doors closed";
  EXPECT_EQ(mm->PickText->text, std::to_string(riders.size()));
  // The finish: everybody is off the bus and stands by the finish stop; the seated ones carry its id.
  ask("frames 10");
  for (SinglePlayer* w : riders) {
    EXPECT_FALSE(w->transform().isChildOf(*mm->PlayerIns));
    EXPECT_LT(engine::distance(w->transform().position(), finish.transform().position()), 12.0f);
    EXPECT_EQ(w->ClipNum, SinglePlayer::kStanding);
    if (w->sit) {
      EXPECT_EQ(w->SpawnPointNum, finish.mid);
    }
  }
}

}  // namespace
}  // namespace test
