// A free drive counts the town's bus stops it reaches: they wait as pick-up stops placed in the
// scene, none of them is a level's finish, and a career level has none of them.
#include <gtest/gtest.h>

#include "engine/minimap/minimap_item.hpp"
#include "mission/mission_info.hpp"
#include "tests/mission/mission_fixture.hpp"

namespace test {
namespace {

std::vector<MissionInfo*> freeStops(engine::Scene& s) {
  std::vector<MissionInfo*> out;
  for (MissionInfo* m : s.findComponents<MissionInfo>())
    if (m->gameObject().name() == "FreeStop") out.push_back(m);
  return out;
}

TEST_F(MissionTest, AFreeDriveCountsTheTownsStopsItReaches) {
  load(0, 1);
  const std::vector<MissionInfo*> stops = freeStops(*scene);
  ASSERT_GE(stops.size(), 4u);
  EXPECT_EQ(mm->MissionCount, 0) << "a free drive creates no level stops";
  for (const MissionInfo* m : stops) {
    EXPECT_FALSE(m->IsThisFinish);
    EXPECT_TRUE(m->IsActive);
    EXPECT_TRUE(m->PickPointSign && m->PickPointSign->activeSelf());
    EXPECT_TRUE(m->MapIcon && m->MapIcon->shown);
  }
  parkOn(stops[0]->transform());
  seconds(3);
  EXPECT_FALSE(stops[0]->IsActive);
  EXPECT_EQ(mm->MissionNum, 1);
  EXPECT_EQ(text(mm->MissionText), "1");
}

TEST_F(MissionTest, ACareerLevelHasNoFreeStops) {
  load(0, 0);
  EXPECT_TRUE(freeStops(*scene).empty());
}

}  // namespace
}  // namespace test
