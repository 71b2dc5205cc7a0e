// Hazards and failure: the damage of collisions, every failure reason with its panel and its
// continue, checkpoints, and the volumes, loads and collisions that raise the events.
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "mission/mission_trigger.hpp"
#include "mission/transport_object.hpp"
#include "scenes/town_layout.hpp"
#include "tests/mission/mission_fixture.hpp"

namespace test {
namespace {

class FailureTest : public MissionTest {
 protected:
  void loadLevel(int level = 1) {
    load(level);
    gm->hooks.buttonIndexShow = [this](int i) { videos.push_back(i); };
  }
  // Holds the speed the mission reads (the controller off).
  void reportSpeed(float speed) {
    controller()->setEnabled(false);
    controller()->speed = speed;
  }
  // A trigger volume raising `event`, 6 m wide, at `at`.
  engine::GameObject& volume(const std::string& event, engine::Vec3 at) {
    engine::GameObject& o = scene->createObject("Volume" + event);
    o.transform().setPosition(at + engine::Vec3{0, 1.5f, 0});
    auto& box = o.addComponent<engine::BoxCollider>();
    box.size = {6, 3, 3};
    box.isTrigger = true;
    o.addComponent<MissionTrigger>().name = event;
    return o;
  }
  // The town's fall volume whose centre is nearest `at`, or null.
  const engine::GameObject* nearestFallVolume(engine::Vec3 at) const {
    const engine::GameObject* best = nullptr;
    for (const auto& o : scene->objects()) {
      const MissionTrigger* t = o->getComponent<MissionTrigger>();
      if (!t || t->name != "fall") continue;
      if (!best || engine::distance(o->transform().position(), at) < engine::distance(best->transform().position(), at))
        best = o.get();
    }
    return best;
  }
  // Something solid and static that is not the ground, 8 to 40 m from `from` along `direction`,
  // at the height of the bus's windscreen.
  bool solidAhead(engine::Vec3 from, engine::Vec3 direction, engine::RaycastHit& hit) {
    auto& physics = scene->extension<engine::PhysicsWorld>();
    return physics.raycast(from + engine::Vec3{0, 1.5f, 0}, direction, 40, engine::collision_group::kStatic, hit, false,
                           mm->PlayerRB) &&
           hit.distance > 8 && hit.body == nullptr && !hit.object->compareTag("Finish");
  }
  bool failed() const { return gm->GamePanel[2]->activeSelf(); }
  bool driving() { return gm->GamePanel[0]->activeSelf() && engine.time().timeScale() == 1.0f; }

