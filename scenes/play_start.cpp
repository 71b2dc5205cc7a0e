#include "scenes/play_start.hpp"

#include "engine/engine.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/vehicles/chase_camera.hpp"
#include "engine/vehicles/vehicle_controller.hpp"
#include "scenes/play_build.hpp"
#include "vehicle/car_cam_manager.hpp"
#include "vehicle/trailer_manager.hpp"
#include "vehicle/vehicle_manager.hpp"

void PlaySceneStart::start() {
  // A level starts running: a restart from the pause panel arrives with the clock stopped.
  engine().time().setTimeScale(1.0f);
  VehicleManager* vm = VehicleManager::instance;
  if (!vm) return;
  vm->GameStart();
  engine::GameObject* v = vm->Vehicle();
  if (!v) return;
  v->transform().setPose(scenes::kPlayStart, engine::Quat::identity());
  vm->TrailerOn = vm->tManager != nullptr;  // only the coach pulls one
  if (engine::VehicleController* c = vm->selectedController(); c && !c->engineRunning) c->KillOrStartEngine();
  if (vm->CarCam) vm->CarCam->snap();
  vm->InitiMissionCar(vm->MissionCarSlots);
  startRoutine(firstView());
}

engine::Routine PlaySceneStart::firstView() {
  // The camera views find their chase camera on their own first frame, which runs after this one:
  // only from the next frame on does view 0 reach the chase camera (with the trailer distances
  // when the vehicle pulls one).
  co_await engine::nextFrame();
  if (CarCamManager::instance) CarCamManager::instance->ChangeCamera(0);
}
