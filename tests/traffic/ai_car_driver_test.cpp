// The AI driver: the ray fan's contributions and override, the brake and gas tables, the stuck
// rule's timing, waypoint counting, the start checks and the freeze on touching the player.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/math_util.hpp"

#include "engine/navigation/nav_mesh_agent.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/vehicles/vehicle_controller.hpp"
#include "engine/vehicles/vehicle_rig.hpp"
#include "engine/vehicles/waypoint_container.hpp"
#include "tests/engine/scene/test_scene.hpp"
#include "traffic/ai_car_driver.hpp"
#include "vehicle/collision_groups.hpp"

namespace test {
namespace {

using engine::GameObject;
using engine::Vec3;

// Negative because 0 is a real distance: an obstacle touching the ray's start gives the full
// contribution.
constexpr float kNone = -1;  // a ray that does not count

// A bare car without wheels, body or physics world. AIStart is not called, so each test sets the
// driver's fields itself and calls one step of its logic directly.
class AiCarDriverTest : public engine::test::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    load();
    car = &scene().createObject("Car");
    controller = &car->addComponent<engine::VehicleController>();
    driver = &car->addComponent<AiCarDriver>();
    driver->carController = controller;
  }
  GameObject* car = nullptr;
  engine::VehicleController* controller = nullptr;
  AiCarDriver* driver = nullptr;
};

TEST_F(AiCarDriverTest, EachRayContributesMoreTheNearerItsHit) {
  struct Case {
    int ray;
    float distance;
    float contribution;
  };
  const Case cases[] = {
      {0, 0, -0.5f},  {0, 10, -0.25f}, {0, 20, 0},      // wide right, 20 m
      {1, 0, 0.5f},   {1, 15, 0.125f},                  // wide left
      {2, 5, -0.75f}, {2, 20, 0},                       // tight right
      {3, 5, 0.75f},                                    // tight left
      {4, 1.5f, -0.5f}, {4, 3, 0},                      // side right, 3 m
      {5, 0.75f, 0.75f},                                // side left
  };
  for (const Case& c : cases)
    EXPECT_NEAR(AiCarDriver::rayContribution(driver->ray(c.ray), c.distance), c.contribution, 1e-6)
        << "ray " << c.ray << " at " << c.distance;
  // Angles: positive turns to the car's right.
  const float angles[] = {25, -25, 7, -7, 90, -90};
  for (int i = 0; i < AiCarDriver::kRayCount; ++i) EXPECT_EQ(driver->ray(i).angle, angles[i]);
}

// The contributions are summed without a limit; the last case gives -0.5 - 1 - 1 = -2.5. The
// override depends on the size of that sum, while raycasting is true as soon as one ray counts.
// Equal hits on both sides therefore report an obstacle but leave the route in charge.
TEST_F(AiCarDriverTest, RayCorrectionOverridesTheRouteOnlyAboveOneHalf) {
  struct Case {
    const char* what;
    float d[AiCarDriver::kRayCount];
    float steer;
    bool override_;
    bool raycasting;
  };
  const Case cases[] = {
      {"nothing counts", {kNone, kNone, kNone, kNone, kNone, kNone}, 0, false, false},
      {"tight right at 5 m", {kNone, kNone, 5, kNone, kNone, kNone}, -0.75f, true, true},
      {"exactly 0.5 does not override", {0, kNone, kNone, kNone, kNone, kNone}, -0.5f, false, true},
      {"left and right cancel", {kNone, kNone, 10, 10, kNone, kNone}, 0, false, true},
      {"everything at point blank", {0, 0, 0, 0, 0, 0}, 0, false, true},
      {"right side: steer left hard", {0, kNone, 0, kNone, 0, kNone}, -2.5f, true, true},
  };
  for (const Case& c : cases) {
    driver->applyRayHits(c.d);
    EXPECT_NEAR(driver->newInputSteer, c.steer, 1e-6) << c.what;
    EXPECT_EQ(driver->ignoreWaypointNow, c.override_) << c.what;
    EXPECT_EQ(driver->raycasting, c.raycasting) << c.what;
  }
}