  std::vector<int> videos;  // rewarded videos requested, by reward index
};

TEST_F(FailureTest, CollisionsCostHealthBySpeed) {
  struct Case {
    float speed;   // speed units
    float damage;  // health points
  };
  for (const Case& k : {Case{10, 2}, Case{30, 2}, Case{30.1f, 8}, Case{50, 8}, Case{50.1f, 12}}) {
    SCOPED_TRACE(k.speed);
    loadLevel();
    reportSpeed(k.speed);
    mm->MissionTriggerEvent("health");
    EXPECT_FLOAT_EQ(mm->FireSlider->value(), 100 - k.damage);
    EXPECT_EQ(text(mm->HealthPercentText), engine::fmt("{0}%", static_cast<int>(100 - k.damage)));
    EXPECT_FALSE(failed());
  }
}

TEST_F(FailureTest, AnEmptyHealthBarCrashesAndTheContinueGivesHalfBackWhereTheBusStands) {
  loadLevel();
  mm->FireSlider->setValue(6);
  reportSpeed(40);
  const engine::Vec3 at = bus().position();
  mm->MissionTriggerEvent("health");
  EXPECT_FLOAT_EQ(mm->FireSlider->value(), 0.0f);
  EXPECT_EQ(text(mm->HealthPercentText), "0%");
  EXPECT_TRUE(failed());
  EXPECT_EQ(text(mm->FailedTitleText), "CRASHED!");
  EXPECT_TRUE(mm->PlayerRB->isKinematic());
  mm->GameOverContinue();
  EXPECT_EQ(videos, std::vector<int>{7});
  mm->ContinueByAds();
  EXPECT_EQ(text(mm->HealthPercentText), "50%");
  EXPECT_TRUE(driving());
  EXPECT_FALSE(mm->PlayerRB->isKinematic());
  EXPECT_LT(engine::distance(bus().position(), at), 0.05f);
}

TEST_F(FailureTest, EveryReasonFillsThePanelAndItsContinueRevives) {
  struct Case {
    const char* event;
    int index;                 // "btnindex"
    const char* title;
    std::string line1, line2;  // empty: the scene's strings of that reason
    bool frozen;
    int sign;                  // 0 none, 1 crash, 2 time-out
  };
  const Case cases[] = {
      {"fall", 6, "Down Fall", "", "", true, 1},
      {"ground", 9, "Car Damaged", "Oh No! Transport Damaged", "Get Stronger and More Balanced Car.", true, 1},
      {"passanger", 10, "Worker Hit!", "Oh No! You have Hit the Worker", "Get Stronger and More Powerfull Car.", true, 0},
      {"timeout", 3, "OUT OF TIME", "", "", false, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.event);
    engine.prefs().setInt("money", 0);
    loadLevel(4);
    mm->FallString = "fell";
    mm->FallString2 = "fell 2";
    mm->TimeOutString = "late";
    mm->TimeOutString2 = "late 2";
    const std::string line1 = !k.line1.empty() ? k.line1 : k.index == 6 ? "fell" : "late";
    const std::string line2 = !k.line2.empty() ? k.line2 : k.index == 6 ? "fell 2" : "late 2";
    const engine::Vec3 checkpoint = bus().position();
    place(bus().position() + engine::Vec3{0, 0, 20}, bus().rotation());
    mm->VehicleActive();  // driving again
    if (k.index == 3) mm->MissionTime = 0;
    mm->MissionTriggerEvent(k.event);
    EXPECT_EQ(engine.prefs().getInt("btnindex"), k.index);
    EXPECT_EQ(text(mm->FailedTitleText), k.title);
    EXPECT_EQ(text(mm->FailedTitleText2), k.title);
    EXPECT_EQ(text(mm->FailedLineText), line1);
    EXPECT_EQ(text(mm->FailedLineText2), line2);
    EXPECT_EQ(text(mm->FailedLevelText), "LEVEL 5");
    EXPECT_EQ(text(mm->FailedTimerText), "<color=white>TIME:</color> " + MissionManager::ConvertSecToMin(mm->MissionTime));
    EXPECT_EQ(mm->PlayerRB->isKinematic(), k.frozen);
    EXPECT_EQ(mm->CrashedBse->activeSelf(), k.sign == 1);
    EXPECT_EQ(mm->TimeOutBse->activeSelf(), k.sign == 2);
    EXPECT_TRUE(failed());
    EXPECT_TRUE(mm->LevelFailAdPanel->activeSelf());
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.0f);
    EXPECT_FLOAT_EQ(engine.audio().masterVolume(), 0.0f);
    EXPECT_TRUE(gm->GamePauseState);
    videos.clear();
    mm->GameOverContinue();
    EXPECT_EQ(videos, std::vector<int>{k.index});
    EXPECT_TRUE(failed());  // nothing happens until the video pays out
    mm->ContinueByAds();
    EXPECT_TRUE(driving());
    EXPECT_FALSE(mm->LevelFailAdPanel->activeSelf());
    EXPECT_FALSE(mm->PlayerRB->isKinematic());
    if (k.index == 3) {
      EXPECT_FLOAT_EQ(mm->MissionTime, 60.0f);
    } else {
      EXPECT_LT(engine::distance(bus().position(), checkpoint), 0.05f);  // back at the checkpoint
    }
  }
}

TEST_F(FailureTest, AnUnknownEventOrATimeOutWithTimeLeftFailsNothing) {
  loadLevel();
  mm->MissionTriggerEvent("rain");
  EXPECT_FALSE(failed());
  EXPECT_EQ(text(mm->FailedLevelText), "LEVEL 2");  // the lines are written all the same
  mm->GameOverContinue();
  EXPECT_EQ(videos, std::vector<int>{3});  // no failure stored: the time-out's continue
}

TEST_F(FailureTest, AFallAfterACheckpointContinuesAtTheCheckpointWithTheHeadingDrivenIn) {
  // A level whose route passes the quarry's fall edge with a checkpoint gate at the pit's near end.
  const scenes::TownRect pit = scenes::TownLayout::standard().pit;
  int L = -1;
  std::size_t gateIndex = 0;
  for (std::size_t l = 0; l < levels().levels.size() && L < 0; ++l)
    for (std::size_t k = 0; k < levels().levels[l].checkpoints.size() && L < 0; ++k) {
      const engine::Vec3 p = levels().levels[l].checkpoints[k].position;
      if (pit.contains(p.x, p.z, 20)) {
        L = static_cast<int>(l);
        gateIndex = k;
      }
    }
  ASSERT_GE(L, 0) << "no level has a checkpoint by the quarry";
  SCOPED_TRACE("level " + std::to_string(L));
  loadLevel(L);
  const scenes::LevelPose& pose = level(L).checkpoints[gateIndex];
  engine::Transform* gate =
      mm->MapRoute[static_cast<std::size_t>(L)]->transform().find("Checkpoint" + std::to_string(gateIndex));
  ASSERT_NE(gate, nullptr);
  const engine::GameObject* fall = nearestFallVolume(gate->position());
  ASSERT_NE(fall, nullptr);
  // Driven into the gate at 20 degrees to the road: the respawn keeps the bus's heading, not the gate's.
  const engine::Quat driven = heading(pose) * engine::Quat::angleAxis(20, engine::Vec3::up());
  place(gate->position(), driven);
  EXPECT_LT(engine::distance(mm->PlayerCheckPoint->position(), gate->position()), 1e-4f);
  EXPECT_FALSE(failed());
  place(fall->transform().position(), heading(pose));
  EXPECT_TRUE(failed());
  EXPECT_EQ(text(mm->FailedTitleText), "Down Fall");
  mm->ContinueByAds();
  EXPECT_LT(engine::distance(bus().position(), gate->position()), 1e-3f);
  EXPECT_LT(engine::angleBetween(bus().rotation(), driven), 0.5f);
  ticks(25);  // released, the bus settles on its wheels there
  EXPECT_TRUE(driving());
  EXPECT_FALSE(failed());
}

TEST_F(FailureTest, OnlyTheBusBodyRaisesAVolumesEvent) {
  loadLevel();
  engine::GameObject& fall = volume("fall", bus().position() + engine::Vec3{0, 0, 40});
  engine::GameObject& crate = scene->createObject("Crate");
  crate.transform().setPosition(fall.transform().position());
  crate.addComponent<engine::BoxCollider>().size = {1, 1, 1};
  crate.addComponent<engine::RigidBody>().mass = 20;
  seconds(1);
  EXPECT_FALSE(failed());
}

TEST_F(FailureTest, ACheckpointByNameTakesTheBusPoseAndOffersTheContinue) {
  loadLevel();
  place(bus().position() + engine::Vec3{5, 0, 12}, engine::Quat::angleAxis(90, engine::Vec3::up()));
  mm->MissionTriggerEvent("checkpoint");
  EXPECT_LT(engine::distance(mm->PlayerCheckPoint->position(), bus().position()), 1e-4f);
  EXPECT_TRUE(mm->LevelFailAdPanel->activeSelf());
  EXPECT_FALSE(failed());
}

TEST_F(FailureTest, ALoadTouchingTheGroundFailsOnceAndDisappears) {
  loadLevel();
  engine::GameObject& load = scene->createObject("Load");
  load.transform().setPosition(bus().position() + engine::Vec3{8, 2, 0});
  load.addComponent<engine::BoxCollider>().size = {1, 1, 1};
  load.addComponent<engine::RigidBody>().mass = 50;
  load.addComponent<TransportObject>();
  seconds(1);
  EXPECT_TRUE(failed());
  EXPECT_EQ(text(mm->FailedTitleText), "Car Damaged");
  EXPECT_FALSE(load.activeSelf());
  mm->ContinueByAds();
  seconds(1);
  EXPECT_FALSE(failed());
}

TEST_F(FailureTest, HittingAWallCostsHealthAndTheGroundCostsNothing) {
  loadLevel();
  seconds(2);  // standing and settling on the ground
  EXPECT_FLOAT_EQ(mm->FireSlider->value(), 100.0f);
  // The town's nearest building or wall straight ahead of the start, turning by quarters.
  engine::RaycastHit wall;
  engine::Quat facing;
  bool found = false;
  for (int q = 0; q < 4 && !found; ++q) {
    facing = bus().rotation() * engine::Quat::angleAxis(90.0f * static_cast<float>(q), engine::Vec3::up());
    found = solidAhead(bus().position(), facing * engine::Vec3::forward(), wall);
  }
  ASSERT_TRUE(found) << "nothing solid round the start of the level";
  place(bus().position(), facing);
  mm->VehicleActive();  // the hand brake off again
  seconds(1);
  EXPECT_FLOAT_EQ(mm->FireSlider->value(), 100.0f);  // turned on the spot, still only ground touched
  mm->EngineActive();
  seconds(1.2);
  controller()->AIController = true;
  for (int i = 0; i < 8 * kTicksPerSecond && mm->FireSlider->value() == 100.0f; ++i) {
    controller()->gasInput = 1;
    ticks(1);
  }
  EXPECT_LT(mm->FireSlider->value(), 100.0f) << "the bus drove towards " << wall.object->name();
  // The health went at the wall, not on the way there: the front of the bus's body is at it.
  engine::Transform* body = bus().find("body");
  ASSERT_NE(body, nullptr);
  const engine::Vec3 nose =
      body->position() + body->forward() * (body->gameObject().getComponent<engine::BoxCollider>()->size.z / 2);
  EXPECT_LT(std::fabs((wall.point - nose).dot(facing * engine::Vec3::forward())), 2.0f)
      << wall.object->name() << " at " << wall.distance << " m";
}

}  // namespace
}  // namespace test
