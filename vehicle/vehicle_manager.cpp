/*
 * Turns the saved vehicle number into a driven vehicle and keeps the lists indexed by that number
 * in step. GameStart repairs the number, then SelectVehicle saves it, enables the matching
 * controller and passes the vehicle to the cameras, mission and minimap. SetControls and
 * SetVehicleConfig come after that, because both write to the controller that vehicleNum points
 * at. The cargo car methods are separate from the selection and share only CarObjectList.
 */
#include "vehicle/vehicle_manager.hpp"

#include "engine/engine.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/scene.hpp"
#include "engine/vehicles/chase_camera.hpp"
#include "engine/vehicles/vehicle_controller.hpp"
#include "shell/game_manager.hpp"
#include "shell/pref_keys.hpp"
#include "shell/vehicle_upgrader.hpp"
#include "vehicle/car_cam_manager.hpp"
#include "vehicle/part_manager.hpp"
#include "vehicle/trailer_manager.hpp"

VehicleManager* VehicleManager::instance = nullptr;

VehicleManager::~VehicleManager() {
  // Clears the pointer only if it is still this object's, so a manager that woke later stays
  // reachable when an older one is destroyed.
  if (instance == this) instance = nullptr;
}

void VehicleManager::awake() { instance = this; }

// Goes by the saved number, whereas selectedController goes by vehicleNum; SelectVehicle writes
// both.
engine::GameObject* VehicleManager::Vehicle() const {
  const int n = engine().prefs().getInt(prefkey::kVehicleNumber);
  return n >= 0 && n < static_cast<int>(vehicles.size()) ? vehicles[static_cast<std::size_t>(n)] : nullptr;
}

engine::VehicleController* VehicleManager::selectedController() const {
  return vehicleNum >= 0 && vehicleNum < static_cast<int>(VehicleRef.size()) ? VehicleRef[static_cast<std::size_t>(vehicleNum)]
                                                                             : nullptr;
}

namespace {
// The vehicle a stored number outside the garage list stands for (a damaged save): the owned
// vehicle nearest to the end of the list it fell off, else that end itself. A number inside the
// list is kept as it is.
int playableVehicle(const engine::PrefStore& prefs, int stored, int count) {
  // With an empty garage the number comes back unchanged, and SelectVehicle then rejects it.
  if (count <= 0 || (stored >= 0 && stored < count)) return stored;
  const bool below = stored < 0;
  // Searches inward from the end that was passed. With 4 vehicles, of which 0 and 2 are owned, a
  // stored 9 tries 3, then 2, and returns 2; a stored -1 returns 0 at once.
  for (int k = 0; k < count; ++k) {
    const int n = below ? k : count - 1 - k;
    if (prefs.getInt(prefkey::vehicleOwned(n)) != 0) return n;
  }
  return below ? 0 : count - 1;
}
}  // namespace

void VehicleManager::GameStart() {
  // Set before SelectVehicle, so selectedController already answers for the new vehicle while the
  // switch is under way.
  vehicleNum = playableVehicle(engine().prefs(), engine().prefs().getInt(prefkey::kVehicleNumber),
                               static_cast<int>(vehicles.size()));
  SelectVehicle(vehicleNum);
  SetControls(engine().prefs().getInt(prefkey::kControls));
  SetVehicleConfig();
}

