/*
 * Counts the passengers at the current stop, places waiting ones there and marks the seated ones
 * for drop-off. Walkers are reached by component type name and bound field name, so each lookup
 * may give null and is checked before use. waitAtStop appends to PassangerList, and
 * AllPassangerDrop walks that list and leaves indexes into it in the mission's usedValues.
 * MissionManager clears the counters whenever a stop is reached.
 */
#include "mission/passanger_manager.hpp"

#include <string>

#include "engine/anim/animator.hpp"
#include "engine/core/text_format.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/text.hpp"
#include "mission/mission_info.hpp"
#include "mission/mission_manager.hpp"
#include "vehicle/car_cam_manager.hpp"

PassangerManager* PassangerManager::instance = nullptr;

namespace {
constexpr int kPassengerView = 6;  // the camera view that films the boarding passengers
const char* const kWalker = "SinglePlayer";

// A walker's field of type T by its bound name, or null for an object without a walker.
template <typename T>
T* walkerField(engine::GameObject* o, const std::string& name) {
  engine::Component* w = o ? o->componentByTypeName(kWalker) : nullptr;
  return w ? engine::NameTable::fieldAs<T>(*w, name) : nullptr;
}
}  // namespace

PassangerManager::~PassangerManager() {
  // Another manager may have taken over in awake by now, and its pointer must survive this one's
  // end.
  if (instance == this) instance = nullptr;
}

void PassangerManager::awake() { instance = this; }

void PassangerManager::PickCountForUI() {
  ++PickCountUI;
  if (MissionManager* mm = MissionManager::instance; mm && mm->PickText)
    mm->PickText->text = engine::fmt("{0}", PickCountUI);
  invoke("InvokeCamera", 1.0, [this] { InvokeCamera(); });
}

void PassangerManager::InvokeCamera() {
  if (CarCamManager::instance) CarCamManager::instance->ChangeCamera(kPassengerView);
  // Drops the calls still queued by the rest of the burst, so later ones do not turn the camera
  // again.
  cancelInvoke("InvokeCamera");
}

void PassangerManager::AllPassangerDrop(bool IsAllDrop) {
  MissionManager* mm = MissionManager::instance;
  if (!mm) return;
  // Cleared for both cases, so after a call with true the list is empty.
  mm->usedValues.clear();
  for (std::size_t i = 0; i < PassangerList.size(); ++i) {
    const bool* seated = walkerField<bool>(PassangerList[i], "sit");
    int* spawn = walkerField<int>(PassangerList[i], "SpawnPointNum");
    if (!seated || !spawn || !*seated) continue;
    if (IsAllDrop) {
      *spawn = mm->CurrentStopId;
    } else {
      *spawn = 0;
      // With seated passengers at indexes 0 and 2, usedValues becomes {0, 2} and sitPassCount 2.
      mm->usedValues.push_back(static_cast<int>(i));
    }
  }
  if (!IsAllDrop) {
    mm->CurrentPassCount = 0;
    DropCount = 0;
    sitPassCount = static_cast<int>(mm->usedValues.size());
  }
}

engine::GameObject* PassangerManager::waitAtStop(MissionInfo& stop, int templateIndex, int slot) {
  if (templateIndex < 0 || templateIndex >= static_cast<int>(PassangerPref.size())) return nullptr;
  if (slot < 0 || slot >= static_cast<int>(stop.SpawnPos.size())) return nullptr;
  engine::GameObject* pref = PassangerPref[static_cast<std::size_t>(templateIndex)];
  engine::Transform* at = stop.SpawnPos[static_cast<std::size_t>(slot)];
  if (!pref || !at) return nullptr;
  engine::GameObject& walker = scene().instantiate(*pref, at->position(), at->rotation());
  // Templates are inactive figures, so the clone has to be switched on.
  walker.setActive(true);
  if (int* spawn = walkerField<int>(&walker, "SpawnPointNum")) *spawn = stop.mid;
  // The clone animates its own figure, not the template's.
  if (auto** animator = walkerField<engine::Animator*>(&walker, "animator"))
    *animator = walker.getComponent<engine::Animator>();
  // Added at the end, which keeps the indexes already held in usedValues pointing at the same
  // passengers.
  PassangerList.push_back(&walker);
  return &walker;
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
