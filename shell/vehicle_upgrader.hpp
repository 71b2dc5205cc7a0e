#pragma once
// Engine, steering and brake upgrades of each vehicle: the garage's prices and bars and buying one
// level at a time (Home scene), and the upgraded driving values of the chosen vehicle (play scene).
// Levels 0 to 3 live in the saved preferences under "vehicle<n>engine", "vehicle<n>steer" and
// "vehicle<n>brake"; every operation works on the vehicle stored under "vehiclenumber".

#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

// Three values, one per part: base values, levels or percentages.
struct EnigneClass {
  int Enigne = 0;  // engine: drive torque (N·m), level or percentage
  int Steer = 0;   // steering: angle at high speed (degrees), level or percentage
  int Brake = 0;   // brakes: brake torque (N·m), level or percentage
};

// Text form for the console: "Enigne Steer Brake", e.g. "4000 12 6000".
std::string toText(const EnigneClass& v);

class VehicleUpgrader : public engine::Component {
  ENGINE_COMPONENT(VehicleUpgrader)
 public:
  ~VehicleUpgrader() override;

  // The live upgrader of the active scene, or null.
  static VehicleUpgrader* instance;

  int DefaultSteer = 10;                    // computed steering angle at high speed, degrees
  int DefaultEngine = 4500;                 // computed drive torque, N·m
  int DefaultBrake = 6500;                  // computed brake torque, N·m
  std::vector<int> caseMoney;               // coins per upgrade step; the entry at level 3 is never charged
  std::vector<EnigneClass> VehicleConfig;   // per vehicle: base torque, steering angle, brake torque
  std::vector<EnigneClass> Vehicle;         // per vehicle: the levels last read
  std::vector<EnigneClass> VehiclePercent;  // per vehicle: base bar percentages
  int steer1 = 0, engine1 = 0, brake1 = 0;  // percentages last shown
  int TNum = 0;                             // vehicle last read from "vehiclenumber"
  engine::Text* SteerMoneyText = nullptr;
  engine::Text* EngineMoneyText = nullptr;
  engine::Text* BrakeMoneyText = nullptr;
  engine::Text* SteerPercentText = nullptr;
  engine::Text* EnginePercentText = nullptr;
  engine::Text* BrakePercentText = nullptr;
  engine::Image* SteerImage = nullptr;
  engine::Image* EngineImage = nullptr;
  engine::Image* BrakeImage = nullptr;

  // Saved level of one part of the vehicle under "vehiclenumber" (0 when absent); reading or
  // writing first sets TNum.
  int steer();
  int engine();
  int brake();
  void steer(int level);
  void engine(int level);
  void brake(int level);

  // Buy one level of that part with the shell's coins; nothing when maxed or not affordable.
  void EngineUp();
  void SteerUp();
  void BrakeUp();
  // Refreshes the prices ("DONE" at level 3) and the bars of the current vehicle.
  void GetTextInfo();
  // Writes level 0 for all three parts of every garage vehicle; "vehiclenumber" ends at the
  // garage's current vehicle.
  void LoadValue();
  // Computes DefaultEngine, DefaultSteer and DefaultBrake for the current vehicle.
  void SetVehicleConfig();
  // Bars and percentage texts from the levels last read.
  void FillImage();
  void FillImage(int steerPercent, int enginePercent, int brakePercent);

  void awake() override;
  ENGINE_NAMED(VehicleUpgrader);

 private:
  // Which part a key, a price text and a level belong to.
  enum class Part { Engine, Steer, Brake };
  int level(Part part);
  void setLevel(Part part, int value);
  void buy(Part part);
  std::string key(Part part) const;
  engine::Services& services() const { return Component::engine(); }
};