void VehicleManager::SelectVehicle(int index) {
  if (index < 0 || index >= static_cast<int>(vehicles.size())) return;
  const auto i = static_cast<std::size_t>(index);
  // The saved number is the vehicle being switched on (not the one selected before), so that
  // Vehicle, the upgrades and the next play scene all name the vehicle that is driven.
  engine().prefs().setInt(prefkey::kVehicleNumber, index);
  // Only the controllers of the other vehicles are switched off here; their game objects keep
  // their active state.
  for (std::size_t k = 0; k < VehicleRef.size(); ++k)
    if (k != i && VehicleRef[k]) VehicleRef[k]->setEnabled(false);
  engine::GameObject* v = vehicles[i];
  // An empty entry ends the switch here: the number is already saved and the other controllers are
  // off, but the cameras and mission keep their previous vehicle.
  if (!v) return;
  v->setActive(true);
  if (CarCamManager::instance) CarCamManager::instance->target = &v->transform();
  if (CarCam) CarCam->playerCar = &v->transform();
  engine::VehicleController* c = i < VehicleRef.size() ? VehicleRef[i] : nullptr;
  if (c) c->setEnabled(true);
  PartManager* parts = i < VehiclePart.size() ? VehiclePart[i] : nullptr;
  if (mission.setPlayerVehicle) mission.setPlayerVehicle(&v->transform(), v->getComponent<engine::RigidBody>(), parts);
  // Runs after the object is active, the controller enabled and the mission told of the vehicle,
  // so ControllerStart can count on all three.
  if (c) c->ControllerStart();
  if (onMinimapTarget) onMinimapTarget(v);
  if (IsTrailerActive) {
    // Replaced on each switch, and null for a vehicle without a trailer record, which makes
    // SetTrailerOn do nothing.
    tManager = v->getComponent<TrailerManager>();
    if (tManager && !trailerLevel.empty()) {
      const int level = engine().prefs().getInt(prefkey::kLevelNumber);
      int k = static_cast<int>(trailerLevel.size()) - 1;
      // Early levels draw a random entry and later ones use the last. With 5 entries in
      // trailerLevel, levels 0 to 3 draw and level 4 onward takes entry 4. The sum is done in long
      // long so that a huge saved level cannot overflow.
      if (static_cast<long long>(level) + 1 < static_cast<long long>(trailerLevel.size()))
        k = engine().random().range(0, static_cast<int>(tManager->PlayerLoader.size()) - 1);
      // The draw is sized by PlayerLoader but indexes trailerLevel, so k is checked again; outside
      // the list the trailer keeps its present load.
      if (k >= 0 && k < static_cast<int>(trailerLevel.size())) tManager->SetTrailer(trailerLevel[static_cast<std::size_t>(k)]);
    }
  }
  // Written last, so during a direct SelectVehicle call the mission and minimap callbacks still
  // see the previous vehicleNum.
  vehicleNum = index;
}

// Modes 1 to 3 each set both steering flags, so nothing is left over from the mode before. Any
// other mode is still saved and passed to the control UI, but leaves the flags alone.
void VehicleManager::SetControls(int mode) {
  engine().prefs().setInt(prefkey::kControls, mode);
  if (engine::VehicleController* c = selectedController()) {
    if (mode == 1) {
      c->steeringWheelControl = true;
      c->useAccelerometerForSteer = false;
    } else if (mode == 2) {
      c->steeringWheelControl = false;
      c->useAccelerometerForSteer = false;
    } else if (mode == 3) {
      c->steeringWheelControl = false;
      c->useAccelerometerForSteer = true;
    }
  }
  if (GameManager::instance) GameManager::instance->GetControlUI(mode);
}

void VehicleManager::SetVehicleConfig() {
  VehicleUpgrader* up = VehicleUpgrader::instance;
  if (!up) return;
  // Must run before the copy below, so that any change it makes to the Default values reaches the
  // controller.
  up->SetVehicleConfig();
  if (engine::VehicleController* c = selectedController()) {
    c->engineTorque = static_cast<float>(up->DefaultEngine);
    c->highspeedsteerAngle = static_cast<float>(up->DefaultSteer);
    c->brake = static_cast<float>(up->DefaultBrake);
  }
}

float VehicleManager::VehicleSpeed() {
  engine::VehicleController* c = selectedController();
  return c ? c->speed : 0.0f;
}

void VehicleManager::SetTrailerOn(int load) {
  if (IsTrailerActive && tManager) tManager->SetTrailer(load);
}

// IsTransportActive is tested only here; a direct InitMissionCar call creates a car regardless.
void VehicleManager::InitiMissionCar(const std::vector<engine::Transform*>& slots) {
  if (!IsTransportActive) return;
  for (engine::Transform* s : slots) InitMissionCar(s);
}

