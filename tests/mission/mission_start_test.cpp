// The level's start: stops by LevelPick, the vehicle at the start pose, the route, the modes, the
// first play's engine tutorial, and level data that cannot be played.
#include <algorithm>
#include <climits>
#include <string>

#include "engine/minimap/minimap_item.hpp"
#include "tests/mission/mission_fixture.hpp"

namespace test {
namespace {

// Within 5 cm: a bus placed on the ground settles on its springs in the first step.
bool samePlace(const engine::Transform& a, const engine::Transform& b) {
  return engine::distance(a.position(), b.position()) < 0.05f;
}

TEST_F(MissionTest, LevelPickDecidesTheStopsAndTheFinishComesFirst) {
  struct Case {
    int pick;             // LevelPick of the level played (the first level of the table with it)
    int stops;            // stops created
    const char* counter;  // the stop counter at the start
  };
  for (const Case& k : {Case{0, 1, "0/1"}, Case{1, 2, "0/2"}, Case{2, 3, "0/3"}, Case{3, 4, "0/4"}}) {
    const int L = levelWhere([&](const scenes::LevelEntry& e) { return e.LevelPick == k.pick; });
    SCOPED_TRACE("LevelPick " + std::to_string(k.pick) + ", level " + std::to_string(L));
    ASSERT_GE(L, 0) << "no level has this LevelPick";
    const auto l = static_cast<std::size_t>(L);
    load(L);
    ASSERT_EQ(mm->MissionCount, k.stops);
    EXPECT_EQ(text(mm->MissionText), k.counter);
    const MissionManager::Poses* poses[] = {&mm->DropPos2, &mm->DropPos3, &mm->DropPos4, &mm->DropPos5};
    const scenes::LevelPose* table[] = {&level(L).DropPos2, &level(L).DropPos3, &level(L).DropPos4, &level(L).DropPos5};
    for (int i = 0; i < k.stops; ++i) {
      MissionInfo* s = stop(static_cast<std::size_t>(i));
      const auto p = static_cast<std::size_t>(i);
      EXPECT_TRUE(samePlace(s->transform(), *(*poses[p])[l])) << i;
      EXPECT_LT(engine::distance(s->transform().position(), table[p]->position), 0.05f) << i;
      EXPECT_LT(engine::angleBetween(s->transform().rotation(), heading(*table[p])), 0.5f) << i;
      EXPECT_EQ(s->IsThisFinish, i == 0);
      EXPECT_EQ(s->mid, s->gameObject().instanceId());
      EXPECT_EQ(s->DropPointSign->activeSelf(), i == 0);
      EXPECT_EQ(s->PickPointSign->activeSelf(), i != 0);
      ASSERT_NE(s->MapIcon, nullptr);
      EXPECT_TRUE(s->MapIcon->shown);
      EXPECT_EQ(s->MapIcon->color.g, i == 0 ? 1.0f : 0.0f);
      EXPECT_EQ(s->MapIcon->color.r, i == 0 ? 0.0f : 1.0f);
    }
    EXPECT_TRUE(samePlace(bus(), *mm->StartPos[l]));
    EXPECT_LT(engine::distance(bus().position(), level(L).StartPos.position), 0.05f);
    EXPECT_TRUE(samePlace(*mm->PlayerCheckPoint, bus()));
    for (std::size_t r = 0; r < mm->MapRoute.size(); ++r)
      EXPECT_EQ(mm->MapRoute[r]->activeSelf(), r == l) << r;
    // One physics step has run since the start.
    EXPECT_NEAR(mm->MissionTime, level(L).MissionTime - 0.02f, 1e-4f);
    EXPECT_FLOAT_EQ(mm->FireSlider->value(), 100.0f);
    EXPECT_EQ(text(mm->HealthPercentText), "100%");
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
  }
}

TEST_F(MissionTest, ModesSetTheirFlagsAndFreeModeCreatesNoStop) {
  struct Case {
    int mode;
    bool free, time;
  };
  // A level with every pick-up stop: each mode but free mode builds all four stops.
  const int L = levelWhere([](const scenes::LevelEntry& e) { return e.LevelPick == 3; });
  ASSERT_GE(L, 0) << "no level has LevelPick 3";
  for (const Case& k : {Case{0, false, false}, Case{1, true, false}, Case{2, false, true}, Case{3, false, false}}) {
    SCOPED_TRACE(k.mode);
    load(L, k.mode, [](MissionManager& m) {
      m.FireSlider->maxValue = 100;
      m.FireSlider->setValue(40);  // free mode leaves the health bar as the scene set it
    });
    EXPECT_EQ(mm->IsFreeMode, k.free);
    EXPECT_EQ(mm->IsTimeMode, k.time);
    EXPECT_EQ(mm->TaskObjectBse->activeSelf(), !k.free);
    EXPECT_EQ(mm->MissionCount, k.free ? 0 : 4);
    EXPECT_EQ(text(mm->MissionText), k.free ? "0" : "0/4");
    EXPECT_FLOAT_EQ(mm->FireSlider->value(), k.free ? 40.0f : 100.0f);
  }
}

TEST_F(MissionTest, FirstPlayShowsTheEngineTutorialPausedAndClosingItStartsTheEngine) {
  engine.prefs().deleteAll();  // a fresh save
  load();
  EXPECT_EQ(engine.prefs().getInt("enginestarttut"), 1);
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.0f);
  EXPECT_TRUE(mm->TutorialPrompt->activeSelf());
  ASSERT_NE(gm->MinimapObj, nullptr);
  EXPECT_FALSE(gm->MinimapObj->activeSelf());
  EXPECT_FALSE(mm->engineOn());
  mm->EngineTutorial(false);
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
  EXPECT_FALSE(mm->TutorialPrompt->activeSelf());
  EXPECT_TRUE(gm->MinimapObj->activeSelf());
  seconds(1.2);
  EXPECT_TRUE(mm->engineOn());
}

TEST_F(MissionTest, LaterPlaysStartRunningWithTheEngineOff) {
  load();
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
  EXPECT_FALSE(mm->TutorialPrompt->activeSelf());
  seconds(1.2);
  EXPECT_FALSE(mm->engineOn());
}

TEST_F(MissionTest, BrokenLevelDataIsReportedByTableAndIndexAndTheLevelDoesNotStart) {
  struct Case {
    const char* what;
    std::function<void(MissionManager&)> breakIt;
    std::string message;  // a part of the logged error
  };
  // DropPos5 is read only for a level with three pick-up stops; the passengers' spawn slots first
  // for the first level with a pick-up stop (an early level: it draws up to three passengers).
  const int three = levelWhere([](const scenes::LevelEntry& e) { return e.LevelPick == 3; });
  const int firstPickUp = levelWhere([](const scenes::LevelEntry& e) { return e.LevelPick >= 1; });
  ASSERT_GE(three, 0);
  ASSERT_GE(firstPickUp, 0);
  ASSERT_LT(firstPickUp, 7);
  const auto t = static_cast<std::size_t>(three);
  const Case cases[] = {
      {"pick out of range", [](MissionManager& m) { m.LevelPick[5] = 4; }, "LevelPick index 5 is 4, outside 0 to 3"},
      {"short time table", [](MissionManager& m) { m.MissionTimeList.resize(12); },
       "MissionTimeList has no entry for level 12"},
      {"random draws need 19 levels", [](MissionManager& m) { m.MissionTCoinList.resize(18); },
       "MissionTCoinList has no entry for level 18"},
      {"missing pick-up pose", [t](MissionManager& m) { m.DropPos5[t] = nullptr; },
       "DropPos5 index " + std::to_string(three) + " is missing"},
      {"too few spawn slots", [](MissionManager& m) { m.missionInfo->SpawnPos.resize(2); },
       "SpawnPos has 2 slots, level index " + std::to_string(firstPickUp) + " draws 3 passengers"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    load(1, 0, k.breakIt);
    EXPECT_TRUE(engine.log().contains(k.message)) << mm->levelError();
    EXPECT_NE(mm->levelError().find("the level does not start"), std::string::npos);
    EXPECT_EQ(mm->MissionCount, 0);
    const float clock = mm->MissionTime;
    seconds(1);
    EXPECT_FLOAT_EQ(mm->MissionTime, clock);
    EXPECT_FALSE(gm->GamePanel[2]->activeSelf());  // no time-out either
  }
}

TEST_F(MissionTest, ALevelNumberOutsideTheTablesPlaysTheNearestLevel) {
  struct Case {
    int stored;   // "levelnumber" in the save
    int played;   // the level that starts
  };
  const Case cases[] = {{25, 19}, {INT_MAX, 19}, {-3, 0}, {INT_MIN, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.stored);
    load(k.stored);
    EXPECT_EQ(mm->levelError(), "");
    EXPECT_EQ(mm->LvlNumver, k.played);
    EXPECT_EQ(engine.prefs().getInt("levelnumber"), k.played);
    EXPECT_GE(mm->MissionCount, 1);
  }
}

TEST_F(MissionTest, PickUpStopsDrawDistinctSpawnSlots) {
  for (int level : {1, 9}) {
    load(level);
    const MissionInfo* last = stop(static_cast<std::size_t>(mm->MissionCount - 1));
    std::vector<int> slots = mm->usedValues;
    ASSERT_FALSE(slots.empty());
    EXPECT_LE(slots.size(), level >= 7 ? 1u : 3u);
    std::sort(slots.begin(), slots.end());
    EXPECT_EQ(std::adjacent_find(slots.begin(), slots.end()), slots.end());
    for (int s : slots) EXPECT_LT(s, static_cast<int>(last->SpawnPos.size()));
  }
}

}  // namespace
}  // namespace test
