// The vehicle set-up of the play scene: selection, control schemes, upgrades, trailer, cargo cars,
// the pedal hook and the speed answer.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "scenes/vehicle_catalog.hpp"
#include "shell/game_manager.hpp"
#include "shell/vehicle_upgrader.hpp"
#include "tests/vehicle/play_scene_fixture.hpp"
#include "engine/vehicles/camera_config.hpp"
#include "engine/vehicles/chase_camera.hpp"
#include "engine/vehicles/driving_buttons.hpp"
#include "engine/vehicles/orbit_camera.hpp"
#include "engine/vehicles/waypoint_container.hpp"
#include "vehicle/car_cam_manager.hpp"
#include "vehicle/onclick_gas.hpp"
#include "vehicle/part_manager.hpp"
#include "vehicle/trailer_manager.hpp"

namespace test {
namespace {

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
    // What a stop counts: at least six volumes tagged "wheel", and the chassis volume "body".
    int wheels = 0;
    for (engine::Transform* t : vm->vehicles[i]->transform().children())
      if (t->gameObject().compareTag("wheel") && t->gameObject().getComponent<engine::Collider>()) ++wheels;
    EXPECT_GE(wheels, 6) << i;
    engine::Transform* chassis = vm->vehicles[i]->transform().find("body");
    ASSERT_NE(chassis, nullptr) << i;
    EXPECT_NE(chassis->gameObject().getComponent<engine::BoxCollider>(), nullptr) << i;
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
    bool wheel, tilt;  // expected flags; modes other than 1 to 3 leave the previous row's flags
    int mark;          // the shell's control mark shown afterwards: 1 wheel, 2 buttons, 3 tilt, 0 none
  };
  load();
  engine::VehicleController* c = controller();
  ASSERT_NE(c, nullptr);
  // The play scene has no settings marks of its own: give the shell three to show.
  GameManager* gm = GameManager::instance;
  ASSERT_NE(gm, nullptr);
  engine::Image* marks[3];
  for (int i = 0; i < 3; ++i) marks[i] = &engine.activeScene()->createObject("Mark" + std::to_string(i)).addComponent<engine::Image>();
  gm->SteerControlImage = marks[0];
  gm->KeyControlImage = marks[1];
  gm->AccelControlImage = marks[2];
  const Case cases[] = {{1, true, false, 1}, {-1, true, false, 0}, {3, false, true, 3}, {7, false, true, 0},
                        {2, false, false, 2}, {0, false, false, 0}, {1, true, false, 1}, {4, true, false, 0}};
  for (const Case& k : cases) {
    vm->SetControls(k.mode);
    EXPECT_EQ(engine.prefs().getInt("controls"), k.mode);
    EXPECT_EQ(c->steeringWheelControl, k.wheel) << "mode " << k.mode;
    EXPECT_EQ(c->useAccelerometerForSteer, k.tilt) << "mode " << k.mode;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(marks[i]->enabled(), k.mark == i + 1) << "mode " << k.mode << ", mark " << i + 1;
  }
}