TEST_F(AiCarDriverTest, BrakeAndGasFollowSpeedSteeringAndGears) {
  struct Case {
    const char* what;
    float speed, steer, pathSteer, rays;
    bool changingGear;
    float brake, gas;
  };
  const Case cases[] = {
      {"standing", 0, 0, 0, 0, false, 0, 1},
      {"slow, changing gear", 5, 0, 0, 0, true, 0, 0},
      {"exactly 10 follows the steering", 10, 0.3f, 0.3f, 0, false, 0, 0.7f},
      {"sharp route steering keeps half gas", 15, 0.9f, 0.9f, 0, false, 0, 0.5f},
      {"ray correction takes gas off", 15, 0, 0, 0.4f, false, 0, 0.8f},
      {"moving, changing gear", 20, 0, 0, 0, true, 0, 0},
      {"just under 25 never brakes", 24.9f, 1, 0, 0, false, 0, 1},
      {"exactly 25 brakes with the steering", 25, 1, 0, 0, false, 0.25f, 1},
      {"fast and half steering", 40, -0.5f, 0, 0, false, 0.125f, 1},
  };
  for (const Case& c : cases) {
    driver->steerInput = c.steer;
    // The ray correction is set apart from steerInput and the route steering, because the three
    // affect the pedals in different ways.
    driver->newInputSteer = c.rays;
    driver->computePedals(c.speed, c.pathSteer, c.changingGear);
    EXPECT_NEAR(driver->brakeInput, c.brake, 1e-6) << c.what;
    EXPECT_NEAR(driver->motorInput, c.gas, 1e-6) << c.what;
  }
}

// Inside a zone, the pedals follow the gap to the zone's speed as a share of that speed. With 20
// as the target, 10 gives (20 - 10) / 20 = 0.5 gas, 30 gives 0.5 brake, and 50 would give 1.5 and
// is held at 1.
TEST_F(AiCarDriverTest, BrakeZoneAimsAtItsSpeed) {
  driver->inBrakeZone = true;
  driver->maximumSpeedInBrakeZone = 20;
  struct Case {
    float speed;
    bool changingGear;
    float brake, gas;
  };
  for (const Case& c : {Case{10, false, 0, 0.5f}, Case{30, false, 0.5f, 0}, Case{50, false, 1, 0}, Case{10, true, 0, 0}}) {
    driver->computePedals(c.speed, 0, c.changingGear);
    EXPECT_NEAR(driver->brakeInput, c.brake, 1e-6) << c.speed;
    EXPECT_NEAR(driver->motorInput, c.gas, 1e-6) << c.speed;
  }
}

// The result is limited to the steering range: -0.9 × 1.5 = -1.35 becomes -1.
TEST_F(AiCarDriverTest, RouteSteeringIsOneAndAHalfTimesTheSidewaysWish) {
  EXPECT_FLOAT_EQ(AiCarDriver::pathSteerFor({0.4f, 0, 0.9f}), 0.6f);
  EXPECT_FLOAT_EQ(AiCarDriver::pathSteerFor({-0.9f, 0, 0.1f}), -1);
  EXPECT_FLOAT_EQ(AiCarDriver::pathSteerFor({0, 0, 1}), 0);
}

