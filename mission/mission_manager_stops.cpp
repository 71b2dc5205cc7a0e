// Stops reached, the delivery bar and the finish.
#include <cmath>

#include "engine/core/math_util.hpp"
#include "engine/services/services.hpp"
#include "engine/minimap/minimap_item.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "mission/mission_info.hpp"
#include "mission/mission_manager.hpp"
#include "mission/passanger_manager.hpp"
#include "shell/game_manager.hpp"

// Makes `mi` the current stop and clears the passenger counters, then either ends the level at the
// finish or opens the delivery panel at an ordinary stop.
void MissionManager::ActivityObject(MissionInfo* mi) {
  if (!mi) return;
  mInfo = mi;
  CurrentStopId = mi->mid;
  CurrentPassCount = mi->PassangerTotal;
  if (PassangerManager* pm = PassangerManager::instance) {
    pm->PickCount = 0;
    pm->PickCountUI = 0;
    pm->DropCount = 0;
  }
  const int L = LvlNumver;
  const int picks = L >= 0 && L < static_cast<int>(LevelPick.size()) ? LevelPick[static_cast<std::size_t>(L)] : -1;
  if (mi->IsThisFinish) {
    // The finish counts only once every pick-up stop has been served; until then it stays active.
    if (MissionNum != picks) return;
    // Raised before AllCompleteTask, which can only take the flag back. markReached must also come
    // first: it clears the finish's own IsActive, which would otherwise count as an open stop.
    // With a LevelPick of 3, the finish is let in at MissionNum 3 and leaves it at 4.
    MissionComplete = true;
    markReached(*mi);
    MissionNumberCounter();
    AllCompleteTask();
    return;
  }
  DeliverPanelAnimate(true);
  if (HideControls) HideControls->setActive(false);
  markReached(*mi);
  MissionNumberCounter();
}

// Records the stop's place in missionList and retires it. A stop that is not listed keeps its old
// index but still counts in MissionNum.
void MissionManager::markReached(MissionInfo& mi) {
  for (std::size_t a = 0; a < missionList.size(); ++a) {
    if (missionList[a] != &mi) continue;
    MissionTaskIndex = static_cast<int>(a);
    mi.mIndex = static_cast<int>(a);
  }
  ++MissionNum;
  mi.IsActive = false;
  if (mi.PickPointSign) mi.PickPointSign->setActive(false);
  if (mi.DropPointSign) mi.DropPointSign->setActive(false);
  if (mi.MapIcon) mi.MapIcon->show(false);
  // Only trigger boxes are switched off, so the stop cannot be entered again while its solid boxes
  // still collide.
  for (engine::BoxCollider* box : mi.gameObject().getComponentsInChildren<engine::BoxCollider>(true))
    if (box->isTrigger) box->setEnabled(false);
  if (GameManager::instance) GameManager::instance->UnlockLevel(LvlNumver);
}

void MissionManager::AllCompleteTask() {
  if (HideControls) HideControls->setActive(false);
  for (MissionInfo* m : missionList)
    if (m && m->IsActive) MissionComplete = false;
  if (MissionComplete) {
    CompleteMissionUI();
    // The reward is already paid here; the panel and the freeze follow a tenth of a second later.
    invoke("CheckMissionComplete", 0.1, [this] { CheckMissionComplete(); });
  } else if (MissionNum < 2) {
    DeliverPanelAnimate(false);
  }
}

void MissionManager::DeliverPanelAnimate(bool active) {
  setHandBrake(handBrakeOn());
  if (DelieverPanel) DelieverPanel->setActive(active);
  // DelieverProgress goes on from whatever fill it finds, so the bar is emptied before the routine
  // starts.
  if (DelieverProgressImage) DelieverProgressImage->setFillAmount(0);
  if (active) startRoutine(DelieverProgress(), "DelieverProgress");
  resetInput();
}

// Each pass waits one step, then either fills the bar further or, finding it full, closes the
// panel. With ImageFillAmount 0.25 four passes fill the bar and the fifth closes it.
engine::Routine MissionManager::DelieverProgress() {
  for (;;) {
    // The float setting taken to the microsecond: 0.1f is a little more than 0.1 s and would
    // otherwise wait one frame longer than five steps.
    co_await engine::waitSeconds(std::round(static_cast<double>(DelieverTimeStep) * 1e6) / 1e6);
    // A missing image reads as full, so the routine ends on its first pass and never reaches the
    // unchecked use of the image below.
    const float fill = DelieverProgressImage ? DelieverProgressImage->fillAmount() : 1.0f;
    if (fill == 1.0f) {
      DeliverPanelAnimate(false);
      resetInput();
      if (GameManager::instance) GameManager::instance->DeliverPanelAnimate(true);
      invoke("DeliverPanelOff", 2.0, [this] { DeliverPanelOff(); });
      if (HideControls) HideControls->setActive(true);
      co_return;
    }
    DelieverProgressImage->setFillAmount(fill + ImageFillAmount);
    if (DelieverProgressText)
      DelieverProgressText->text = engine::fmt("{0}%", engine::roundToInt(DelieverProgressImage->fillAmount() * 100.0f));
  }
}

void MissionManager::DeliverPanelOff() {
  if (GameManager::instance && GameManager::instance->DelieverPrompt)
    GameManager::instance->DelieverPrompt->setActive(false);
}