// The on-screen controls of each scheme in the play scene: the wheel only in scheme 1 and only
// while the driving panel is shown; the left/right buttons only in the button scheme.
TEST_F(PlaySceneTest, EachSchemeShowsItsOwnOnScreenControls) {
  struct Case {
    int mode;
    bool wheel, buttons;  // SteeringWheel and LeftButton/RightButton shown
  };
  engine.prefs().setInt("controls", 1);
  load();
  engine::Scene& s = *engine.activeScene();
  engine::GameObject* wheel = s.findAny("SteeringWheel");
  engine::GameObject* left = s.findAny("LeftButton");
  engine::GameObject* right = s.findAny("RightButton");
  ASSERT_TRUE(wheel && left && right);
  for (const Case& k : {Case{1, true, false}, Case{2, false, true}, Case{3, false, false}, Case{0, false, false}, Case{1, true, false}}) {
    vm->SetControls(k.mode);
    ticks(1);
    EXPECT_EQ(wheel->activeSelf(), k.wheel) << "mode " << k.mode;
    EXPECT_EQ(left->activeSelf(), k.buttons) << "mode " << k.mode;
    EXPECT_EQ(right->activeSelf(), k.buttons) << "mode " << k.mode;
  }
  // Another panel over the driving screen (pause, failure): the wheel goes and comes back with it.
  GameManager* gm = GameManager::instance;
  ASSERT_TRUE(gm && !gm->GamePanel.empty() && gm->GamePanel[0]);
  gm->GamePanel[0]->setActive(false);
  ticks(1);
  EXPECT_FALSE(wheel->activeSelf());
  gm->GamePanel[0]->setActive(true);
  ticks(1);
  EXPECT_TRUE(wheel->activeSelf());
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

TEST_F(PlaySceneTest, SetVehicleConfigWritesTheUpgradedValuesOfEachPart) {
  struct Case {
    int engine, steer, brake;                  // stored levels
    float torque, steerAngle, brakeTorque;     // expected controller values for base 4000, 12, 6000
  };
  const Case cases[] = {
      {2, 1, 0, 5000, 14, 6000},   // each part uses its own level
      {0, 0, 0, 4000, 12, 6000},
      {3, 3, 3, 5500, 18, 7500},
      {1, 2, 3, 4500, 16, 7500},
      {4, -1, 9, 4000, 12, 6000},  // levels outside 0 to 3 count as 0
  };
  load();
  VehicleUpgrader* up = VehicleUpgrader::instance;
  ASSERT_NE(up, nullptr);
  ASSERT_FALSE(up->VehicleConfig.empty());
  up->VehicleConfig[0] = EnigneClass{4000, 12, 6000};
  engine::VehicleController* c = controller();
  for (const Case& k : cases) {
    engine.prefs().setInt("vehicle0engine", k.engine);
    engine.prefs().setInt("vehicle0steer", k.steer);
    engine.prefs().setInt("vehicle0brake", k.brake);
    vm->SetVehicleConfig();
    EXPECT_FLOAT_EQ(c->engineTorque, k.torque) << k.engine << k.steer << k.brake;
    EXPECT_FLOAT_EQ(c->highspeedsteerAngle, k.steerAngle) << k.engine << k.steer << k.brake;
    EXPECT_FLOAT_EQ(c->brake, k.brakeTorque) << k.engine << k.steer << k.brake;
  }
  // Without an upgrader in the scene the controller keeps its values.
  VehicleUpgrader::instance = nullptr;
  engine.prefs().setInt("vehicle0engine", 3);
  vm->SetVehicleConfig();
  VehicleUpgrader::instance = up;
  EXPECT_FLOAT_EQ(c->engineTorque, 4000);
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

// The cargo cars stand on free ground: each comes to rest in its slot and stays there, asleep,
// instead of being pushed out of a building or another car and through the ground.
TEST_F(PlaySceneTest, CargoCarsComeToRestInTheirSlots) {
  load();
  ASSERT_FALSE(vm->CarObjectList.empty());
  ticks(150);
  std::vector<engine::Vec3> rest;
  for (std::size_t i = 0; i < vm->CarObjectList.size(); ++i) {
    const engine::Transform& car = vm->CarObjectList[i]->transform();
    const engine::Vec3 slot = vm->MissionCarSlots[i]->position();
    EXPECT_NEAR(car.position().y, 0.0f, 0.06f) << "car " << i << " stands on the ground";
    EXPECT_LT(engine::distance({car.position().x, 0, car.position().z}, {slot.x, 0, slot.z}), 0.05f) << "car " << i;
    rest.push_back(car.position());
  }
  ticks(200);
  for (std::size_t i = 0; i < vm->CarObjectList.size(); ++i)
    EXPECT_EQ(vm->CarObjectList[i]->transform().position(), rest[i]) << "car " << i << " is asleep";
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
  for (int index = 0; index < 4; ++index) {  // every garage vehicle
    SCOPED_TRACE(index);
    engine.prefs().setInt("vehiclenumber", index);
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
    int maxInside = 0, offGroundInZone = 0;
    for (int i = 0; i < 600 && counter.exits < 6; ++i) {
      c->gasInput = 0.6f;
      ticks(1);
      maxInside = std::max(maxInside, counter.inside);
      // The zone is a trigger: the wheel rays go through it to the road and keep their grip.
      if (counter.inside > 0)
        for (int w = 0; w < c->physicsWheels().wheelCount(); ++w) offGroundInZone += c->physicsWheels().wheel(w).onGround ? 0 : 1;
    }
    EXPECT_EQ(offGroundInZone, 0);
    EXPECT_EQ(maxInside, 6);
    EXPECT_EQ(counter.enters, 6);
    EXPECT_EQ(counter.exits, 6);
    EXPECT_GT(counter.stays, 6);
    EXPECT_EQ(counter.inside, 0);
  }
}

}  // namespace
}  // namespace test