// One clock, resetTime, drives the whole rule: it runs while the car is slow, turns reversing on
// at 4 s, and turns it off and returns to zero at 6 s. The parts below share this clock, so their
// order matters.
TEST_F(AiCarDriverTest, StuckRuleBacksUpFromFourSecondsToSixOfSlowness) {
  const float dt = 0.02f;
  // Steps of `speed` and forward velocity until `reversing` differs from `from`; seconds taken.
  auto until = [&](bool from, float speed, float forward) {
    int steps = 0;
    // The limit of 1000 steps, 20 s of driving, makes a broken rule fail the check instead of
    // looping forever.
    while (controller->reversing == from && steps < 1000) {
      driver->stuckStep(speed, forward, dt);
      ++steps;
    }
    return static_cast<float>(steps) * dt;
  };
  // The tolerance of one and a half steps allows for rounding when 0.02 is added many times, which
  // can move the switch by one step.
  EXPECT_NEAR(until(false, 0, 0), 4, dt * 1.5f);
  EXPECT_NEAR(until(true, 5, -1), 2, dt * 1.5f);  // backing up slowly counts as slow: ends at 6 s
  EXPECT_EQ(driver->resetTime, 0);

  // Moving at speed 20 (above 15) does not count, but neither clears the clock below 25.
  for (int i = 0; i < 150; ++i) driver->stuckStep(0, 0, dt);
  // 150 slow steps have put 3 s on the clock. Ten seconds at speed 20 must leave it there, so the
  // next slow second completes the 4 s.
  for (int i = 0; i < 500; ++i) driver->stuckStep(20, 6.7f, dt);
  EXPECT_NEAR(driver->resetTime, 3, 1e-3);
  EXPECT_NEAR(until(false, 0, 0), 1, dt * 1.5f);
  // Speed exactly 25 ends the reverse state and clears the clock.
  driver->stuckStep(25, 8.3f, dt);
  EXPECT_FALSE(controller->reversing);
  EXPECT_EQ(driver->resetTime, 0);
  // Slow but rolling forward at 1 m/s or more is not stuck.
  for (int i = 0; i < 300; ++i) driver->stuckStep(3, 1, dt);
  EXPECT_EQ(driver->resetTime, 0);
}

// The distance is measured on the ground plane from the car to the current waypoint, and must be
// within 40 m to count. Passing the last waypoint returns the index to 0 and adds a lap, while
// totalWaypointPassed keeps growing.
TEST_F(AiCarDriverTest, WaypointsCountWithinThePassRadiusAndWrapIntoLaps) {
  auto& container = scene().createObject("Waypoints").addComponent<engine::WaypointContainer>();
  container.waypoints = {{0, 5, 30}, {0, 0, 100}, {0, 0, 200}};
  driver->waypointsContainer = &container;
  driver->nextWaypointPassRadius = 40;
  driver->Navigation();  // waypoint 0 is 30 m ahead (its height is ignored)
  EXPECT_EQ(driver->currentWaypoint, 1);
  driver->Navigation();  // 100 m: not yet
  EXPECT_EQ(driver->currentWaypoint, 1);
  // Now 10 m from waypoint 1, so the first call passes it. The second call measures 110 m to
  // waypoint 2 and must not advance.
  car->transform().setPosition({0, 0, 90});
  driver->Navigation();
  driver->Navigation();  // 110 m from waypoint 2... no: 200 - 90
  EXPECT_EQ(driver->currentWaypoint, 2);
  car->transform().setPosition({0, 0, 190});
  driver->Navigation();
  EXPECT_EQ(driver->currentWaypoint, 0);
  EXPECT_EQ(driver->lap, 1);
  EXPECT_EQ(driver->totalWaypointPassed, 3);
}

TEST_F(AiCarDriverTest, SteeringWhileReversingTurnsTheOtherWay) {
  driver->newInputSteer = 0.3f;
  // Backwards, the same wheel angle swings the car the other way, so the sign is flipped to keep
  // the intended direction.
  controller->reversing = true;
  driver->Navigation();  // no navigator: no route steering
  EXPECT_FLOAT_EQ(driver->steerInput, -0.3f);
  controller->reversing = false;
  driver->ignoreWaypointNow = true;
  // The sum of the rays can exceed the steering range; Navigation limits it to -1 when it takes
  // over the steering.
  driver->newInputSteer = -1.7f;
  driver->Navigation();
  EXPECT_FLOAT_EQ(driver->steerInput, -1);
}

