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

void PassangerManager::inspect(engine::NameTable& in) {
  in.field("Sitposition", Sitposition);
  in.field("PassangerPref", PassangerPref);
  in.field("PassangerList", PassangerList);
  in.field("PickPass", PickPass);
  in.field("AutoPick", AutoPick);
  in.field("PickCountUI", PickCountUI);
  in.field("PickCount", PickCount);
  in.field("DropCount", DropCount);
  in.field("PickCountTotal", PickCountTotal);
  in.field("DropCountTotal", DropCountTotal);
  in.field("sitPassCount", sitPassCount);
  in.field("waitPassTime", waitPassTime);
  in.field("VehicleStandMove", VehicleStandMove);
  in.op("PickCountForUI", this, &PassangerManager::PickCountForUI);
  in.op("AllPassangerDrop", this, &PassangerManager::AllPassangerDrop);
}
