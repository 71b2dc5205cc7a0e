// Every garage vehicle, as the play scene builds it, drives like a bus on the town's main road.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <set>
#include <string>

#include "scenes/vehicle_catalog.hpp"
#include "tests/engine/vehicles/vehicle_fixture.hpp"
#include "tests/vehicle/play_scene_fixture.hpp"

namespace test {
namespace {

constexpr int kTicksPerSecond = 50;

class GarageHandlingTest : public test::PlaySceneTest, public ::testing::WithParamInterface<int> {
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

// An engine bought up to level 3 in the garage makes the play scene's bus measurably quicker.
TEST_F(GarageHandlingTest, AnEngineAtLevelThreeAcceleratesFasterThanAtLevelZero) {
  float seconds[2] = {-1, -1};
  for (int k = 0; k < 2; ++k) {
    engine.prefs().setInt("vehiclenumber", 0);
    engine.prefs().setInt("vehicle0engine", k == 0 ? 0 : 3);
    load();
    engine::VehicleController* c = controller();
    c->AIController = true;
    ticks(kTicksPerSecond);  // the engine starts
    for (int i = 0; i < 15 * kTicksPerSecond && seconds[k] < 0; ++i) {
      drive(1, 0);
      if (c->speed > 40) seconds[k] = static_cast<float>(i + 1) / kTicksPerSecond;
    }
    ASSERT_GT(seconds[k], 0) << "level " << (k == 0 ? 0 : 3);
  }
  EXPECT_LT(seconds[1], seconds[0] * 0.9f);
  std::cout << "[handling] vehicle 0 to speed 40: " << seconds[0] << " s at engine level 0, " << seconds[1] << " s at level 3\n";
}

// Each garage vehicle's handling on a long flat floor (the town is too short to reach top speed):
// at full gas it gets near its top speed and never past it, with its base engine and with the
// engine bought up to level 3.
class GarageTopSpeedTest : public engine::test::VehicleTest, public ::testing::WithParamInterface<int> {};

TEST_P(GarageTopSpeedTest, FullGasStaysBelowTopSpeedAtEveryEngineLevel) {
  const scenes::VehicleEntry& entry = scenes::VehicleCatalog::standard().vehicles[static_cast<std::size_t>(GetParam())];
  for (int level : {0, 3}) {
    SCOPED_TRACE(level);
    buildBus(0, entry.handling);
    controller->engineTorque = static_cast<float>(entry.config.engine + 500 * level);
    float top = 0;
    for (int i = 0; i < 40 * kTicksPerSecond; ++i) {
      controller->gasInput = 1;
      ticks(1);
      top = std::max(top, controller->speed);
    }
    EXPECT_LT(top, entry.handling.topSpeed);
    EXPECT_GT(top, entry.handling.topSpeed * 0.85f);
    std::cout << "[handling] " << entry.name << ", engine level " << level << ": top " << top << " of "
              << entry.handling.topSpeed << "\n";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryVehicle, GarageTopSpeedTest, ::testing::Values(0, 1, 2, 3));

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

// The garage data file: a good entry loads; a broken one names the field and the vehicle.
TEST(VehicleCatalogLoad, BrokenEntriesAreReportedWithTheirField) {
  auto entry = [](const std::string& price, const std::string& axles, const std::string& extra = "") {
    return R"({ "name": "Bus", "price": )" + price + R"(, "config": { "engine": 4000, "steer": 12, "brake": 6000 },
      "percent": { "engine": 40, "steer": 30, "brake": 50 },
      "look": { "body": [1, 1, 1], "stripe": [0, 0, 0], "length": 11, "width": 2.5, "height": 3, "axles": )" +
           axles + R"(, "style": "city" })" + extra + " }";
  };
  struct Case {
    std::string vehicles;  // the entries of the "vehicles" array
    std::string expected;  // part of the error, or empty when the file loads
  };
  const Case cases[] = {
      {entry("100", "3"), ""},
      // Two axles would give four wheel volumes: such a bus could never be counted inside a stop.
      {entry("100", "3") + ", " + entry("100", "2"), "field \"look\" of vehicle 1: look.axles must be 3"},
      {entry("100", "3", R"(, "handling": { "gearRatios": [3, 2], "upshiftAt": [0.3, 0.6] })"),
       "field \"handling\" of vehicle 0: handling.gearRatios needs exactly one entry more"},
      {entry("-5", "3"), "field \"price\" of vehicle 0: price must not be negative"},
      {entry("100", "3") + ", " + entry("99999999999", "3"), "field \"price\" of vehicle 1: price must be a whole number"},
      {entry("100.5", "3"), "field \"price\" of vehicle 0: price must be a whole number"},
      {entry("\"100\"", "3"), "field \"price\" of vehicle 0"},
      {entry("100", "4294967299"), "field \"look\" of vehicle 0: look.axles must be a whole number"},
      {entry("100", "3", R"(, "handling": { "mass": 1e300 })"), "field \"handling\" of vehicle 0: handling.mass must be a number"},
      {entry("100", "3", R"(, "camera": { "distance": -1 })"), "field \"camera\" of vehicle 0: camera.distance"},
      {entry("100", "3", R"(, "trailer": 1)"), "field \"trailer\" of vehicle 0"},
      {"", "no vehicles"},
  };
  const std::string path = ::testing::TempDir() + "/busrun_vehicles_test.json";
  for (const Case& c : cases) {
    {
      std::ofstream out(path);
      out << "// test file\n{ \"caseMoney\": [800, 1600, 3200, 0], \"vehicles\": [" << c.vehicles << "] }";
    }
    scenes::VehicleCatalog cat;
    std::string error;
    const bool ok = scenes::VehicleCatalog::load(path, cat, error);
    EXPECT_EQ(ok, c.expected.empty()) << c.vehicles << "\n" << error;
    if (ok) {
      EXPECT_EQ(cat.vehicles.size(), 1u);
    } else {
      EXPECT_NE(error.find(c.expected), std::string::npos) << error;
      EXPECT_NE(error.find(path), std::string::npos) << error;
    }
  }
  scenes::VehicleCatalog cat;
  std::string error;
  EXPECT_FALSE(scenes::VehicleCatalog::load(path + ".missing", cat, error));
  EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

// The upgrade prices: three steps and the "maxed" entry, none negative and each an int.
TEST(VehicleCatalogLoad, UpgradePricesAreFourWholeNumbersOfZeroOrMore) {
  const std::string vehicle = R"({ "name": "Bus", "price": 100, "config": { "engine": 4000, "steer": 12, "brake": 6000 },
      "percent": { "engine": 40, "steer": 30, "brake": 50 },
      "look": { "body": [1, 1, 1], "stripe": [0, 0, 0], "length": 11, "width": 2.5, "height": 3, "axles": 3, "style": "city" } })";
  struct Case {
    const char* caseMoney;
    const char* expected;  // part of the error, or empty when the file loads
  };
  const Case cases[] = {
      {"[800, 1600, 3200, 0]", ""},
      {"[800, -1600, 3200, 0]", "field \"caseMoney\": entry 1 must be a whole number from 0"},
      {"[800, 1600, 99999999999, 0]", "field \"caseMoney\": entry 2 must be a whole number"},
      {"[800, 1600, 3200]", "field \"caseMoney\": needs four entries"},
      {"[]", "field \"caseMoney\": needs four entries"},
      {"\"free\"", "field \"caseMoney\""},
  };
  const std::string path = ::testing::TempDir() + "/busrun_vehicles_money.json";
  for (const Case& c : cases) {
    std::ofstream(path) << "{ \"caseMoney\": " << c.caseMoney << ", \"vehicles\": [" << vehicle << "] }";
    scenes::VehicleCatalog cat;
    std::string error;
    const bool ok = scenes::VehicleCatalog::load(path, cat, error);
    EXPECT_EQ(ok, *c.expected == '\0') << c.caseMoney << ": " << error;
    if (!ok) {
      EXPECT_NE(error.find(std::string(path) + ": " + c.expected), std::string::npos) << error;
    }
  }
}

}  // namespace
}  // namespace test
