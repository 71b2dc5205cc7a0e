// Every garage vehicle, as the play scene builds it, drives like a bus on the town's main road.
#include <gtest/gtest.h>

#include <iostream>
#include <set>

#include "scenes/vehicle_catalog.hpp"
#include "tests/vehicle/play_scene_fixture.hpp"

namespace {

constexpr int kTicksPerSecond = 50;

class GarageHandlingTest : public testing_play::PlaySceneTest, public ::testing::WithParamInterface<int> {
 protected:
  void drive(float gas, float brake) {
    controller()->gasInput = gas;
    controller()->brakeInput = brake;
    ticks(1);
  }
};

TEST_P(GarageHandlingTest, PassesFiftyWithinFifteenSecondsAndStopsFromSixtyWithinFortyMetres) {
  const int index = GetParam();
  engine.prefs().setInt("vehiclenumber", index);
  load();
  ASSERT_EQ(vm->vehicleNum, index);
  engine::VehicleController* c = controller();
  c->AIController = true;  // the test holds the pedals
  ticks(kTicksPerSecond);  // the engine starts and the springs settle
  ASSERT_TRUE(c->engineRunning);
  int t50 = -1;
  for (int i = 0; i < 15 * kTicksPerSecond && t50 < 0; ++i) {
    drive(1, 0);
    if (c->speed > 50) t50 = i;
  }
  ASSERT_GE(t50, 0) << "speed after 15 s: " << c->speed;
  for (int i = 0; i < 10 * kTicksPerSecond && c->speed < 60; ++i) drive(1, 0);
  ASSERT_GE(c->speed, 60.0f);
  EXPECT_LT(c->speed, c->handling.topSpeed);
  const engine::Vec3 start = vm->Vehicle()->transform().position();
  for (int i = 0; i < 10 * kTicksPerSecond && c->speed > 0.5f; ++i) drive(0, 1);
  const float d = engine::distance(start, vm->Vehicle()->transform().position());
  EXPECT_LT(d, 40.0f);
  std::cout << "[handling] vehicle " << index << ": 50 after " << static_cast<float>(t50 + 1) / kTicksPerSecond
            << " s, 60 -> 0 in " << d << " m\n";
}

INSTANTIATE_TEST_SUITE_P(EveryVehicle, GarageHandlingTest, ::testing::Values(0, 1, 2, 3));

TEST(GarageHandlingData, EveryVehicleHasItsOwnHandling) {
  const auto& vehicles = scenes::VehicleCatalog::standard().vehicles;
  std::set<float> masses, tops;
  for (const auto& v : vehicles) {
    masses.insert(v.handling.mass);
    tops.insert(v.handling.topSpeed);
  }
  EXPECT_EQ(masses.size(), vehicles.size());
  EXPECT_EQ(tops.size(), vehicles.size());
}

}  // namespace