// Going forward, the pedals pass straight through, while smoothed steering covers only part of the
// way in each step.
TEST_F(AiCarDriverTest, TorquesGoToTheControllerAndReverseOnTheBrakePedal) {
  driver->motorInput = 0.8f;
  driver->brakeInput = 0.1f;
  driver->steerInput = 1;
  driver->smoothedSteer = true;
  driver->ApplyTorques();
  EXPECT_FLOAT_EQ(controller->gasInput, 0.8f);
  EXPECT_FLOAT_EQ(controller->brakeInput, 0.1f);
  EXPECT_FLOAT_EQ(controller->steerInput, 0.3f);  // 15 × 0.02 of the way
  // In reverse, the gas demand of 0.8 moves to the brake pedal and the gas is zero, matching the
  // autoReverse mode that AIStart switches on.
  controller->reversing = true;
  driver->ApplyTorques();
  EXPECT_EQ(controller->gasInput, 0);
  EXPECT_FLOAT_EQ(controller->brakeInput, 0.8f);
  controller->reversing = false;
  driver->limitSpeed = true;
  driver->maximumSpeed = 100;
  struct Case {
    float speed, gas;
  };
  // Near the limit the gas fades out instead of being cut: with 100 as the maximum it is whole up
  // to 90, half at 95 (0.8 × 0.5 = 0.4) and zero at 100.
  for (const Case& c : {Case{50, 0.8f}, Case{90, 0.8f}, Case{95, 0.4f}, Case{100, 0}}) {
    controller->speed = c.speed;
    driver->ApplyTorques();
    EXPECT_NEAR(controller->gasInput, c.gas, 1e-5) << c.speed;
  }
}

// The driver creates its navigator as a child of the car, so it moves along with it. A missing
// container is logged and does not stop the setup.
TEST_F(AiCarDriverTest, StartSetsTheControllerUpAndLogsAMissingOrEmptyContainer) {
  driver->AIStart();
  EXPECT_TRUE(controller->AIController);
  EXPECT_FALSE(controller->canEngineStall);
  EXPECT_TRUE(controller->autoReverse);
  ASSERT_NE(driver->navigator, nullptr);
  EXPECT_EQ(driver->navigatorObject->name(), "Navigator");
  EXPECT_EQ(driver->navigatorObject->transform().parent(), &car->transform());
  EXPECT_EQ(driver->navigator->radius, 1);
  EXPECT_EQ(driver->navigator->speed, 1);
  EXPECT_EQ(driver->navigator->height, 1);
  EXPECT_EQ(driver->navigator->avoidancePriority, 99);
  EXPECT_TRUE(engine.log().contains("Waypoints Container Couldn't Found!"));
  auto& container = scene().createObject("Waypoints").addComponent<engine::WaypointContainer>();
  driver->waypointsContainer = &container;
  // Called directly to reach the empty-container case without running the start again.
  driver->WaypointChanged();
  EXPECT_TRUE(engine.log().contains("Waypoints Container Doesn't Have Any Waypoints!"));
}

// Rays and contacts in a physics world: a car on a rig, and boxes around it.
class AiCarDriverWorldTest : public engine::test::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // The callback has to be set before load, which uses it to build the scene.
    build = [this](engine::Scene& s) {
      GameObject& g = s.createObject("Ground");
      // The ground is 1 m thick, so centring it at -0.5 puts its top at height 0.
      g.transform().setPosition({0, -0.5f, 0});
      g.addComponent<engine::BoxCollider>().size = {200, 1, 200};
      GameObject& c = s.createObject("Car");
      engine::VehicleRigLayout layout;
      layout.bodySize = {1.8f, 1.2f, 4.2f};
      layout.axles = {1.4f, -1.4f};
      layout.track = 1.6f;
      layout.group = game_group::kCar;
      engine::VehicleHandling h;
      h.mass = 1200;
      // The rig comes first, because it adds the controller and wheels that the driver works with.
      engine::buildVehicleRig(s, c, h, layout).runEngineAtAwake = true;
      c.addComponent<AiCarDriver>();
    };
    load();
    car = scene().find("Car");
    driver = car->getComponent<AiCarDriver>();
    // Start-up is run by hand, so that a test can cast rays right away without running a frame
    // first.
    driver->AIStart();
    driver->carController->ControllerStart();
  }
  GameObject& box(Vec3 at, Vec3 size, bool trigger = false) {
    GameObject& o = scene().createObject("Box");
    o.transform().setPosition(at);
    auto& b = o.addComponent<engine::BoxCollider>();
    b.size = size;
    b.isTrigger = trigger;
    return o;
  }
  GameObject* car = nullptr;
  AiCarDriver* driver = nullptr;
};

