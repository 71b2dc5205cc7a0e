#include "mission/passanger_manager.hpp"

#include "engine/core/text_format.hpp"
#include "engine/ui/text.hpp"
#include "mission/mission_manager.hpp"
#include "vehicle/car_cam_manager.hpp"

PassangerManager* PassangerManager::instance = nullptr;

namespace {
constexpr int kPassengerView = 6;  // the camera view that films the boarding passengers
}

PassangerManager::~PassangerManager() {
  if (instance == this) instance = nullptr;
}

void PassangerManager::awake() { instance = this; }

void PassangerManager::PickCountForUI() {
  ++PickCountUI;
  if (MissionManager* mm = MissionManager::instance; mm && mm->PickText) mm->PickText->text = engine::fmt("{0}", PickCountUI);
  invoke("InvokeCamera", 1.0, [this] { InvokeCamera(); });
}

void PassangerManager::InvokeCamera() {
  if (CarCamManager::instance) CarCamManager::instance->ChangeCamera(kPassengerView);
  cancelInvoke("InvokeCamera");
}

void PassangerManager::AllPassangerDrop(bool IsAllDrop) {
  MissionManager* mm = MissionManager::instance;
  if (!mm) return;
  mm->usedValues.clear();
  // The seated walkers' marks are set by the walking passengers themselves; until they walk no
  // passenger is seated.
  if (!IsAllDrop) {
    mm->CurrentPassCount = 0;
    DropCount = 0;
    sitPassCount = static_cast<int>(mm->usedValues.size());
  }
}

ENGINE_NAMES(PassangerManager) {
  ENGINE_FIELD(Sitposition);
  ENGINE_FIELD(PassangerPref);
  ENGINE_FIELD(PassangerList);
  ENGINE_FIELD(PickPass);
  ENGINE_FIELD(AutoPick);
  ENGINE_FIELD(PickCountUI);
  ENGINE_FIELD(PickCount);
  ENGINE_FIELD(DropCount);
  ENGINE_FIELD(PickCountTotal);
  ENGINE_FIELD(DropCountTotal);
  ENGINE_FIELD(sitPassCount);
  ENGINE_FIELD(waitPassTime);
  ENGINE_FIELD(VehicleStandMove);
  ENGINE_OP(PickCountForUI);
  ENGINE_OP(AllPassangerDrop);
}
