// The controller's engine timing, its hooks into the game and the player's control schemes.
#include <gtest/gtest.h>

#include "engine/physics/sphere_collider.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/vehicles/driving_buttons.hpp"
#include "engine/vehicles/player_drive_input.hpp"
#include "engine/vehicles/steering_wheel.hpp"
#include "tests/engine/vehicles/vehicle_fixture.hpp"

namespace engine::test {
namespace {

// Tests call buildBus() themselves. It leaves the bus AI-driven, so a test can write the
// controller's inputs directly, and starts it with the engine running, which is why the first
// KillOrStartEngine() in a test stops the engine.
class VehicleControllerTest : public test::VehicleTest {};

TEST_F(VehicleControllerTest, EngineRunsOneSecondAfterTheStartAndTheIconFollows) {
  buildBus();
  std::vector<bool> icon;
  controller->onEngineIconChanged = [&](bool on) { icon.push_back(on); };
  controller->KillOrStartEngine();  // running: stops at once
  EXPECT_FALSE(controller->engineRunning);
  EXPECT_EQ(icon, (std::vector<bool>{false}));
  controller->KillOrStartEngine();  // starts
  EXPECT_TRUE(controller->engineStarting());
  // A tick is 0.02 s, so 49 ticks make 0.98 s and the two after them 1.02 s. The engine must come
  // on between the two checks, with a little room for rounding on both sides.
  ticks(49);
  EXPECT_FALSE(controller->engineRunning);
  ticks(2);
  EXPECT_TRUE(controller->engineRunning);
  EXPECT_TRUE(controller->engineStarting());
  // Starting lasts longer than the wait for the engine: it is still under way at 51 ticks and over
  // by 101, or 2.02 s.
  ticks(50);
  EXPECT_FALSE(controller->engineStarting());
  // The first false comes from the stop; the start then reports false, true and true.
  EXPECT_EQ(icon, (std::vector<bool>{false, false, true, true}));
}

TEST_F(VehicleControllerTest, CallsDuringAStartAreHandledByTheEngineState) {
  buildBus();
  controller->KillOrStartEngine();
  controller->KillOrStartEngine();  // start begins
  ticks(10);
  controller->KillOrStartEngine();  // not running yet: the start goes on
  EXPECT_TRUE(controller->engineStarting());
  // That is 55 ticks, or 1.1 s, since the start began. Had the call after tick 10 begun the start
  // anew, just 0.9 s would have passed and the engine would still be off.
  ticks(45);
  EXPECT_TRUE(controller->engineRunning);
  controller->KillOrStartEngine();  // running (start not over): stops at once, for good
  EXPECT_FALSE(controller->engineRunning);
  // Two seconds is more than was left of the start, so a leftover step that switched the engine
  // back on would show up here.
  ticks(100);
  EXPECT_FALSE(controller->engineRunning);
  EXPECT_FALSE(controller->engineStarting());
}

TEST_F(VehicleControllerTest, ControllerStartHonoursRunEngineAtAwake) {
  buildBus();
  controller->KillOrStartEngine();
  controller->runEngineAtAwake = false;
  // Begins as the opposite of the expected value, so the false below can come from nowhere but the
  // callback.
  bool shown = true;
  controller->onEngineIconChanged = [&](bool on) { shown = on; };
  controller->ControllerStart();
  EXPECT_FALSE(controller->engineRunning);
  EXPECT_FALSE(shown);
  controller->runEngineAtAwake = true;
  controller->ControllerStart();
  EXPECT_TRUE(controller->engineRunning);
  EXPECT_TRUE(shown);
}

TEST_F(VehicleControllerTest, EveryWheelCarriesAVolumeTaggedWheelAndTheBodyIsNamedBody) {
  buildBus();
  int volumes = 0;
  for (Transform* t : bus->transform().children()) volumes += t->gameObject().compareTag("wheel") ? 1 : 0;
  EXPECT_GE(volumes, 6);
  EXPECT_NE(bus->transform().find("body"), nullptr);
  ASSERT_NE(controller->FrontLeftWheelCollider, nullptr);
  // Measured in the bus's own space, where left is negative x and forward is positive z, so the
  // check does not depend on where the bus stands.
  EXPECT_LT(bus->transform().inverseTransformPoint(controller->FrontLeftWheelCollider->position()).x, 0);
  EXPECT_GT(bus->transform().inverseTransformPoint(controller->FrontLeftWheelCollider->position()).z, 0);
}

TEST_F(VehicleControllerTest, WheelVolumesWithoutTriggersMarkTheWheelsAsWithThem) {
  buildBus();
  GameObject& bare = scene().createObject("BareBus");
  // Twelve units to the side keeps this vehicle clear of the bus at the origin while both stand on
  // the same floor.
  bare.transform().setPosition({12, 0, 0});
  VehicleRigLayout layout;
  layout.wheelTriggers = false;
  VehicleController& c = buildVehicleRig(scene(), bare, VehicleHandling{}, layout);
  c.AIController = true;
  c.ControllerStart();
  for (std::size_t w = 0; w < c.wheels.size(); ++w) {
    // Volumes are named by wheel index, and must exist even though the layout asks for no
    // triggers; what they lack is the collider.
    const Transform* vol = bare.transform().find("WheelVolume" + std::to_string(w));
    ASSERT_NE(vol, nullptr) << w;
    EXPECT_EQ(vol->gameObject().getComponent<SphereCollider>(), nullptr) << w;
  }
  // Frames step the whole scene, so both vehicles come to rest on their suspension before their
  // wheels are compared.
  settle();
  // Where the trigger-carrying bus beside it has its front-left wheel.
  ASSERT_EQ(c.FrontLeftWheelCollider, bare.transform().find("WheelVolume0"));
  // Each position is taken in its own vehicle's space, which cancels the 12 units between the two.
  const Vec3 local = bare.transform().inverseTransformPoint(c.FrontLeftWheelCollider->position());
  const Vec3 withTriggers = bus->transform().inverseTransformPoint(controller->FrontLeftWheelCollider->position());
  EXPECT_NEAR((local - withTriggers).length(), 0, 0.01f);
}

TEST_F(VehicleControllerTest, ARigBuiltInALiveSceneIsReadiedByControllerStart) {
  // Traffic may build or clone vehicles while the scene runs: the controller then wakes before the
  // rig has set its wheels and handling, and ControllerStart binds them.
  buildBus();
  GameObject& late = scene().createObject("LateBus");
  late.transform().setPosition({12, 0, 0});
  VehicleHandling twoGears;
  twoGears.gearRatios = {3.0f, 1.0f};
  twoGears.upshiftAt = {0.05f};  // second gear from speed 4
  VehicleController& c = buildVehicleRig(scene(), late, twoGears, VehicleRigLayout{});
  c.AIController = true;
  c.ControllerStart();
  ASSERT_NE(c.FrontLeftWheelCollider, nullptr);
  const Vec3 local = late.transform().inverseTransformPoint(c.FrontLeftWheelCollider->position());
  EXPECT_LT(local.x, 0);
  EXPECT_GT(local.z, 0);
  // Gives up after 500 ticks, or 10 s, so a vehicle that never gets going fails the assertion
  // below instead of looping forever.
  for (int i = 0; i < 500 && c.speed < 10; ++i) {
    c.gasInput = 1;
    ticks(1);
  }
  ASSERT_GE(c.speed, 10.0f);
  // Gears count from 0, so 1 is second gear.
  EXPECT_EQ(c.gear(), 1);  // its own gearbox, not the default one (still first gear at 10)
}

TEST_F(VehicleControllerTest, SwitchedBackOnAfterAMoveItReadsTheSpeedAfresh) {
  buildBus();
  drive(200, 1, 0);
  ASSERT_GT(controller->speed, 10.0f);
  controller->setEnabled(false);  // the set-up switches another vehicle on
  // The bus is stopped and moved while the controller is off. Afterwards a speed kept from before
  // would read above 10, and one worked out from the 60-unit jump would be far larger still; both
  // would fail the check.
  body->setVelocity({});
  bus->transform().setPosition(bus->transform().position() + Vec3{0, 0, 60});
  ticks(25);
  controller->setEnabled(true);
  ticks(1);
  EXPECT_LT(controller->speed, 1.0f);  // not the speed it had when it was switched off
}

// The player's devices: buttons, keyboard, on-screen wheel and tilt.
class PlayerControlsTest : public test::VehicleTest {
 protected:
  void SetUp() override {
    VehicleTest::SetUp();
    buildBus();
    // buildBus() leaves the vehicle AI-driven, which keeps the player input idle; it has to be off
    // for the devices to count.
    controller->AIController = false;
    GameObject& canvas = scene().createObject("Canvas");
    canvas.addComponent<Canvas>();
    canvas.addComponent<UiRect>().stretch = true;
    auto& db = canvas.addComponent<DrivingButtons>();
    auto button = [&](const char* name) {
      GameObject& o = scene().createObject(name, &canvas);
      o.addComponent<UiRect>();
      return &o.addComponent<Button>();
    };
    db.gasButton = button("Gas");
    db.brakeButton = button("Brake");
    db.leftButton = button("Left");
    db.rightButton = button("Right");
    db.handbrakeButton = button("Handbrake");
    GameObject& w = scene().createObject("SteeringWheel", &canvas);
    w.addComponent<UiRect>().size = {200, 200};
    wheel = &w.addComponent<SteeringWheel>();
    buttons = &db;
    player = bus->getComponent<PlayerDriveInput>();
    // A fatal failure in SetUp() makes gtest skip the test body, so the tests can use player
    // without checking it.
    ASSERT_NE(player, nullptr);
    player->buttons = buttons;
    player->steeringWheel = wheel;
    settle();
  }
  DrivingButtons* buttons = nullptr;
  SteeringWheel* wheel = nullptr;
  PlayerDriveInput* player = nullptr;
};

TEST_F(PlayerControlsTest, ButtonsAndKeysDriveInEveryScheme) {
  struct Case {
    bool wheelScheme, tilt;
  };
  // Both flags off is the buttons scheme, then come the on-screen wheel and tilt. Each device is
  // let go before the next is tried, so no check can pass on an input left over from the one
  // before.
  for (Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
    controller->steeringWheelControl = c.wheelScheme;
    controller->useAccelerometerForSteer = c.tilt;
    buttons->gasButton->press();
    ticks(1);
    EXPECT_EQ(controller->gasInput, 1.0f);
    buttons->gasButton->release(false);
    engine.input().setKey("up", true);
    ticks(1);
    EXPECT_EQ(controller->gasInput, 1.0f);
    engine.input().setKey("up", false);
    engine.input().setKey("s", true);
    ticks(1);
    EXPECT_EQ(controller->brakeInput, 1.0f);
    engine.input().setKey("s", false);
    engine.input().setKey("left", true);
    ticks(1);
    EXPECT_EQ(controller->steerInput, -1.0f);
    engine.input().setKey("left", false);
    engine.input().setAnalog("Horizontal", 0.5f);  // gamepad stick
    ticks(1);
    EXPECT_NEAR(controller->steerInput, 0.5f, 1e-6f);
    engine.input().setAnalog("Horizontal", 0);
    // With every device released, the inputs must fall back to zero and not keep their last
    // values.
    ticks(1);
    EXPECT_EQ(controller->gasInput, 0.0f);
    EXPECT_EQ(controller->steerInput, 0.0f);
  }
}

TEST_F(PlayerControlsTest, EachSchemeSteersWithItsOwnControl) {
  // Buttons scheme: right button; wheel and tilt are ignored.
  wheel->setAngle(100);
  buttons->rightButton->press();
  engine.input().setAnalog("Tilt", -1);
  ticks(1);
  // The wheel stands at 100 and the tilt axis at full left, so full right can come from the button
  // alone.
  EXPECT_EQ(controller->steerInput, 1.0f);
  EXPECT_TRUE(buttons->rightButton->gameObject().activeSelf());
  EXPECT_FALSE(wheel->gameObject().activeSelf());
  buttons->rightButton->release(false);
  // Wheel scheme: the wheel's angle; left/right buttons hidden.
  controller->steeringWheelControl = true;
  // The scheme's widgets are switched during a frame, so one has to pass before the wheel is shown
  // and turned.
  frames(1);
  ASSERT_TRUE(wheel->gameObject().activeSelf());
  wheel->setAngle(100);
  ticks(1);
  // Steering is the wheel's angle as a share of its largest angle.
  EXPECT_NEAR(controller->steerInput, 100 / wheel->maxAngle, 0.05f);
  EXPECT_FALSE(buttons->rightButton->gameObject().activeSelf());
  // Tilt scheme: the tilt axis (q/e keys on a desktop).
  controller->steeringWheelControl = false;
  controller->useAccelerometerForSteer = true;
  // The tilt axis still holds the -1 set at the start of the test, which now takes effect.
  ticks(1);
  EXPECT_EQ(controller->steerInput, -1.0f);
  // The axis is cleared first, so that the +1 below is the key's doing.
  engine.input().setAnalog("Tilt", 0);
  engine.input().setKey("e", true);
  ticks(1);
  EXPECT_EQ(controller->steerInput, 1.0f);
}

TEST_F(PlayerControlsTest, TheWheelShowsOnlyWhileTheGameAllowsIt) {
  controller->steeringWheelControl = true;
  bool allowed = false;
  // The flag is captured by reference, so changing it between frames shows that the callback is
  // asked again and its answer is not kept.
  player->steeringWheelVisible = [&] { return allowed; };
  frames(1);
  EXPECT_FALSE(wheel->gameObject().activeSelf());
  allowed = true;
  frames(1);
  EXPECT_TRUE(wheel->gameObject().activeSelf());
}

TEST_F(PlayerControlsTest, HeldGasButtonDrivesTheBus) {
  // A press lasts until release() is called, so the button stays held through all 100 ticks, or 2
  // s.
  buttons->gasButton->press();
  ticks(100);
  EXPECT_GT(controller->speed, 5.0f);
  buttons->gasButton->release(false);
  buttons->handbrakeButton->press();
  ticks(150);
  EXPECT_LT(controller->speed, 0.5f);
}

// A driver of the test's own: a fixed input, or nothing to leave the controller's inputs alone.
struct ScriptedDriver : DriverInputSource {
  std::optional<DriverInput> next;
  // Counts every call, including those that return nothing.
  int asked = 0;
  std::optional<DriverInput> nextInput() override {
    ++asked;
    // Returns a copy and leaves next set, so the same input is given at each step until the test
    // changes it.
    return next;
  }
};

TEST_F(VehicleControllerTest, TheDriverIsAskedOnceEachStepAndItsInputsDrive) {
  buildBus();
  ASSERT_NE(controller->driver, nullptr);  // the rig's player input, idle while AI-driven
  ScriptedDriver driver;
  driver.next = DriverInput{1, 0, -0.5f, false, true};
  // The controller now refers to a local object, so it must be pointed elsewhere before that
  // object goes out of scope; setting nullptr below does so.
  controller->driver = &driver;
  settle();  // the fixture's writes are replaced by the driver's at each step
  // settle() runs 100 ticks, so 100 calls means one per step.
  EXPECT_EQ(driver.asked, 100);
  EXPECT_EQ(controller->gasInput, 1.0f);
  EXPECT_EQ(controller->steerInput, -0.5f);
  EXPECT_TRUE(controller->boostInput);
  EXPECT_GT(controller->speed, 5.0f);
  // A driver with nothing to say leaves the last written inputs: the game writes them itself.
  driver.next.reset();
  // Written once, not at each tick: the values have to hold through all 150 ticks for the bus to
  // stop and stay stopped.
  controller->gasInput = 0;
  controller->brakeInput = 1;
  controller->handbrakeInput = true;
  ticks(150);
  EXPECT_LT(controller->speed, 0.5f);
  const DriverInput held = controller->input();
  EXPECT_EQ(held.brake, 1.0f);
  EXPECT_TRUE(held.handBrake);
  controller->driver = nullptr;  // no driver at all: the same
  ticks(5);
  EXPECT_EQ(controller->brakeInput, 1.0f);
}

TEST_F(VehicleControllerTest, ACloneIsDrivenByItsOwnPlayerInput) {
  buildBus();
  // The clone must refer to the player input on its own object. If it kept the original's
  // reference, one vehicle's input component would drive both.
  GameObject& copy = scene().instantiate(*bus, {12, 0, 0}, Quat::identity());
  auto* c = copy.getComponent<VehicleController>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(static_cast<DriverInputSource*>(c->driver), copy.getComponent<PlayerDriveInput>());
  EXPECT_EQ(static_cast<DriverInputSource*>(controller->driver), bus->getComponent<PlayerDriveInput>());
}

TEST_F(PlayerControlsTest, ASwitchedOffVehicleLeavesTheSchemeControlsAlone) {
  // The play scene holds every garage vehicle; only the chosen one's scheme decides the widgets.
  controller->setEnabled(false);
  // The wheel scheme is chosen while the controller is off, so the widgets must stay as the
  // buttons scheme left them until it is switched on again.
  controller->steeringWheelControl = true;
  frames(2);
  EXPECT_FALSE(wheel->gameObject().activeSelf());
  EXPECT_TRUE(buttons->leftButton->gameObject().activeSelf());
  controller->setEnabled(true);
  frames(1);
  EXPECT_TRUE(wheel->gameObject().activeSelf());
  EXPECT_FALSE(buttons->leftButton->gameObject().activeSelf());
}

TEST_F(PlayerControlsTest, AnAiDrivenControllerIgnoresTheDevices) {
  controller->AIController = true;
  buttons->gasButton->press();
  // These are the opposite of what the held gas button would produce, so a single write from the
  // devices would change them.
  controller->gasInput = 0;
  controller->brakeInput = 1;
  ticks(5);
  EXPECT_EQ(controller->gasInput, 0.0f);
  EXPECT_EQ(controller->brakeInput, 1.0f);
}

TEST_F(PlayerControlsTest, CannotControlMeansNoDrive) {
  controller->canControl = false;
  buttons->gasButton->press();
  // One second of held gas, during which the bus must stay practically still.
  ticks(50);
  EXPECT_LT(controller->speed, 0.5f);
}

}  // namespace
}  // namespace engine::test