TEST_F(AiCarDriverWorldTest, AnObstacleAheadOnTheRightSteersLeft) {
  // The tight right ray (+7°) meets a wall 5 m out; the wide rays pass beside it.
  const float rad = 7 * engine::kDegToRad;
  // The 0.05 is half the box's width, so its left face stands where the ray has gone 5 m, and the
  // expected steering is -(1 - 5 / 20) = -0.75. At that depth the wide ray is already more than 2
  // m to the side and misses the box.
  box({5 * std::sin(rad) + 0.05f, 0.5f, 5 * std::cos(rad)}, {0.1f, 1, 0.5f});
  driver->FixedRaycasts();
  EXPECT_TRUE(driver->raycasting);
  EXPECT_NEAR(driver->newInputSteer, -0.75f, 0.02f);
  EXPECT_TRUE(driver->ignoreWaypointNow);
  EXPECT_LT(driver->steerInput, 0.01f);
  // FixedRaycasts leaves its result in newInputSteer and the override flag; Navigation then turns
  // them into steerInput.
  driver->Navigation();
  EXPECT_NEAR(driver->steerInput, -0.75f, 0.02f);  // whatever the route says
}

// A ray looks only at its nearest hit, and a trigger there does not count as an obstacle. The wall
// behind it is then not seen, and the earlier correction returns to zero.
TEST_F(AiCarDriverWorldTest, ATriggerNearerThanAnObstacleHidesIt) {
  box({0, 0.5f, 12}, {6, 2, 0.5f});                                   // a wall across every forward ray
  driver->FixedRaycasts();
  // Only the flag is checked, because a wall centred on the car gives left and right corrections
  // that cancel out.
  EXPECT_TRUE(driver->raycasting);
  box({0, 0.5f, 6}, {30, 2, 0.5f}, true);                             // a zone in front of it
  frames(1);
  driver->FixedRaycasts();
  EXPECT_FALSE(driver->raycasting);
  EXPECT_EQ(driver->newInputSteer, 0);
}

TEST_F(AiCarDriverWorldTest, TouchingThePlayerFreezesTheCarForOneSecond) {
  GameObject& bus = scene().createObject("Bus");
  bus.setTag("Player");
  // The contact names an untagged child of the bus, so the player has to be recognised through the
  // part's parents.
  GameObject& part = scene().createObject("body", &bus);
  engine::Contact contact;
  contact.other = &part;
  driver->onCollisionEnter(contact);
  EXPECT_TRUE(driver->frozen());
  EXPECT_TRUE(driver->rigid->isKinematic());
  frames(30);
  driver->onTriggerEnter(contact);  // touching again while frozen does not extend it
  // By now 62 frames have passed since the first touch but only 32 since the second, so a
  // restarted freeze would still be running.
  frames(32);
  EXPECT_FALSE(driver->frozen());
  EXPECT_FALSE(driver->rigid->isKinematic());
  // An object without the Player tag must not freeze the car, even right after an earlier freeze
  // has ended.
  GameObject& other = scene().createObject("Wall");
  contact.other = &other;
  driver->onCollisionEnter(contact);
  EXPECT_FALSE(driver->frozen());
}

// The navigator takes its height and forward position from the front left wheel but stays on the
// car's centre line, so x is 0.
TEST_F(AiCarDriverWorldTest, TheNavigatorRidesAtTheFrontWheel) {
  frames(2);
  const Vec3 wheel = driver->carController->FrontLeftWheelCollider->localPosition();
  const Vec3 nav = driver->navigatorObject->transform().localPosition();
  EXPECT_EQ(nav.x, 0);
  EXPECT_NEAR(nav.y, wheel.y, 0.02f);  // placed before the step, the suspension moves a little
  EXPECT_FLOAT_EQ(nav.z, wheel.z);
}

}  // namespace
}  // namespace test
