#pragma once
// The garage's vehicle list from data/vehicles.json: prices, base driving values, bar
// percentages and model looks, shared by the Home garage and the play scene.

#include <string>
#include <vector>

#include "engine/core/vec3.hpp"
#include "engine/vehicles/vehicle_handling.hpp"

namespace scenes {

struct PartValues {
  int engine = 0;
  int steer = 0;
  int brake = 0;
};

struct VehicleLook {
  engine::Color body{1, 1, 1};
  engine::Color stripe{0, 0, 0};
  float length = 11;  // metres
  float width = 2.5f;
  float height = 3;
  int axles = 3;               // always 3: six wheels, as a stop counts them
  std::string style = "city";  // city, double, coach, school
};

// Where the chase camera sits behind a vehicle, metres.
struct CameraValues {
  float distance = 10;
  float height = 5;
  float distanceTrailer = 16;
  float heightTrailer = 7;
};

struct VehicleEntry {
  std::string name;
  int price = 0;          // coins
  PartValues config;      // base torque, steering angle (degrees), brake torque
  PartValues percent;     // base bar percentages
  VehicleLook look;
  engine::VehicleHandling handling;  // driving feel (the play scene)
  CameraValues camera;               // chase camera placement (the play scene)
  bool trailer = false;              // pulls a luggage trailer in the play scene
};

struct VehicleCatalog {
  std::vector<int> caseMoney;  // coins per upgrade step
  std::vector<VehicleEntry> vehicles;

  // Reads and checks the file; on a problem `error` names the file, the field and the index.
  static bool load(const std::string& path, VehicleCatalog& out, std::string& error);
  // The catalog from data/vehicles.json in the source tree (or BUSRUN_DATA_DIR at run time).
  static const VehicleCatalog& standard();
};

// The folder of the game's data files: $BUSRUN_DATA if set, else the one the build was made from.
std::string dataDir();

}  // namespace scenes
