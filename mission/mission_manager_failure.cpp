// Named mission events: the failure panel, the damage of collisions, checkpoints and the continue.
#include "engine/core/math_util.hpp"
#include "engine/services/services.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "mission/mission_manager.hpp"
#include "shell/game_manager.hpp"
#include "vehicle/trailer_manager.hpp"
#include "vehicle/vehicle_manager.hpp"
#include "shell/pref_keys.hpp"

namespace {
// Null is a normal argument here: failWith passes it for a failure that has no sign.
void show(engine::GameObject* o, bool on) {
  if (o) o->setActive(on);
}
void write(engine::Text* t, const std::string& text) {
  if (t) t->text = text;
}
// Failure reasons as stored under "btnindex".
constexpr int kTimeOut = 3, kFall = 6, kHealth = 7, kGround = 9, kWorker = 10;
}  // namespace

// Dispatches on the event name. Both signs are hidden first, so one left from an earlier failure
// cannot stand beside the new one. An unknown name opens no panel but still refreshes the time and
// level lines.
void MissionManager::MissionTriggerEvent(const std::string& name) {
  show(CrashedBse, false);
  show(TimeOutBse, false);
  if (name == "fall") {
    failWith(kFall, "Down Fall", FallString, FallString2, true, CrashedBse);
  } else if (name == "health") {
    // A collision is not a failure by itself; the panel opens only if this hit empties the health
    // bar.
    takeDamage();
  } else if (name == "ground") {
    failWith(kGround, "Car Damaged", "Oh No! Transport Damaged", "Get Stronger and More Balanced Car.", true, CrashedBse);
  } else if (name == "passanger") {
    failWith(kWorker, "Worker Hit!", "Oh No! You have Hit the Worker", "Get Stronger and More Powerfull Car.", true,
             nullptr);
  } else if (name == "timeout") {
    // Reason and texts are replaced only when the time has really run out. With time left, the
    // panel opens with the ones already there.
    if (MissionTime <= 0) {
      engine().prefs().setInt(prefkey::kBtnIndex, kTimeOut);
      write(FailedTitleText, "OUT OF TIME");
      write(FailedLineText, TimeOutString);
      write(FailedLineText2, TimeOutString2);
    }
    writeFailureLines();
    openFailurePanel();
    show(TimeOutBse, true);
  } else if (name == "checkpoint") {
    if (PlayerCheckPoint && PlayerIns) PlayerCheckPoint->setPose(PlayerIns->position(), PlayerIns->rotation());
    show(LevelFailAdPanel, true);
  }
  // Must follow the branches, because it copies the title they have just written.
  if (FailedTitleText2 && FailedTitleText) FailedTitleText2->text = FailedTitleText->text;
  writeFailureLines();
}

// The common path of the failures that set their own texts. The reason goes into the preferences
// because GameOverContinue and ContinueByAds read it back from there to choose how play resumes.
void MissionManager::failWith(int index, const std::string& title, const std::string& line1, const std::string& line2,
                              bool freeze, engine::GameObject* sign) {
  engine().prefs().setInt(prefkey::kBtnIndex, index);
  write(FailedTitleText, title);
  write(FailedLineText, line1);
  write(FailedLineText2, line2);
  if (freeze) freezeVehicle();
  openFailurePanel();
  show(sign, true);
}

void MissionManager::writeFailureLines() {
  write(FailedTimerText, engine::fmt("<color=white>TIME:</color> {0}", ConvertSecToMin(MissionTime)));
  // The stored level counts from zero: 0 is shown as LEVEL 1.
  write(FailedLevelText, engine::fmt("LEVEL {0}", engine().prefs().getInt(prefkey::kLevelNumber) + 1));
}

void MissionManager::takeDamage() {
  const float speed = VehicleManager::instance ? VehicleManager::instance->VehicleSpeed() : 0.0f;
  // The limits are strict: a speed of 51 costs 12, exactly 50 costs 8, and exactly 30 costs 2.
  // Without a VehicleManager the speed is 0, so a hit costs 2.
  const float damage = speed > 50 ? 12.0f : speed > 30 ? 8.0f : 2.0f;
  // Without a health bar there is nothing to subtract from, so collisions cannot fail the mission.
  if (!FireSlider) return;
  FireSlider->setValue(FireSlider->value() - damage);
  writeHealthText();
  if (FireSlider->value() <= 0)
    failWith(kHealth, "CRASHED!", HealthOutString, HealthOutString2, true, CrashedBse);
}