namespace test {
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
}  // namespace test

namespace test {
namespace {

TEST_F(PlaySceneTest, SelectVehicleSwitchesVehiclesInTheSetUpOrder) {
  load();  // vehicle 0
  ASSERT_EQ(vm->tManager, nullptr);  // the city bus has no trailer
  std::vector<std::string> steps;
  engine::GameObject* coach = vm->vehicles[2];
  vm->mission.setPlayerVehicle = [&](engine::Transform* ins, engine::RigidBody* rb, PartManager* parts) {
    steps.push_back("mission");
    // Steps 1 to 5 are done: number stored, others off, the vehicle on, cameras aimed.
    EXPECT_EQ(engine.prefs().getInt("vehiclenumber"), 2);
    EXPECT_FALSE(vm->VehicleRef[0]->enabled());
    EXPECT_TRUE(coach->activeSelf());
    EXPECT_TRUE(vm->VehicleRef[2]->enabled());
    EXPECT_EQ(CarCamManager::instance->target, &coach->transform());
    EXPECT_EQ(vm->CarCam->playerCar, &coach->transform());
    EXPECT_EQ(ins, &coach->transform());
    EXPECT_EQ(rb, coach->getComponent<engine::RigidBody>());
    EXPECT_EQ(parts, vm->VehiclePart[2]);
    EXPECT_EQ(vm->vehicleNum, 0);  // set last
  };
  vm->VehicleRef[2]->onEngineIconChanged = [&](bool) { steps.push_back("ControllerStart"); };
  vm->onMinimapTarget = [&](engine::GameObject* target) {
    steps.push_back("minimap");
    EXPECT_EQ(target, coach);
    EXPECT_EQ(vm->tManager, nullptr);  // the trailer comes after the minimap
  };
  vm->SelectVehicle(2);
  EXPECT_EQ(steps, (std::vector<std::string>{"mission", "ControllerStart", "minimap"}));
  EXPECT_EQ(vm->vehicleNum, 2);
  EXPECT_EQ(vm->Vehicle(), coach);
  EXPECT_EQ(vm->selectedController(), vm->VehicleRef[2]);
  EXPECT_EQ(vm->tManager, coach->getComponent<TrailerManager>());
  // Back to the city bus: no trailer record, so SetTrailerOn does nothing.
  vm->mission.setPlayerVehicle = nullptr;
  vm->onMinimapTarget = nullptr;
  vm->SelectVehicle(0);
  EXPECT_EQ(vm->tManager, nullptr);
  vm->SetTrailerOn(1);
  EXPECT_FALSE(vm->VehicleRef[2]->enabled());
  // In a scene without trailers the coach's record is not taken and no load is picked.
  vm->IsTrailerActive = false;
  auto* record = coach->getComponent<TrailerManager>();
  record->CurrentTrailer = 7;
  vm->SelectVehicle(2);
  EXPECT_EQ(vm->tManager, nullptr);
  EXPECT_EQ(record->CurrentTrailer, 7);
}

TEST_F(PlaySceneTest, EarlyLevelsPickAmongTheFirstLoadsAndLaterLevelsTheLast) {
  struct Case {
    int level;
    std::set<int> loads;  // every load number seen over many picks
  };
  // trailerLevel {0, 1, 2}, three loads: a random index below 3 - 1 while level + 1 < 3, else the last.
  for (const Case& k : {Case{0, {0, 1}}, Case{1, {0, 1}}, Case{2, {2}}, Case{9, {2}}}) {
    engine.prefs().setInt("vehiclenumber", 2);
    engine.prefs().setInt("levelnumber", k.level);
    load();
    std::set<int> seen;
    for (int i = 0; i < 40; ++i) {
      vm->SelectVehicle(2);
      seen.insert(vm->tManager->CurrentTrailer);
    }
    EXPECT_EQ(seen, k.loads) << "level " << k.level;
  }
}

TEST_F(PlaySceneTest, AStoredVehicleNumberOutsideTheListDrivesTheNearestOwnedVehicle) {
  struct Case {
    int stored;         // "vehiclenumber" in the save
    int owned;          // the one vehicle owned, -1 for none
    int level;          // "levelnumber" (the coach picks its load by it)
    int driven;         // the vehicle switched on
  };
  const Case cases[] = {
      {9, -1, 0, 3},                  // past the end, nothing owned: the last vehicle
      {-1, -1, 0, 0},                 // before the start: the first
      {99, 1, 0, 1},                  // the owned one nearest to the end it fell off
      {-1, 2, 0, 2},
      {INT_MIN, 3, 0, 3},
      {INT_MAX, 2, INT_MAX, 2},       // the coach at the top of the level range
  };
  for (const Case& c : cases) {
    engine.prefs().deleteAll();
    engine.prefs().setInt("vehiclenumber", c.stored);
    engine.prefs().setInt("levelnumber", c.level);
    if (c.owned >= 0) engine.prefs().setInt("vehicle" + std::to_string(c.owned), 1);
    load();
    ticks(10);
    EXPECT_EQ(vm->vehicleNum, c.driven) << c.stored;
    ASSERT_NE(vm->Vehicle(), nullptr) << c.stored;
    EXPECT_EQ(vm->Vehicle(), vm->vehicles[static_cast<std::size_t>(c.driven)]) << c.stored;
    EXPECT_NE(vm->selectedController(), nullptr) << c.stored;
    for (std::size_t i = 0; i < vm->vehicles.size(); ++i)
      EXPECT_EQ(vm->vehicles[i]->activeSelf(), static_cast<int>(i) == c.driven) << c.stored;
    EXPECT_EQ(engine.prefs().getInt("vehiclenumber"), c.driven);  // the save is mended too
  }
}

TEST_F(PlaySceneTest, TheConsoleCreatesACargoCarInANamedSlot) {
  load();
  const std::size_t before = vm->CarObjectList.size();
  ASSERT_TRUE(call(*vm, "InitMissionCar", {"1"}).ok);
  ASSERT_EQ(vm->CarObjectList.size(), before + 1);
  EXPECT_EQ(vm->CarObjectList.back()->transform().parent(), vm->MissionCarSlots[1]);
  EXPECT_TRUE(vm->CarObjectList.back()->compareTag("Car"));
  for (const std::vector<std::string>& bad : {std::vector<std::string>{}, {"3"}, {"-1"}, {"x"}, {"0", "1"}})
    EXPECT_FALSE(call(*vm, "InitMissionCar", bad).ok);
  EXPECT_EQ(vm->CarObjectList.size(), before + 1);
  // ResetMissionCar puts the first cars back in slots 0, 1, 2; the fourth car has no slot and stays.
  engine::GameObject* extra = vm->CarObjectList.back();
  extra->transform().setPosition({50, 1, 50});
  ASSERT_TRUE(call(*vm, "ResetMissionCar").ok);
  EXPECT_NEAR(engine::distance(extra->transform().position(), engine::Vec3{50, 1, 50}), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace test

namespace test {
namespace {

// The console and bound controls reach every field and operation of the vehicle components by
// the names the game uses for them.
TEST_F(PlaySceneTest, EveryVehicleComponentShowsItsFieldsAndOperationsByName) {
  struct Case {
    engine::Component* component;
    std::vector<std::string> fields, ops;
  };
  engine.prefs().setInt("vehiclenumber", 2);  // the coach: it has a trailer record
  load();
  engine::Scene& s = *engine.activeScene();
  engine::WaypointContainer waypoints;
  const Case cases[] = {
      {vm,
       {"CarCam", "MinMap", "vehicles", "VehicleRef", "vehicleNum", "IsTrailerActive", "TrailerOn", "trailerLevel",
        "tManager", "VehiclePart", "IsTransportActive", "CarPrefs", "CarObjectList", "Vehicle"},
       {"GameStart", "SelectVehicle", "SetControls", "SetVehicleConfig", "VehicleSpeed", "SetTrailerOn",
        "InitiMissionCar", "InitMissionCar", "ResetMissionCar"}},
      {vm->VehiclePart[2],
       {"LeftLight", "RightLight", "CameraPos1", "CameraPos2", "CameraPos3", "CameraPos4", "MirrorCamTrans",
        "HeadLight1", "HeadLight2", "DriverModel"},
       {}},
      {vm->tManager, {"Trailer", "PlayerLoader", "CurrentTrailer"}, {"SetTrailer", "TrailerActive", "resetTrailer"}},
      {s.findAny("BrakeButton")->getComponent<OnclickGas>(), {"ForReverce"}, {"OnPointerDown", "OnPointerUp"}},
      {CarCamManager::instance,
       {"carCamera", "orbitScript", "useOrbitCamera", "cameraNumLimit", "dist", "height", "cameraChangeCount",
        "target", "CamConfig"},
       {"ChangeCamera"}},
      {controller(),
       {"speed", "engineRunning", "engineTorque", "highspeedsteerAngle", "brake", "steeringWheelControl",
        "useAccelerometerForSteer", "AIController", "canEngineStall", "autoReverse", "gasInput", "brakeInput",
        "steerInput", "reversing", "changingGear", "canControl", "FrontLeftWheelCollider"},
       {"ControllerStart", "KillOrStartEngine"}},
      {vm->CarCam, {"playerCar", "distance", "height"}, {}},
      {CarCamManager::instance->orbitScript, {"target", "distance"}, {}},
      {vm->Vehicle()->getComponent<engine::CameraConfig>(), {"distance", "height", "distanceTrailer", "heightTrailer"}, {}},
      {s.findComponent<engine::DrivingButtons>(true),
       {"gasButton", "brakeButton", "leftButton", "rightButton", "handbrakeButton", "boostButton"},
       {}},
      {s.findAny("GasButton")->getComponent<engine::Button>(), {"pressing"}, {}},
      {&waypoints, {"waypoints"}, {}},
  };
  for (const Case& k : cases) {
    ASSERT_NE(k.component, nullptr);
    const engine::NameTable& in = k.component->nameTable();
    for (const std::string& f : k.fields) EXPECT_NE(in.findField(f), nullptr) << k.component->typeName() << "." << f;
    for (const std::string& o : k.ops) EXPECT_NE(in.findOp(o), nullptr) << k.component->typeName() << "." << o;
  }
}

}  // namespace
}  // namespace test
