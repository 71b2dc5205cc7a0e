// Handling of a city bus through the real physics: acceleration, top speed, brakes, slopes, rest,
// freezing, upgrades and determinism.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iostream>

#include "tests/engine/vehicles/vehicle_fixture.hpp"

namespace engine::test {
namespace {

constexpr int kTicksPerSecond = 50;

class VehicleHandlingTest : public test::VehicleTest {
 protected:
  // Seconds of full gas from rest until the speed passes `target` (or -1 within `limit` s).
  float timeTo(float target, float limit) {
    for (int i = 0; i < static_cast<int>(limit * kTicksPerSecond); ++i) {
      drive(1, 1, 0);
      if (controller->speed > target) return static_cast<float>(i + 1) / kTicksPerSecond;
    }
    return -1;
  }
};

TEST_F(VehicleHandlingTest, FullGasPassesFiftyWithinFifteenSecondsAndStaysBelowTopSpeed) {
  buildBus();
  settle();
  const float t50 = timeTo(50, 15);
  ASSERT_GT(t50, 0) << "speed after 15 s: " << controller->speed;
  float top = 0;
  drive(15 * kTicksPerSecond, 1, 0);
  for (int i = 0; i < 2 * kTicksPerSecond; ++i) {
    drive(1, 1, 0);
    top = std::max(top, controller->speed);
  }
  EXPECT_LT(top, controller->handling.topSpeed);
  EXPECT_GT(top, controller->handling.topSpeed * 0.85f);  // and gets near it
  std::cout << "[handling] city bus: speed 50 after " << t50 << " s, top " << top << "\n";
}

TEST_F(VehicleHandlingTest, FullBrakeFromSixtyStopsWithinFortyMetres) {
  buildBus();
  settle();
  ASSERT_GT(timeTo(60, 25), 0);
  const Vec3 start = bus->transform().position();
  int ticksToStop = 0;
  while (controller->speed > 0.5f && ticksToStop < 20 * kTicksPerSecond) {
    drive(1, 0, 1);
    ++ticksToStop;
  }
  const float d = distance(start, bus->transform().position());
  EXPECT_LT(d, 40.0f);
  EXPECT_NEAR(bus->transform().right().y, 0.0f, 0.05f);  // stayed upright and straight
  std::cout << "[handling] city bus: 60 -> 0 in " << d << " m, " << static_cast<float>(ticksToStop) / kTicksPerSecond << " s\n";
  // Stopped (as at a bus stop): the speed rounds to 0 on every step, pedal held or released.
  for (float pedal : {1.0f, 0.0f}) {
    for (int i = 0; i < kTicksPerSecond; ++i) {
      drive(1, 0, pedal);
      ASSERT_EQ(roundToInt(controller->speed), 0) << "brake " << pedal << ", tick " << i << ", speed " << controller->speed;
    }
  }
}

TEST_F(VehicleHandlingTest, AtRestTheSpeedRoundsToZeroEveryStep) {
  buildBus();
  settle();
  for (int i = 0; i < 3 * kTicksPerSecond; ++i) {
    drive(1, 0, 0);
    ASSERT_EQ(roundToInt(controller->speed), 0) << "tick " << i << " speed " << controller->speed;
  }
  EXPECT_LT(controller->speed, 0.05f);
}

TEST_F(VehicleHandlingTest, PlacingTheBusReadsNoSpeedHoweverNearOrFar) {
  // The game puts the bus at a start pose or a checkpoint: a jump of the object is not driving.
  for (float metres : {0.3f, 1.5f, 40.0f}) {
    SCOPED_TRACE(metres);
    buildBus();
    settle();
    bus->transform().setPosition(bus->transform().position() + Vec3{0, 0, metres});
    for (int i = 0; i < kTicksPerSecond; ++i) {
      drive(1, 0, 0);
      ASSERT_EQ(roundToInt(controller->speed), 0) << "tick " << i << ", speed " << controller->speed;
    }
  }
  // Placed while driving: it keeps its velocity, and the speed reads on as before.
  buildBus();
  settle();
  ASSERT_GT(timeTo(30, 15), 0);
  const float before = controller->speed;
  bus->transform().setPosition(bus->transform().position() + Vec3{0, 0, 1});
  drive(1, 1, 0);
  EXPECT_NEAR(controller->speed, before, 1.0f);
}

TEST_F(VehicleHandlingTest, ParkedOnASixPercentSlopeItDoesNotCreep) {
  buildBus(0.06f);
  settle();
  // Parked on its brakes (anti-creep on): well under a millimetre per second.
  Vec3 before = bus->transform().position();
  drive(2 * kTicksPerSecond, 0, 0);
  const float brakedCreep = distance(before, bus->transform().position()) / 2;
  EXPECT_LT(brakedCreep, 0.001f);
  // Frozen by the hand brake: not at all.
  body->setKinematic(true);
  ticks(1);
  before = bus->transform().position();
  ticks(5 * kTicksPerSecond);
  EXPECT_EQ(bus->transform().position(), before);
  std::cout << "[handling] 6 % slope: braked creep " << brakedCreep * 1000 << " mm/s, frozen 0\n";
}

TEST_F(VehicleHandlingTest, FreezingAndUnfreezingAtAnySpeedCausesNoJump) {
  // The game's hand brake makes the body kinematic, whatever the bus is doing at that moment.
  for (float speed : {0.0f, 40.0f, 65.0f}) {
    SCOPED_TRACE(speed);
    buildBus();
    settle();
    if (speed > 0) {
      ASSERT_GT(timeTo(speed, 30), 0);
    }
    const Vec3 moving = bus->transform().position();
    body->setKinematic(true);
    drive(1, 1, 0);
    const Vec3 frozen = bus->transform().position();
    EXPECT_LT(distance(moving, frozen), 0.01f);  // frozen where it was, not a step further or back
    drive(kTicksPerSecond, 1, 0);                // gas held while frozen
    EXPECT_EQ(bus->transform().position(), frozen);
    EXPECT_EQ(controller->speed, 0.0f);
    body->setKinematic(false);
    Vec3 last = frozen;
    for (int i = 0; i < kTicksPerSecond; ++i) {
      drive(1, 0, 0);
      const Vec3 p = bus->transform().position();
      ASSERT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z));
      ASSERT_LT(distance(p, last), 0.05f) << "tick " << i;  // no jump: under 2.5 m/s of movement
      last = p;
    }
    EXPECT_GT(bus->transform().up().y, 0.99f);  // still upright
    EXPECT_LT(controller->speed, 1.0f);
  }
}

