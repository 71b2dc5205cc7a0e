/*
 * Passes a pedal button's press and release to the mission slots held by VehicleManager, testing
 * each slot first because calling an empty std::function throws.
 */
#include "vehicle/onclick_gas.hpp"

#include "engine/vehicles/vehicle_controller.hpp"
#include "vehicle/vehicle_manager.hpp"

void OnclickGas::OnPointerDown() {
  VehicleManager* vm = VehicleManager::instance;
  if (!vm) return;
  if (vm->mission.StartRacePrompt) vm->mission.StartRacePrompt();
  engine::VehicleController* c = vm->selectedController();
  if (c && c->engineRunning && ForReverce && vm->mission.RevercePlayClip) vm->mission.RevercePlayClip(true);
}

void OnclickGas::OnPointerUp() {
  VehicleManager* vm = VehicleManager::instance;
  // The engine is not tested here, so the beep also stops if the engine was switched off during
  // the press.
  if (vm && ForReverce && vm->mission.RevercePlayClip) vm->mission.RevercePlayClip(false);
}

ENGINE_NAMES(OnclickGas) {
  ENGINE_FIELD(ForReverce);
  ENGINE_OP(OnPointerDown);
  ENGINE_OP(OnPointerUp);
}
