#pragma once
// The play scene's vehicle set-up: every garage vehicle stands in the scene (index = vehicle
// number); GameStart switches on the one chosen in the Home scene, hands its parts to the mission
// controller, the cameras and the minimap, applies the steering scheme and the upgrades, and picks
// the trailer's load. Afterwards it answers the vehicle's speed. Also creates cargo cars.

#include <functional>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"
#include "vehicle/mission_link.hpp"

namespace engine {
class ChaseCamera;
class VehicleController;
}  // namespace engine
class PartManager;
class TrailerManager;

class VehicleManager : public engine::Component {
  ENGINE_COMPONENT(VehicleManager)
 public:
  ~VehicleManager() override;

  static VehicleManager* instance;  // the live set-up of the play scene, or null

  engine::ChaseCamera* CarCam = nullptr;        // the scene's chase camera
  engine::GameObject* MinMap = nullptr;          // the scene's minimap (its target is set through onMinimapTarget)
  std::vector<engine::GameObject*> vehicles;     // index = vehicle number, garage order
  std::vector<engine::VehicleController*> VehicleRef;  // controller of each vehicle
  int vehicleNum = 0;                            // the selected vehicle number
  bool IsTrailerActive = false;                  // this scene uses trailers
  bool TrailerOn = false;                        // the vehicle pulls a trailer (camera distances)
  std::vector<int> trailerLevel;                 // load numbers to choose from
  TrailerManager* tManager = nullptr;            // the chosen vehicle's trailer record
  std::vector<PartManager*> VehiclePart;         // parts record of each vehicle
  bool IsTransportActive = false;                // cargo cars are used
  std::vector<engine::GameObject*> CarPrefs;     // cargo car templates
  std::vector<engine::GameObject*> CarObjectList;  // cargo cars created so far
  // The scene's cargo car slots: what the console's InitiMissionCar and ResetMissionCar use, and
  // InitMissionCar N creates a car in slot N.
  std::vector<engine::Transform*> MissionCarSlots;

  MissionLink mission;  // calls into the mission controller, when one is wired
  std::function<void(engine::GameObject* target)> onMinimapTarget;  // the minimap's m_Target

  // vehicles[n] with n read from "vehiclenumber" at each access; null when n is out of range.
  engine::GameObject* Vehicle() const;
  // The controller of the selected vehicle, or null.
  engine::VehicleController* selectedController() const;

  void GameStart();
  void SelectVehicle(int index);
  void SetControls(int mode);
  void SetVehicleConfig();
  // Speed of the selected vehicle in speed units (3 × m/s); 0 without one.
  float VehicleSpeed();
  void SetTrailerOn(int load);
  void InitiMissionCar(const std::vector<engine::Transform*>& slots);
  void InitMissionCar(engine::Transform* slot);
  void ResetMissionCar(const std::vector<engine::Transform*>& slots);

  void awake() override;
  ENGINE_NAMED(VehicleManager);
};
