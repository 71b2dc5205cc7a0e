// Stops: counting the wheels inside a stop's zone, the standstill that reaches it, the delivery
// bar, the order of pick-up stops and finish, and a bus driven into a stop by the physics.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/minimap/minimap_item.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "mission/player_event_trigger.hpp"
#include "tests/mission/mission_fixture.hpp"

namespace test {
namespace {

PlayerEventTrigger& counter(MissionInfo& s) {
  return *s.gameObject().getComponentInChildren<PlayerEventTrigger>(true);
}
engine::BoxCollider& zone(MissionInfo& s) { return *s.gameObject().getComponentInChildren<engine::BoxCollider>(true); }

class StopTest : public MissionTest {
 protected:
  // The bus without one of its six wheel volumes (true), or with all of them again.
  void removeWheel(bool removed) {
    engine::Transform* w = bus().find("WheelVolume5");
    ASSERT_NE(w, nullptr);
    w->gameObject().setActive(!removed);
  }
  // Moves the parked bus forward by `metres` along the stop.
  void shift(const MissionInfo& s, float metres) {
    place(bus().position() + s.transform().forward() * metres, bus().rotation());
  }
  // Parks the bus on `s` while the speed it reports is held at `speed` (the controller off).
  engine::VehicleController& parkReporting(MissionInfo& s, float speed) {
    engine::VehicleController& c = *controller();
    c.setEnabled(false);
    c.speed = speed;
    parkOn(s.transform());
    return c;
  }
  // How far the parked bus must back along `s` until its rear axle's wheel volumes are 0.3 m clear
  // of the zone's rear end, metres.
  float rearAxleOut(MissionInfo& s) {
    const engine::BoxCollider& box = zone(s);
    const engine::Transform& frame = box.transform();
    const float rearEnd = box.center.z - box.size.z / 2;  // along the stop, in the zone's frame
    float rearWheel = 1e9f;
    float radius = 0;
    for (int w = 0; w < 6; ++w) {
      engine::Transform* v = bus().find("WheelVolume" + std::to_string(w));
      rearWheel = std::min(rearWheel, frame.inverseTransformPoint(v->position()).z);
      radius = std::max(radius, v->gameObject().getComponent<engine::SphereCollider>()->radius);
    }
    return rearWheel - rearEnd + radius + 0.3f;
  }
  // Waits until the delivery bar has filled and closed.
  void waitForDelivery() { seconds(1.3); }
};

TEST_F(StopTest, SixWheelsAndAStandstillReachAPickUpStop) {
  load(1);  // the finish and one pick-up stop
  MissionInfo& pick = *stop(1);
  parkOn(pick.transform());
  ticks(2);
  EXPECT_EQ(counter(pick).WheelCount, 6);
  // Held by the hand brake (a frozen body), the wheel volumes stay under the bus.
  for (int w = 0; w < 6; ++w) {
    const engine::Vec3 local = bus().inverseTransformPoint(bus().find("WheelVolume" + std::to_string(w))->position());
    EXPECT_LT(std::abs(local.y), 1.0f) << w;
  }
  EXPECT_FALSE(pick.IsActive);
  EXPECT_EQ(mm->MissionNum, 1);
  EXPECT_EQ(text(mm->MissionText), "1/2");
  EXPECT_EQ(mm->mInfo, &pick);
  EXPECT_EQ(mm->CurrentStopId, pick.mid);
  EXPECT_EQ(mm->MissionTaskIndex, 1);
  EXPECT_EQ(pick.mIndex, 1);
  EXPECT_FALSE(pick.PickPointSign->activeSelf());
  EXPECT_FALSE(pick.MapIcon->shown);
  EXPECT_FALSE(zone(pick).enabled());
  EXPECT_TRUE(mm->DelieverPanel->activeSelf());
  EXPECT_FALSE(mm->HideControls->activeSelf());
  EXPECT_EQ(engine.prefs().getInt("levellock"), 1);
  EXPECT_FALSE(mm->MissionComplete);
}

TEST_F(StopTest, FiveWheelsNeverArmAndTheSixthWheelBackReArms) {
  load(1);
  MissionInfo& pick = *stop(1);
  removeWheel(true);
  parkOn(pick.transform());
  seconds(1);
  EXPECT_EQ(counter(pick).WheelCount, 5);
  EXPECT_FALSE(counter(pick).StopBus);
  EXPECT_TRUE(pick.IsActive);
  removeWheel(false);
  ticks(2);
  EXPECT_EQ(counter(pick).WheelCount, 6);
  EXPECT_FALSE(pick.IsActive);
}

TEST_F(StopTest, RearWheelsOutDisarmAndBackInReArm) {
  load(1);
  MissionInfo& pick = *stop(1);
  engine::VehicleController& c = parkReporting(pick, 3);
  ticks(2);
  ASSERT_TRUE(counter(pick).triggerStay);
  const float back = rearAxleOut(pick);
  shift(pick, -back);  // backed until the rear axle has left the zone
  ticks(2);
  EXPECT_LE(counter(pick).WheelCount, 5);
  EXPECT_FALSE(counter(pick).StopBus);
  EXPECT_FALSE(counter(pick).triggerStay);
  c.speed = 0;
  ticks(5);
  EXPECT_TRUE(pick.IsActive);
  shift(pick, back);
  ticks(2);
  EXPECT_EQ(counter(pick).WheelCount, 6);
  EXPECT_FALSE(pick.IsActive);
}

TEST_F(StopTest, RollingAtSixTenthsMissesTheStopAndAtHalfReachesIt) {
  load(1);
  MissionInfo& pick = *stop(1);
  engine::VehicleController& c = parkReporting(pick, 0.6f);
  seconds(1);
  EXPECT_TRUE(pick.IsActive);
  EXPECT_TRUE(counter(pick).triggerStay);
  c.speed = 0.5f;  // rounds to 0 (halves go to the even neighbour)
  ticks(1);
  EXPECT_FALSE(pick.IsActive);
  EXPECT_FALSE(counter(pick).triggerStay);
}

TEST_F(StopTest, TheDeliveryBarFillsInStepsThenThePromptShowsForTwoSeconds) {
  struct Case {
    float step, fill;              // DelieverTimeStep, ImageFillAmount
    std::vector<std::string> texts;  // the percentages in order
    float closesAfter;             // seconds from opening to closing
  };
  const Case cases[] = {
      {0.1f, 0.1f, {"10%", "20%", "30%", "40%", "50%", "60%", "70%", "80%", "90%", "100%"}, 1.1f},
      {0.2f, 0.25f, {"25%", "50%", "75%", "100%"}, 1.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.step);
    load(1);
    mm->DelieverTimeStep = k.step;
    mm->ImageFillAmount = k.fill;
    mm->DelieverProgressText->text.clear();  // only what the bar writes counts
    mm->DeliverPanelAnimate(true);
    EXPECT_TRUE(mm->DelieverPanel->activeSelf());
    std::vector<std::string> seen;
    int closedAt = -1;
    for (int i = 1; i <= 100 && closedAt < 0; ++i) {
      ticks(1);
      const std::string& now = text(mm->DelieverProgressText);
      if (!now.empty() && (seen.empty() || seen.back() != now)) seen.push_back(now);
      if (!mm->DelieverPanel->activeSelf()) closedAt = i;
    }
    EXPECT_EQ(seen, k.texts);
    EXPECT_NEAR(closedAt * 0.02f, k.closesAfter, 0.021f);
    EXPECT_TRUE(mm->HideControls->activeSelf());
    ASSERT_NE(gm->DelieverPrompt, nullptr);
    EXPECT_TRUE(gm->DelieverPrompt->activeSelf());
    seconds(1.9);
    EXPECT_TRUE(gm->DelieverPrompt->activeSelf());
    seconds(0.2);
    EXPECT_FALSE(gm->DelieverPrompt->activeSelf());
  }
}

TEST_F(StopTest, TheFinishCountsOnlyAfterEveryPickUpStop) {
  const int L = levelWhere([](const scenes::LevelEntry& e) { return e.LevelPick == 2; });
  ASSERT_GE(L, 0) << "no level has two pick-up stops";
  load(L);  // the finish and two pick-up stops
  MissionInfo& finish = *stop(0);
  parkOn(finish.transform());
  seconds(0.5);
  EXPECT_TRUE(finish.IsActive);
  EXPECT_EQ(mm->MissionNum, 0);
  for (std::size_t i : {1u, 2u}) {
    leave();
    parkOn(stop(i)->transform());
    ticks(2);
    EXPECT_FALSE(stop(i)->IsActive);
    waitForDelivery();
  }
  EXPECT_EQ(text(mm->MissionText), "2/3");
  // The second standstill on a stop already reached does nothing: its zone is off.
  leave();
  parkOn(stop(2)->transform());
  seconds(0.5);
  EXPECT_EQ(mm->MissionNum, 2);
  const int before = money();
  leave();
  parkOn(finish.transform());
  ticks(2);
  EXPECT_EQ(text(mm->MissionText), "3/3");
  EXPECT_TRUE(mm->MissionComplete);
  EXPECT_FALSE(finish.IsActive);
  EXPECT_GT(money(), before);  // paid at once
  EXPECT_FALSE(gm->GamePanel[3]->activeSelf());
  seconds(0.1);
  EXPECT_TRUE(gm->GamePanel[3]->activeSelf());
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.0f);
  EXPECT_EQ(engine.prefs().getInt("ratestarcount"), 1);
}

TEST_F(StopTest, ABusDrivenIntoTheStopAndBrakedToAStandReachesIt) {
  // A level that starts on the lane behind its first pick-up stop: the bus drives straight into it.
  const int L = levelWhere([](const scenes::LevelEntry& e) {
    const engine::Vec3 along = heading(e.DropPos3) * engine::Vec3::forward();
    const engine::Vec3 to = e.DropPos3.position - e.StartPos.position;
    return e.LevelPick >= 1 && (heading(e.StartPos) * engine::Vec3::forward()).dot(along) > 0.99f &&
           to.dot(along) > 20 && (to - along * to.dot(along)).length() < 1;
  });
  ASSERT_GE(L, 0) << "no level starts behind its first pick-up stop";
  load(L);
  MissionInfo& pick = *stop(1);
  const engine::Vec3 along = pick.transform().forward();
  mm->EngineActive();
  seconds(1.2);
  ASSERT_TRUE(mm->engineOn());
  engine::VehicleController* c = controller();
  c->AIController = true;  // the test holds the pedals
  auto left = [&] { return (pick.transform().position() - bus().position()).dot(along); };  // metres to go
  for (int i = 0; i < 60 * kTicksPerSecond && pick.IsActive; ++i) {
    const float v = c->speed / engine::VehicleController::kSpeedUnit;  // m/s
    const bool brake = left() < v * v / 6 + 0.5f;  // about 3 m/s² of braking
    c->gasInput = !brake && c->speed < 20 ? 0.6f : 0;
    c->brakeInput = brake ? 1.0f : 0;
    ticks(1);
  }
  EXPECT_FALSE(pick.IsActive) << "bus " << left() << " m short of the stop, "
                              << pick.transform().inverseTransformPoint(bus().position()).x << " m aside";
  EXPECT_EQ(counter(pick).WheelCount, 6);
  EXPECT_EQ(mm->MissionNum, 1);
}

}  // namespace
}  // namespace test
