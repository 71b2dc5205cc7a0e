// Passengers in the real play scene: they wait at the pick-up stops, board through the opened
// doors when the bus has reached the stop, are counted once each, ride along, and the drop-off
// marks of the passenger counter; the bus door slide.
#include <vector>

#include "ambient/passenger_boarding.hpp"
#include "ambient/single_player.hpp"
#include "engine/anim/animator.hpp"
#include "engine/ui/tween.hpp"
#include "engine/vehicles/chase_camera.hpp"
#include "mission/passanger_manager.hpp"
#include "tests/mission/mission_fixture.hpp"
#include "vehicle/car_cam_manager.hpp"

namespace test {
namespace {

// Takes a loaded level through a pick-up: the passengers waiting, the bus arriving, doors opening,
// boarding, counting and doors shutting, plus the drop-off marks and the door slide alone. Stop 1
// is the pick-up and stop 0 the finish. A passenger belongs to a stop while its SpawnPointNum
// equals the stop's mid, which is how walkersOf finds it. The helpers read the live scene objects
// on each call, so load has to come first. Boarding advances only as the tests step the game, so
// they poll boarding() under a step limit.
class PassengersTest : public MissionTest {
 protected:
  PassangerManager& pm() const { return *PassangerManager::instance; }
  PassengerBoarding& boarding() const { return *mm->gameObject().getComponent<PassengerBoarding>(); }
  // The passengers waiting at (or taken from) the stop with identity `mid`.
  std::vector<SinglePlayer*> walkersOf(int mid) const {
    std::vector<SinglePlayer*> out;
    // Objects without a SinglePlayer are passed over, and the list order is kept, which the slot
    // check below relies on.
    for (engine::GameObject* o : pm().PassangerList)
      if (auto* w = o->getComponent<SinglePlayer>(); w && w->SpawnPointNum == mid) out.push_back(w);
    return out;
  }
  bool near(engine::Vec3 a, engine::Vec3 b, float tol = 1e-3f) const { return engine::distance(a, b) < tol; }
};

TEST_F(PassengersTest, EveryPickUpStopHasOneToThreePassengersWaitingOnItsSpawnSlots) {
  load(0);
  ASSERT_EQ(mm->missionList.size(), 2u);
  EXPECT_TRUE(walkersOf(stop(0)->mid).empty()) << "nobody waits at the finish";
  const auto waiting = walkersOf(stop(1)->mid);
  ASSERT_GE(waiting.size(), 1u);
  ASSERT_LE(waiting.size(), 3u);
  EXPECT_EQ(waiting.size(), mm->usedValues.size());
  for (std::size_t i = 0; i < waiting.size(); ++i) {
    SinglePlayer& w = *waiting[i];
    EXPECT_TRUE(w.gameObject().activeInHierarchy());
    EXPECT_FALSE(w.FollowOn);
    EXPECT_EQ(w.animator, w.gameObject().getComponent<engine::Animator>()) << "a clone animates its own figure";
    // The i-th passenger pairs with the i-th used slot number: with usedValues {2, 0} the first
    // must stand on SpawnPos[2] and the second on SpawnPos[0].
    const engine::Transform* slot = stop(1)->SpawnPos[static_cast<std::size_t>(mm->usedValues[i])];
    EXPECT_TRUE(near(w.transform().position(), slot->position()));
  }
}

TEST_F(PassengersTest, AtAPickUpStopTheDoorsOpenPassengersBoardOnceCountedAndTheDoorsClose) {
  load(0);
  MissionInfo& pick = *stop(1);
  // Gathered before the bus arrives, so the later checks cover these same passengers whatever
  // SpawnPointNum holds by then.
  const auto waiting = walkersOf(pick.mid);
  ASSERT_FALSE(waiting.empty());
  ASSERT_EQ(mm->DoorIndex.size(), 3u);
  CarCamManager* cam = CarCamManager::instance;
  ticks(2);
  ASSERT_TRUE(cam->carCamera->enabled());
  parkOn(pick.transform());
  ticks(3);
  ASSERT_FALSE(pick.IsActive) << "the stop has been reached";
  EXPECT_TRUE(boarding().boarding());
  EXPECT_TRUE(mm->IsDoorOpen);
  EXPECT_TRUE(mm->DoorActiveCal);
  ASSERT_FALSE(pick.DoorAnimation.empty());
  // The door tween may already have finished within the three steps, so either state counts as
  // started.
  EXPECT_TRUE(pick.DoorAnimation[0]->isPlaying() || pick.DoorAnimation[0]->progress() == 1.0f);

  // Walk in; sample the camera on every step.
  int viewChanges = 0;
  // Only a change from chase camera on to off is counted: on, off, off, on gives one, and the
  // return to the chase camera adds nothing.
  bool following = cam->carCamera->enabled();
  bool doorWasOpen = false;
  // A step is 0.02 s, so this waits at most 30 seconds; the check after the loop tells a finished
  // boarding from a timeout.
  for (int t = 0; t < 50 * 30 && boarding().boarding(); ++t) {
    ticks(1);
    if (following && !cam->carCamera->enabled()) ++viewChanges;  // the passengers' view
    following = cam->carCamera->enabled();
    // DoorIndex holds the door itself, then its open pose, then its shut pose. The flag latches,
    // because the door is shut again by the time it is checked.
    doorWasOpen = doorWasOpen || near(mm->DoorIndex[0]->position(), mm->DoorIndex[1]->position());
  }
  EXPECT_FALSE(boarding().boarding()) << "boarding ends";
  EXPECT_TRUE(doorWasOpen);
  EXPECT_FALSE(mm->IsDoorOpen);
  EXPECT_TRUE(near(mm->DoorIndex[0]->position(), mm->DoorIndex[2]->position())) << "the door is shut again";
  EXPECT_TRUE(pick.DoorAnimation[0]->playingBackwards());
  EXPECT_EQ(viewChanges, 1) << "one camera change for the burst";
  EXPECT_TRUE(cam->carCamera->enabled()) << "the chase camera follows the bus again";
  EXPECT_EQ(pm().PickCountUI, static_cast<int>(waiting.size()));
  EXPECT_EQ(text(mm->PickText), std::to_string(waiting.size()));
  for (SinglePlayer* w : waiting) {
    EXPECT_TRUE(w->Counting);
    EXPECT_FALSE(w->FollowOn);
    EXPECT_TRUE(w->ClipNum == SinglePlayer::kSeated || w->ClipNum == SinglePlayer::kStanding);
    // Comparing the two flags ties them both ways: the seated clip without sit fails, and so does
    // sit without the seated clip.
    EXPECT_EQ(w->ClipNum == SinglePlayer::kSeated, w->sit);
    EXPECT_TRUE(w->transform().isChildOf(bus())) << "aboard";
  }

  // They ride along with the bus.
  const engine::Vec3 before = waiting[0]->transform().position();
  const engine::Vec3 busBefore = bus().position();
  // The rotation is kept on purpose: in a turn, a passenger away from the bus's pivot would move
  // by a different amount than the bus.
  place(busBefore + engine::Vec3{0, 0, 30}, bus().rotation());
  EXPECT_TRUE(near(waiting[0]->transform().position() - before, bus().position() - busBefore, 0.05f));
}

TEST_F(PassengersTest, TheBusIsHeldWhileTheDoorsAreOpen) {
  load(0);
  MissionInfo& pick = *stop(1);
  parkOn(pick.transform());
  mm->VehicleActive();  // the hand brake off again: only the boarding holds the bus
  ticks(5);
  ASSERT_TRUE(boarding().boarding());
  const engine::Vec3 at = bus().position();
  for (int t = 0; t < 50 * 30 && boarding().boarding(); ++t) {
    ticks(1);
    // Measured from the spot where the hold began, not from the step before, so a slow creep adds
    // up and is caught.
    ASSERT_LT(engine::distance(bus().position(), at), 0.01f) << "held at step " << t;
  }
  EXPECT_FALSE(mm->PlayerRB->isKinematic()) << "free to drive on once the doors are shut";
}

TEST_F(PassengersTest, DropOffMarksOnlySeatedPassengers) {
  load(0);
  auto waiting = walkersOf(stop(1)->mid);
  ASSERT_FALSE(waiting.empty());
  // Seat the first of the list's passengers and stand the others.
  for (engine::GameObject* o : pm().PassangerList) o->getComponent<SinglePlayer>()->sit = false;
  // The waiting passengers come from this same list, so the check that they are not empty also
  // makes index 0 valid.
  SinglePlayer& seated = *pm().PassangerList[0]->getComponent<SinglePlayer>();
  seated.sit = true;
  // An arbitrary id, which works as long as no other passenger already carries it.
  mm->CurrentStopId = 77;
  mm->usedValues = {5, 6};
  pm().AllPassangerDrop(true);
  EXPECT_EQ(seated.SpawnPointNum, 77);
  EXPECT_TRUE(mm->usedValues.empty());
  for (std::size_t i = 1; i < pm().PassangerList.size(); ++i)
    EXPECT_NE(pm().PassangerList[i]->getComponent<SinglePlayer>()->SpawnPointNum, 77);

  // Set to non-zero values so that the resets below can be seen.
  mm->CurrentPassCount = 3;
  pm().DropCount = 2;
  // With false the seated passenger's mark goes from 77 to 0, usedValues gains one entry for it,
  // and sitPassCount counts it.
  pm().AllPassangerDrop(false);
  EXPECT_EQ(seated.SpawnPointNum, 0);
  EXPECT_EQ(mm->usedValues, std::vector<int>{0});
  EXPECT_EQ(pm().sitPassCount, 1);
  EXPECT_EQ(mm->CurrentPassCount, 0);
  EXPECT_EQ(pm().DropCount, 0);
}

TEST_F(PassengersTest, TheDoorSlidesAtDoorSpeedWithoutOvershootingOrTurning) {
  load(0);
  ASSERT_EQ(mm->DoorIndex.size(), 3u);
  engine::Transform& door = *mm->DoorIndex[0];
  const engine::Vec3 open = mm->DoorIndex[1]->position(), shut = mm->DoorIndex[2]->position();
  const float travel = engine::distance(open, shut);
  // Leaves room for the speed check: the door must still be on its way after the 0.2 units it
  // slides there.
  ASSERT_GT(travel, 0.5f);
  // The open and shut poses were read once as world positions, so a rolling bus would carry the
  // door away from them.
  mm->PlayerRB->setKinematic(true);  // the bus stands still
  const engine::Quat turn = door.rotation();
  mm->IsDoorOpen = true;
  mm->DoorActiveCal = false;
  ticks(10);
  EXPECT_TRUE(near(door.position(), shut)) << "no slide while it is not running";
  mm->DoorSpeed = 2;
  mm->DoorActiveCal = true;
  ticks(5);
  // Five steps of 0.02 s at speed 2 make 0.2 units from the shut pose.
  EXPECT_NEAR(engine::distance(door.position(), shut), 5 * 2 * 0.02f, 1e-3f);
  // Another 50 steps would allow 2 more units, so a door that did not stop at the open pose would
  // be seen past it.
  ticks(50);
  EXPECT_TRUE(near(door.position(), open)) << "lands on the open pose";
  EXPECT_NEAR(door.rotation().w, turn.w, 1e-5f);
  EXPECT_NEAR(door.rotation().y, turn.y, 1e-5f);
  // DoorActiveCal is still on, so clearing this flag alone sends the door back.
  mm->IsDoorOpen = false;
  ticks(50);
  EXPECT_TRUE(near(door.position(), shut));
}

}  // namespace
}  // namespace test