TEST_F(VehicleHandlingTest, LevelThreeEngineAcceleratesFasterThanLevelZero) {
  buildBus();
  settle();
  const float base = timeTo(40, 15);
  buildBus();
  controller->engineTorque += 1500;  // three upgrade steps
  settle();
  const float upgraded = timeTo(40, 15);
  ASSERT_GT(base, 0);
  ASSERT_GT(upgraded, 0);
  EXPECT_LT(upgraded, base * 0.9f);
  std::cout << "[handling] speed 40: " << base << " s at level 0, " << upgraded << " s at level 3\n";
}

TEST_F(VehicleHandlingTest, SteeringRightTurnsTowardsPlusXAndTheLockNarrowsWithSpeed) {
  buildBus();
  settle();
  drive(3 * kTicksPerSecond, 0.6f, 0, 1);
  EXPECT_GT(bus->transform().position().x, 1.0f);
  EXPECT_GT(bus->transform().forward().x, 0.2f);
  // Wheel lock at rest versus at speed, read from the front-left wheel's rotation.
  auto lockDegrees = [&] {
    const WheelState w = controller->physicsWheels().wheel(0);
    return angleBetween(w.steerRotation * Vec3::forward(), bus->transform().forward());
  };
  buildBus();
  settle();
  drive(kTicksPerSecond, 0, 0, 1);
  const float slow = lockDegrees();
  EXPECT_NEAR(slow, controller->handling.lowSpeedSteerAngle, 1.0f);
  ASSERT_GT(timeTo(60, 25), 0);
  drive(kTicksPerSecond, 0, 0, 1);
  EXPECT_LT(lockDegrees(), slow * 0.6f);
}