void MissionManager::writeHealthText() {
  if (HealthPercentText && FireSlider) HealthPercentText->text = engine::fmt("{0}%", engine::roundToInt(FireSlider->value()));
}

// Holds the vehicle by the same kinematic flag as the hand brake, without changing the brake icon,
// and drops its speed.
void MissionManager::freezeVehicle() {
  if (!PlayerRB) return;
  PlayerRB->setKinematic(true);
  PlayerRB->setVelocity({});
}

// Stops game time and mutes the sound, so routines that wait in game time, such as the indicator
// blink, stand still behind the panel.
void MissionManager::openFailurePanel() {
  GameManager* gm = GameManager::instance;
  if (gm) gm->SetPanel(2);
  engine().time().setTimeScale(0);
  engine().audio().setMasterVolume(0);
  if (gm) gm->GamePauseState = true;
  FailAdPanelActive(true);
}

void MissionManager::MissionTriggerEvent(engine::GameObject* obj) {
  // The respawn point is where the checkpoint volume stands, facing the way the vehicle drove in.
  if (!obj || !PlayerCheckPoint) return;
  PlayerCheckPoint->setPosition(obj->transform().position());
  // Without a vehicle the checkpoint keeps its earlier rotation and only its position moves.
  if (PlayerIns) PlayerCheckPoint->setRotation(PlayerIns->rotation());
}

void MissionManager::FailAdPanelActive(bool active) { show(LevelFailAdPanel, active); }

void MissionManager::GameOverContinue() {
  const int reason = engine().prefs().getInt(prefkey::kBtnIndex);
  const bool known = reason == kFall || reason == kHealth || reason == kGround || reason == kWorker;
  // The rewarded video calls ContinueByAds when it pays out; without one nothing happens here.
  GameManager* gm = GameManager::instance;
  // A stored value outside the four known reasons is passed on as a time-out: 0 becomes 3, for
  // example.
  if (gm && gm->hooks.buttonIndexShow) gm->hooks.buttonIndexShow(known ? reason : kTimeOut);
}

// Resumes according to the stored reason. Fall, ground and worker failures put the vehicle back at
// the checkpoint; a health failure leaves it in place and refills the bar; everything else is
// treated as a time-out.
void MissionManager::ContinueByAds() {
  GameManager* gm = GameManager::instance;
  const int reason = engine().prefs().getInt(prefkey::kBtnIndex);
  if (reason == kFall || reason == kGround || reason == kWorker) {
    // The vehicle is moved while its body is still frozen, and unfreeze comes last.
    resetPlayerPos();
    if (gm) gm->SetPanel(0);
    if (gm) gm->GamePause(false);
    unfreeze();
  } else if (reason == kHealth) {
    if (gm) gm->SetPanel(0);
    if (gm) gm->GamePause(false);
    // Adds half of the full bar to what is left: with a maximum of 100 and 0 left, the bar is set
    // to 50.
    if (FireSlider) FireSlider->setValue(FireSlider->value() + FireSlider->maxValue * 0.5f);
    writeHealthText();
    unfreeze();
  } else {
    // New time is given only if the old has run out; otherwise just the panel closes.
    if (MissionTime <= 0) ContinueTimeOut();
    FailAdPanelActive(false);
  }
}

void MissionManager::unfreeze() {
  if (PlayerRB) {
    // The body is made dynamic before its velocity is zeroed, so it starts again from rest.
    PlayerRB->setKinematic(false);
    PlayerRB->setVelocity({});
  }
  FailAdPanelActive(false);
}

void MissionManager::resetPlayerPos() {
  if (PlayerIns && PlayerCheckPoint) PlayerIns->setPose(PlayerCheckPoint->position(), PlayerCheckPoint->rotation());
  VehicleManager* vm = VehicleManager::instance;
  // The trailer is reset after the vehicle has been placed, and only when one is in use.
  if (vm && vm->IsTrailerActive && vm->tManager) vm->tManager->resetTrailer();
}

// Replaces the time rather than adding to it, and does so before play resumes so that the clock
// does not restart at zero.
void MissionManager::ContinueTimeOut() {
  MissionTime = ContinueTime;
  if (GameManager* gm = GameManager::instance) {
    gm->SetPanel(0);
    gm->GamePause(false);
  }
}
