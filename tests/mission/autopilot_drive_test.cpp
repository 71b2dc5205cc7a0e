// The autopilot drives a real bus on a flat floor through its keys and cabin buttons.
#include <cmath>
#include <cstring>

#include "tests/mission/autopilot_fixture.hpp"
#include "mission/autopilot_route.hpp"

namespace test {
namespace {

using engine::Vec3;

constexpr float kLaneWidth = 3.5f;  // metres
constexpr int kMinute = 3000;       // physics steps

// A straight road north with one stop that is also the finish.
Course straightCourse() {
  Course c;
  c.route = {{0, 0, 0}, {0, 0, 220}};
  c.stops = {{{0, 0, 120}, 0}};
  return c;
}

// North 80 m, then a 90 degree turn to the east or the west, with the finish 45 m after the corner.
Course cornerCourse(float side) {
  Course c;
  c.route = {{0, 0, 0}, {0, 0, 80}, {side * 90, 0, 80}};
  c.stops = {{{side * 45, 0, 80}, side * 90}};
  return c;
}

// The distance from p to the nearest point of the route, on the ground.
float offRoute(const std::vector<Vec3>& route, Vec3 p) {
  AutopilotRoute r(route);
  return r.offset(p, r.project(p, 0, r.length()));
}

bool allReached(const FakeView& v) { return v.levelComplete(); }

TEST_F(AutopilotTest, ReadiesTheCabinInOrderByTappingItsButtons) {
  struct Case {
    const char* name;
    bool tutorial;                   // the engine tutorial is open at the start
    std::vector<std::string> taps;  // expected taps in order
  };
  const std::vector<Case> cases = {
      {"engine off, belt open, hand brake on", false, {"engine", "belt", "handbrake"}},
      {"tutorial first: closing it starts the engine", true, {"tutorial close", "belt", "handbrake"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Course c = straightCourse();
    c.tutorial = k.tutorial;
    build(c);
    const Vec3 start = busPosition();
    std::vector<std::string> seen;
    // Until the hand brake is off the bus is held where it stands and no pedal is pressed.
    runUntil(
        kMinute, [&] { return !cabin->handBrake(); },
        [&] {
          if (!cabin->handBrake()) return;
          EXPECT_FALSE(game->input().key("up"));
          EXPECT_LT(engine::distance(busPosition(), start), 0.01f);
        });
    EXPECT_EQ(cabin->taps, k.taps);
    EXPECT_TRUE(bus->engineRunning);
    EXPECT_TRUE(cabin->belt);
    EXPECT_EQ(game->time().timeScale(), 1.0f);
    // Then it drives away.
    runUntil(200, [] { return false; }, [] {});
    EXPECT_GT(engine::distance(busPosition(), start), 2.0f);
    EXPECT_EQ(cabin->taps, k.taps) << "no further cabin taps while driving";
  }
}

// North 80 m, a 90 degree turn drawn as an arc of `radius` towards +X, and east 60 m.
Course roundedCorner(float radius) {
  Course c;
  c.route = {{0, 0, 0}};
  for (int k = 0; k <= 12; ++k) {
    const float phi = 1.5707964f * static_cast<float>(k) / 12;
    c.route.push_back({radius - radius * std::cos(phi), 0, 80 + radius * std::sin(phi)});
  }
  c.route.push_back({radius + 60, 0, 80 + radius});
  c.stops = {{{radius + 35, 0, 80 + radius}, 90}};
  return c;
}

// Two sharp turns in a row: east, then north again 30 m on.
Course jog() {
  Course c;
  c.route = {{0, 0, 0}, {0, 0, 70}, {30, 0, 70}, {30, 0, 200}};
  c.stops = {{{30, 0, 150}, 0}};
  return c;
}

TEST_F(AutopilotTest, FollowsARouteThroughNinetyDegreeTurnsWithinALane) {
  struct Case {
    const char* name;
    Course course;
  };
  const std::vector<Case> cases = {
      {"sharp corner towards +X", cornerCourse(1)},
      {"sharp corner towards -X", cornerCourse(-1)},
      {"corner drawn as a 15 m arc", roundedCorner(15)},
      {"two corners 30 m apart", jog()},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    build(k.course);
    float worst = 0;
    float fastest = 0;
    runUntil(
        3 * kMinute, [&] { return allReached(*view); },
        [&] {
          worst = std::max(worst, offRoute(k.course.route, busPosition()));
          fastest = std::max(fastest, bus->speed);
        });
    EXPECT_TRUE(allReached(*view)) << "stopped at " << busPosition().x << " " << busPosition().z;
    EXPECT_LT(worst, kLaneWidth);
    EXPECT_GT(fastest, 20.0f) << "it gets going on the straight";
  }
}

TEST_F(AutopilotTest, ComesToRestWithEveryWheelInsideTheZone) {
  struct Case {
    const char* name;
    Course course;
  };
  Course bay = straightCourse();
  bay.stops[0].centre.x = 1.5f;  // a bay beside the route's line
  Course late = straightCourse();
  late.route.back().z = 135;  // the route ends just past the zone
  Course behind = straightCourse();
  behind.route.front().z = -40;
  behind.stops[0].centre.z = -8;  // the front wheels stand beyond the zone: it backs up
  const std::vector<Case> cases = {
      {"straight", straightCourse()}, {"bay beside the line", bay},
      {"route ends behind the zone", late}, {"after a corner", cornerCourse(1)},
      {"zone behind the bus", behind}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    build(k.course);
    const StopPlace& place = k.course.stops.back();
    // The hardest braking over half a second, m/s².
    std::vector<float> speeds;
    float hardest = 0;
    runUntil(
        3 * kMinute, [&] { return allReached(*view); },
        [&] {
          speeds.push_back(bus->speed / engine::VehicleController::kSpeedUnit);
          if (speeds.size() > 25) hardest = std::max(hardest, (speeds[speeds.size() - 26] - speeds.back()) / 0.5f);
        });
    const FakeStop& stop = *view->stops.back();
    ASSERT_TRUE(stop.reached) << "bus at " << busPosition().x << " " << busPosition().z << " wheels " << stop.wheels;
    EXPECT_EQ(stop.wheelsWhenReached, 6);
    EXPECT_LT(stop.speedWhenReached, 0.5f);
    // Centred: the wheels' middle is within a few metres of the zone's middle.
    const Vec3 axis = engine::Quat::angleAxis(place.heading, Vec3::up()) * Vec3::forward();
    const Vec3 d = busPosition() - place.centre;
    EXPECT_LT(std::fabs(d.dot(axis)), 3.0f);
    EXPECT_LT(hardest, 2.5f) << "it brakes early and gently";
    // It stays at rest once there.
    const Vec3 there = busPosition();
    runUntil(100, [] { return false; }, [] {});
    EXPECT_LT(engine::distance(busPosition(), there), 0.05f);
  }
}

TEST_F(AutopilotTest, HoldsStillWhileADeliveryRunsThenDrivesOn) {
  Course c = straightCourse();
  c.stops = {{{0, 0, 60}, 0}, {{0, 0, 150}, 0}};
  c.deliverySteps = 150;
  build(c);
  runUntil(3 * kMinute, [&] { return view->stops[0]->reached; }, [] {});
  ASSERT_TRUE(view->stops[0]->reached);
  tick();
  ASSERT_TRUE(view->deliveryRunning());
  const Vec3 there = busPosition();
  int held = 0;
  runUntil(
      1000, [&] { return !view->deliveryRunning(); },
      [&] {
        if (!view->deliveryRunning()) return;
        ++held;
        EXPECT_EQ(pilot->phase(), "delivery");
        for (const char* key : {"up", "down", "left", "right"}) EXPECT_FALSE(game->input().key(key)) << key;
      });
  EXPECT_GT(held, 100);
  EXPECT_LT(engine::distance(busPosition(), there), 0.05f);
  runUntil(3 * kMinute, [&] { return allReached(*view); }, [] {});
  EXPECT_TRUE(view->stops[1]->reached);
  tick();
  EXPECT_EQ(pilot->phase(), "complete");
}

TEST_F(AutopilotTest, LetsGoWhenTheLevelFailsAndDrivesOnFromWhereTheContinuePutsTheBus) {
  build(straightCourse());
  runUntil(3 * kMinute, [&] { return busPosition().z > 70; }, [] {});
  ASSERT_GT(busPosition().z, 70.0f);
  view->failed = true;
  runUntil(150, [] { return false; }, [] {});
  EXPECT_EQ(pilot->phase(), "failed");
  for (const char* key : {"up", "down", "left", "right"}) EXPECT_FALSE(game->input().key(key)) << key;
  EXPECT_FALSE(view->stops[0]->reached);
  // The continue puts the bus back at a checkpoint, 50 m further back on the route and a little off it.
  bus->transform().setPose({1.5f, 0, 20}, engine::Quat::angleAxis(10, Vec3::up()));
  bus->gameObject().getComponent<engine::RigidBody>()->setVelocity({});
  view->failed = false;
  float worst = 0;
  runUntil(
      3 * kMinute, [&] { return allReached(*view); },
      [&] { worst = std::max(worst, offRoute(view->path, busPosition())); });
  EXPECT_TRUE(view->stops[0]->reached);
  EXPECT_LT(worst, 2.0f) << "it finds its way back onto the route";
}

TEST_F(AutopilotTest, SwitchedOffLetsGoOfEveryKey) {
  build(straightCourse());
  runUntil(kMinute, [&] { return bus->speed > 15; }, [] {});
  ASSERT_GT(bus->speed, 15.0f);
  pilot->setOn(false);
  for (const char* key : {"up", "down", "left", "right"}) EXPECT_FALSE(game->input().key(key)) << key;
  const float before = bus->speed;
  runUntil(100, [] { return false; }, [] {});
  EXPECT_LT(bus->speed, before) << "it rolls out";
  for (const char* key : {"up", "down", "left", "right"}) EXPECT_FALSE(game->input().key(key)) << key;
  EXPECT_EQ(pilot->phase(), "off");
}

// The same course driven twice from fresh scenes ends in bit-identical poses.
class AutopilotRepeatTest : public ::testing::Test {};

TEST_F(AutopilotRepeatTest, SameRunTwiceIsBitIdentical) {
  struct Pose {
    Vec3 position;
    engine::Quat rotation;
  };
  auto run = [] {
    struct Runner : AutopilotTest {
      using AutopilotTest::TestBody;
    } r;
    r.build(cornerCourse(1));
    r.runUntil(1500, [] { return false; }, [] {});
    return Pose{r.bus->transform().position(), r.bus->transform().rotation()};
  };
  const Pose a = run();
  const Pose b = run();
  EXPECT_EQ(std::memcmp(&a.position, &b.position, sizeof(Vec3)), 0);
  EXPECT_EQ(std::memcmp(&a.rotation, &b.rotation, sizeof(engine::Quat)), 0);
  EXPECT_GT(a.position.z, 20.0f) << "it has driven somewhere";
}

}  // namespace
}  // namespace test
