#include "scenes/play_start.hpp"

#include "engine/physics/rigid_body.hpp"
#include "engine/vehicles/chase_camera.hpp"
#include "engine/vehicles/vehicle_controller.hpp"
#include "scenes/play_build.hpp"
#include "vehicle/car_cam_manager.hpp"
#include "vehicle/trailer_manager.hpp"
#include "vehicle/vehicle_manager.hpp"

void PlaySceneStart::start() {
  VehicleManager* vm = VehicleManager::instance;
  if (!vm) return;
  vm->GameStart();
  engine::GameObject* v = vm->Vehicle();
  if (!v) return;
  v->transform().setPose(scenes::kPlayStart, engine::Quat::identity());
  vm->TrailerOn = vm->tManager != nullptr;  // only the coach pulls one
  if (engine::VehicleController* c = vm->selectedController(); c && !c->engineRunning) c->KillOrStartEngine();
  if (vm->CarCam) vm->CarCam->snap();
  if (CarCamManager::instance) CarCamManager::instance->ChangeCamera(0);
  vm->InitiMissionCar(vm->MissionCarSlots);
}
