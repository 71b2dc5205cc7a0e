// The vehicle set-up of the play scene: selection, control schemes, upgrades, trailer, cargo cars,
// the pedal hook and the speed answer.
#include <gtest/gtest.h>

#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/ui/button.hpp"
#include "scenes/vehicle_catalog.hpp"
#include "tests/vehicle/play_scene_fixture.hpp"
#include "vehicle/onclick_gas.hpp"
#include "vehicle/part_manager.hpp"
#include "vehicle/trailer_manager.hpp"

namespace {

using testing_play::PlaySceneTest;

TEST_F(PlaySceneTest, EveryGarageVehicleStandsInGarageOrderAndOnlyTheChosenOneRuns) {
  engine.prefs().setInt("vehiclenumber", 2);
  load();
  const auto& catalog = scenes::VehicleCatalog::standard();
  ASSERT_NE(vm, nullptr);
  ASSERT_EQ(vm->vehicles.size(), catalog.vehicles.size());
  ASSERT_EQ(vm->VehicleRef.size(), catalog.vehicles.size());
  ASSERT_EQ(vm->VehiclePart.size(), catalog.vehicles.size());
  for (std::size_t i = 0; i < vm->vehicles.size(); ++i) {
    EXPECT_EQ(vm->vehicles[i]->activeSelf(), i == 2) << i;
    EXPECT_EQ(vm->VehicleRef[i]->enabled(), i == 2) << i;
    // Distinct handling per vehicle, from the data file.
    EXPECT_EQ(vm->VehicleRef[i]->handling.mass, catalog.vehicles[i].handling.mass);
    PartManager* p = vm->VehiclePart[i];
    for (auto* o : {p->LeftLight, p->RightLight, p->HeadLight1, p->HeadLight2, p->DriverModel}) EXPECT_NE(o, nullptr);
    for (auto* t : {p->CameraPos1, p->CameraPos2, p->CameraPos3, p->CameraPos4, p->MirrorCamTrans}) EXPECT_NE(t, nullptr);
  }
  EXPECT_EQ(vm->vehicleNum, 2);
  EXPECT_EQ(vm->Vehicle(), vm->vehicles[2]);
}

TEST_F(PlaySceneTest, SelectVehicleOutOfRangeChangesNothing) {
  load();
  for (int bad : {-1, 4, 99}) {
    vm->SelectVehicle(bad);
    EXPECT_EQ(vm->vehicleNum, 0);
    EXPECT_EQ(engine.prefs().getInt("vehiclenumber"), 0);
    EXPECT_TRUE(vm->vehicles[0]->activeSelf());
  }
}

TEST_F(PlaySceneTest, SetControlsSetsTheSteeringFlagsOfTheSelectedController) {
  struct Case {
    int mode;
    bool wheel, tilt;  // expected flags, starting from wheel=false, tilt=false... then as left
  };
  load();
  engine::VehicleController* c = controller();
  ASSERT_NE(c, nullptr);
  const Case cases[] = {{1, true, false}, {3, false, true}, {7, false, true}, {2, false, false}, {0, false, false}};
  for (const Case& k : cases) {
    vm->SetControls(k.mode);
    EXPECT_EQ(engine.prefs().getInt("controls"), k.mode);
    EXPECT_EQ(c->steeringWheelControl, k.wheel) << "mode " << k.mode;
    EXPECT_EQ(c->useAccelerometerForSteer, k.tilt) << "mode " << k.mode;
  }
}

TEST_F(PlaySceneTest, AbsentControlsAreStoredAsZeroAndKeepTheBuiltFlags) {
  ASSERT_FALSE(engine.prefs().hasKey("controls"));
  load();
  EXPECT_TRUE(engine.prefs().hasKey("controls"));
  EXPECT_EQ(engine.prefs().getInt("controls"), 0);
  EXPECT_FALSE(controller()->steeringWheelControl);
  EXPECT_FALSE(controller()->useAccelerometerForSteer);
}

TEST_F(PlaySceneTest, UpgradeLevelsBecomeTheControllersDrivingValues) {
  // Base 4500, 10, 6500 for vehicle 0; levels engine 2, steer 1, brake 3.
  engine.prefs().setInt("vehicle0engine", 2);
  engine.prefs().setInt("vehicle0steer", 1);
  engine.prefs().setInt("vehicle0brake", 3);
  load();
  const auto& base = scenes::VehicleCatalog::standard().vehicles[0].config;
  EXPECT_EQ(controller()->engineTorque, static_cast<float>(base.engine + 1000));
  EXPECT_EQ(controller()->highspeedsteerAngle, static_cast<float>(base.steer + 2));
  EXPECT_EQ(controller()->brake, static_cast<float>(base.brake + 1500));
}

TEST_F(PlaySceneTest, TheCoachShowsALoadFromTrailerLevel) {
  struct Case {
    int level;
    std::vector<int> allowed;  // load numbers it may show
  };
  // trailerLevel is {0, 1, 2}; the coach carries three loads, so early levels pick among the
  // first two entries and levels from 2 on show the last.
  for (const Case& k : {Case{0, {0, 1}}, Case{1, {0, 1}}, Case{2, {2}}, Case{9, {2}}}) {
    engine.prefs().setInt("vehiclenumber", 2);
    engine.prefs().setInt("levelnumber", k.level);
    load();
    ASSERT_NE(vm->tManager, nullptr);
    const int shown = vm->tManager->CurrentTrailer;
    EXPECT_NE(std::find(k.allowed.begin(), k.allowed.end(), shown), k.allowed.end()) << "level " << k.level;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(vm->tManager->PlayerLoader[static_cast<std::size_t>(i)]->activeSelf(), i == shown);
    EXPECT_TRUE(vm->tManager->Trailer->activeSelf());
    EXPECT_TRUE(vm->TrailerOn);
  }
}

TEST_F(PlaySceneTest, SetTrailerOnAndResetTrailer) {
  engine.prefs().setInt("vehiclenumber", 2);
  load();
  vm->SetTrailerOn(1);
  EXPECT_EQ(vm->tManager->CurrentTrailer, 1);
  EXPECT_TRUE(vm->tManager->PlayerLoader[1]->activeSelf());
  vm->tManager->Trailer->transform().setLocalRotation(engine::Quat::angleAxis(20, engine::Vec3::up()));
  vm->tManager->resetTrailer();
  EXPECT_NEAR(vm->tManager->Trailer->transform().localRotation().w, 1.0f, 1e-6f);
  // Without trailers in the scene both do nothing.
  vm->IsTrailerActive = false;
  vm->SetTrailerOn(0);
  EXPECT_EQ(vm->tManager->CurrentTrailer, 1);
  vm->tManager->Trailer->transform().setLocalRotation(engine::Quat::angleAxis(20, engine::Vec3::up()));
  vm->tManager->resetTrailer();
  EXPECT_LT(vm->tManager->Trailer->transform().localRotation().w, 0.999f);
}

TEST_F(PlaySceneTest, CargoCarsAreCreatedInTheirSlotsAndReset) {
  load();  // the start-up creates one car per slot
  ASSERT_EQ(vm->CarObjectList.size(), vm->MissionCarSlots.size());
  for (std::size_t i = 0; i < vm->CarObjectList.size(); ++i)
    EXPECT_EQ(vm->CarObjectList[i]->transform().parent(), vm->MissionCarSlots[i]);
  ticks(25);
  engine::GameObject* car = vm->CarObjectList[0];
  car->transform().setPosition({100, 5, 100});
  car->setActive(false);
  vm->ResetMissionCar(vm->MissionCarSlots);
  EXPECT_TRUE(car->activeSelf());
  EXPECT_NEAR(engine::distance(car->transform().position(), vm->MissionCarSlots[0]->position()), 0.0f, 1e-3f);
  // Without transport the cars are not created.
  vm->IsTransportActive = false;
  vm->InitiMissionCar(vm->MissionCarSlots);
  EXPECT_EQ(vm->CarObjectList.size(), vm->MissionCarSlots.size());
}

TEST_F(PlaySceneTest, PedalsCallTheMissionHooks) {
  load();
  int prompts = 0;
  std::vector<bool> beeps;
  vm->mission.StartRacePrompt = [&] { ++prompts; };
  vm->mission.RevercePlayClip = [&](bool on) { beeps.push_back(on); };
  auto* gas = engine.activeScene()->find("GasButton")->getComponent<engine::Button>();
  auto* reverse = engine.activeScene()->find("BrakeButton")->getComponent<engine::Button>();
  ASSERT_TRUE(reverse->gameObject().getComponent<OnclickGas>()->ForReverce);
  // Engine off: the reverse pedal plays nothing on press, but its release still stops the beep.
  controller()->engineRunning = false;
  reverse->press();
  reverse->release(true);
  EXPECT_EQ(prompts, 1);
  EXPECT_EQ(beeps, (std::vector<bool>{false}));
  controller()->engineRunning = true;
  reverse->press();
  reverse->release(true);
  gas->press();
  gas->release(true);
  EXPECT_EQ(prompts, 3);
  EXPECT_EQ(beeps, (std::vector<bool>{false, true, false}));  // the gas pedal never beeps
}

TEST_F(PlaySceneTest, VehicleSpeedAnswersTheSelectedControllersSpeed) {
  load();
  ticks(60);
  const auto answer = call(*vm, "VehicleSpeed");
  ASSERT_TRUE(answer.ok);
  EXPECT_EQ(engine::roundToInt(std::stof(answer.text)), 0);
  controller()->AIController = true;
  for (int i = 0; i < 150; ++i) {
    controller()->gasInput = 1;
    ticks(1);
  }
  EXPECT_GT(vm->VehicleSpeed(), 10.0f);
  EXPECT_EQ(vm->VehicleSpeed(), controller()->speed);
}

// Counts the volumes tagged "wheel" inside it, the way a stop does.
class WheelCounter : public engine::Component {
  ENGINE_COMPONENT(WheelCounter)
 public:
  int inside = 0, enters = 0, exits = 0, stays = 0;
  void onTriggerEnter(const engine::Contact& c) override {
    if (c.other->compareTag("wheel")) ++inside, ++enters;
  }
  void onTriggerStay(const engine::Contact& c) override {
    if (c.other->compareTag("wheel")) ++stays;
  }
  void onTriggerExit(const engine::Contact& c) override {
    if (c.other->compareTag("wheel")) --inside, ++exits;
  }
};

TEST_F(PlaySceneTest, SixWheelVolumesEnterAndLeaveAStopZone) {
  load();
  engine::Scene& s = *engine.activeScene();
  engine::GameObject& zone = s.createObject("StopZone");
  const engine::Vec3 at = vm->Vehicle()->transform().position() + engine::Vec3{0, 0, 30};
  zone.transform().setPosition(at + engine::Vec3{0, 0.5f, 0});
  auto& box = zone.addComponent<engine::BoxCollider>();
  box.size = {6, 1.5f, 16};
  box.isTrigger = true;
  auto& counter = zone.addComponent<WheelCounter>();
  engine::VehicleController* c = controller();
  c->AIController = true;
  int maxInside = 0;
  for (int i = 0; i < 600 && counter.exits < 6; ++i) {
    c->gasInput = 0.6f;
    ticks(1);
    maxInside = std::max(maxInside, counter.inside);
  }
  EXPECT_EQ(maxInside, 6);
  EXPECT_EQ(counter.enters, 6);
  EXPECT_EQ(counter.exits, 6);
  EXPECT_GT(counter.stays, 6);
  EXPECT_EQ(counter.inside, 0);
}

}  // namespace

namespace {

TEST_F(PlaySceneTest, TheCoachsTrailerSwingsInATurnAndResetStraightensIt) {
  engine.prefs().setInt("vehiclenumber", 2);
  load();
  engine::VehicleController* c = controller();
  c->AIController = true;
  ticks(50);
  for (int i = 0; i < 250; ++i) {
    c->gasInput = 0.5f;
    c->steerInput = 1;
    ticks(1);
  }
  engine::Transform& trailer = vm->tManager->Trailer->transform();
  const float swing = trailer.localRotation().eulerAngles().y;
  EXPECT_GT(std::min(swing, 360 - swing), 3.0f);  // it trails the turn
  vm->tManager->resetTrailer();
  EXPECT_EQ(trailer.localRotation().eulerAngles().y, 0.0f);
}

}  // namespace