TEST_F(VehicleHandlingTest, TheAutomaticGearboxShiftsUpWithAPauseInDrive) {
  buildBus();
  settle();
  EXPECT_EQ(controller->gear(), 0);
  EXPECT_FALSE(controller->changingGear);
  int shiftTicks = 0, highest = 0, previous = 0;
  for (int i = 0; i < 20 * kTicksPerSecond; ++i) {
    drive(1, 1, 0);
    shiftTicks += controller->changingGear ? 1 : 0;
    EXPECT_LE(controller->gear(), previous + 1) << "one gear at a time";
    previous = controller->gear();
    highest = std::max(highest, controller->gear());
  }
  EXPECT_EQ(highest, static_cast<int>(controller->handling.upshiftAt.size()));  // reaches top gear
  // Each of the three upshifts pauses the drive for handling.shiftTime (0.3 s = 15 ticks).
  EXPECT_NEAR(shiftTicks, 3 * 15, 3);
  // Slowing down shifts back to first without a pause.
  for (int i = 0; i < 20 * kTicksPerSecond && controller->speed > 0.5f; ++i) drive(1, 0, 1);
  EXPECT_EQ(controller->gear(), 0);
  EXPECT_FALSE(controller->changingGear);
}

TEST_F(VehicleHandlingTest, ReversingSetByTheGameDrivesBackwardsOnTheBrakeInput) {
  // The AI driver sets `reversing` itself (autoReverse or not): brake input is then its throttle.
  buildBus();
  settle();
  controller->reversing = true;
  drive(3 * kTicksPerSecond, 0, 1);
  EXPECT_TRUE(controller->reversing);
  EXPECT_LT(bus->transform().position().z, -1.0f);
  EXPECT_LT(controller->forwardSpeed(), -1.0f);
  EXPECT_LE(controller->speed, controller->handling.reverseTopSpeed + 1);
  // Gas while reversing brakes the backward roll.
  drive(3 * kTicksPerSecond, 1, 0);
  EXPECT_TRUE(controller->reversing);  // without autoReverse nothing clears it
  EXPECT_LT(controller->speed, 0.5f);
}

TEST_F(VehicleHandlingTest, AutoReverseDrivesBackwardsOnTheBrakeAtAStandstill) {
  buildBus();
  controller->autoReverse = true;
  settle();
  drive(2 * kTicksPerSecond, 0, 1);
  EXPECT_TRUE(controller->reversing);
  EXPECT_LT(bus->transform().position().z, -0.5f);
  EXPECT_LT(controller->forwardSpeed(), 0.0f);
  // Gas brakes first, then (stopped) selects forward again.
  drive(3 * kTicksPerSecond, 1, 0);
  EXPECT_FALSE(controller->reversing);
  EXPECT_GT(controller->forwardSpeed(), 0.0f);
}

TEST_F(VehicleHandlingTest, WithTheEngineOffTheBrakePedalBrakesInReverse) {
  buildBus();
  controller->autoReverse = true;
  settle();
  drive(2 * kTicksPerSecond, 0, 1);  // reversing on the brake pedal
  ASSERT_TRUE(controller->reversing);
  ASSERT_GT(controller->speed, 3.0f);
  controller->KillOrStartEngine();  // engine off while rolling backwards
  ASSERT_FALSE(controller->engineRunning);
  drive(kTicksPerSecond, 0, 1);
  EXPECT_LT(controller->speed, 0.5f);
}

TEST_F(VehicleHandlingTest, WithoutAutoReverseTheBrakeOnlyHolds) {
  buildBus();
  settle();
  const Vec3 before = bus->transform().position();
  drive(2 * kTicksPerSecond, 0, 1);
  EXPECT_FALSE(controller->reversing);
  EXPECT_LT(distance(before, bus->transform().position()), 0.01f);
}

TEST_F(VehicleHandlingTest, EngineOffGivesNoDrive) {
  buildBus();
  settle();
  controller->KillOrStartEngine();
  ASSERT_FALSE(controller->engineRunning);
  drive(2 * kTicksPerSecond, 1, 0);
  EXPECT_LT(controller->speed, 0.5f);
}

TEST_F(VehicleHandlingTest, SameRunTwiceGivesBitIdenticalPoses) {
  auto run = [&] {
    buildBus();
    drive(kTicksPerSecond, 0, 0);
    drive(3 * kTicksPerSecond, 1, 0, 0.5f);
    drive(kTicksPerSecond, 0, 1, -0.3f);
    return std::make_pair(bus->transform().position(), bus->transform().rotation());
  };
  const auto a = run();
  const auto b = run();
  EXPECT_EQ(std::memcmp(&a.first, &b.first, sizeof(Vec3)), 0);
  EXPECT_EQ(std::memcmp(&a.second, &b.second, sizeof(Quat)), 0);
}

}  // namespace
}  // namespace engine::test