void VehicleManager::InitMissionCar(engine::Transform* slot) {
  if (!slot || CarPrefs.empty()) return;
  // The draw is used as an index unchecked, so this relies on range leaving out its upper bound: 3
  // templates give 0 to 2.
  engine::GameObject* tmpl = CarPrefs[static_cast<std::size_t>(engine().random().range(0, static_cast<int>(CarPrefs.size())))];
  if (!tmpl) return;
  engine::GameObject& car = scene().instantiate(*tmpl, slot->position(), slot->rotation());
  CarObjectList.push_back(&car);
  car.transform().setParent(slot, true);
}

// Cars pair with slots by position in CarObjectList, that is by order of creation: the second car
// created goes to slots[1].
void VehicleManager::ResetMissionCar(const std::vector<engine::Transform*>& slots) {
  // With fewer slots than cars, the cars without a slot stay where they are.
  for (std::size_t i = 0; i < CarObjectList.size() && i < slots.size(); ++i) {
    engine::GameObject* car = CarObjectList[i];
    engine::Transform* slot = slots[i];
    // The list can still hold cars that have since been destroyed, so they are skipped before
    // their transform is touched.
    if (!car || !slot || car->destroyed()) continue;
    car->transform().setPose(slot->position(), slot->rotation());
    car->setActive(true);
    car->transform().setParent(slot, true);
    if (auto* rb = car->getComponent<engine::RigidBody>()) {
      // Moving the car does not stop it; without zeroing both velocities it would carry its old
      // motion into the slot.
      rb->setVelocity({});
      rb->setAngularVelocity({});
    }
  }
}

ENGINE_NAMES(VehicleManager) {
  ENGINE_FIELD(CarCam);
  ENGINE_FIELD(MinMap);
  ENGINE_FIELD(vehicles);
  ENGINE_FIELD(VehicleRef);
  ENGINE_FIELD(vehicleNum);
  ENGINE_FIELD(IsTrailerActive);
  ENGINE_FIELD(TrailerOn);
  ENGINE_FIELD(trailerLevel);
  ENGINE_FIELD(tManager);
  ENGINE_FIELD(VehiclePart);
  ENGINE_FIELD(IsTransportActive);
  ENGINE_FIELD(CarPrefs);
  ENGINE_FIELD(CarObjectList);
  bind.computed("Vehicle", [](VehicleManager& self) { return engine::toText(self.Vehicle()); });
  ENGINE_OP(GameStart);
  ENGINE_OP(SelectVehicle);
  ENGINE_OP(SetControls);
  ENGINE_OP(SetVehicleConfig);
  ENGINE_OP(VehicleSpeed);
  ENGINE_OP(SetTrailerOn);
  bind.op("InitiMissionCar", {0},
          [](VehicleManager& self, const engine::NameTable::Args&) -> engine::NameTable::OpResult {
            self.InitiMissionCar(self.MissionCarSlots);
            return {true, ""};
          });
  // Success means the slot number was valid, not that a car appeared: InitMissionCar returns
  // quietly on a null slot or an empty template list.
  bind.op("InitMissionCar", {1},
          [](VehicleManager& self, const engine::NameTable::Args& args) -> engine::NameTable::OpResult {
            int slot = 0;
            if (args.size() != 1 || !engine::parseArg(args[0], slot) || slot < 0 ||
                slot >= static_cast<int>(self.MissionCarSlots.size()))
              return {false, "InitMissionCar takes a cargo slot number from 0 to " +
                                 std::to_string(self.MissionCarSlots.size()) + " - 1"};
            self.InitMissionCar(self.MissionCarSlots[static_cast<std::size_t>(slot)]);
            return {true, ""};
          });
  bind.op("ResetMissionCar", {0},
          [](VehicleManager& self, const engine::NameTable::Args&) -> engine::NameTable::OpResult {
            self.ResetMissionCar(self.MissionCarSlots);
            return {true, ""};
          });
}
