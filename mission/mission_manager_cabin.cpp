// The cabin buttons a drive needs: engine, hand brake, seat belt, gear, the not-ready prompts,
// the engine and music tutorials, releasing the driving inputs, the indicators with their blinking
// routine, the headlights, the rear-view mirror and the horn.
#include "engine/audio/audio_source.hpp"
#include "engine/services/services.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/tween.hpp"
#include "engine/vehicles/driving_buttons.hpp"
#include "engine/vehicles/vehicle_controller.hpp"
#include "mission/mission_manager.hpp"
#include "shell/game_manager.hpp"
#include "vehicle/part_manager.hpp"
#include "vehicle/vehicle_manager.hpp"
#include "shell/pref_keys.hpp"

namespace {
// Scene references can be unset, so the null test here lets the button handlers below pass theirs
// on without checking.
void show(engine::GameObject* o, bool on) {
  if (o) o->setActive(on);
}
void showImage(engine::Image* i, bool on) {
  if (i) i->setEnabled(on);
}
// Takes a pointer to the GameManager member rather than the array itself, so a caller can name the
// tweens before it is known whether a GameManager exists. Without one, no animation runs.
void animate(const GameManager::Tweens GameManager::*array, bool forward) {
  if (GameManager* gm = GameManager::instance) gm->DoAnimate(gm->*array, forward);
}
// Looked up on each call instead of being kept, so a change of the selected vehicle is seen at
// once. Callers must expect null.
engine::VehicleController* controller() {
  return VehicleManager::instance ? VehicleManager::instance->selectedController() : nullptr;
}
void release(engine::Button* b) {
  if (b) b->pressing = false;
}
}  // namespace

// No selected vehicle counts as engine off, so StartRacePrompt then asks for the engine first.
bool MissionManager::engineOn() const {
  const engine::VehicleController* c = controller();
  return c && c->engineRunning;
}

// The icon is the state when there is one; the body is asked only without it. The two can differ:
// freezeVehicle makes the body kinematic after a failure but leaves the icon as it was.
bool MissionManager::handBrakeOn() const {
  if (HandBreakImage) return HandBreakImage->enabled();
  return PlayerRB && PlayerRB->isKinematic();
}

// The icon outranks m_seatOn, which answers only when the scene has no icon.
bool MissionManager::seatOn() const { return SeatOnImage ? SeatOnImage->enabled() : m_seatOn; }

void MissionManager::setHandBrake(bool on) {
  // The hand brake holds the bus by freezing its body, not by braking its wheels.
  if (PlayerRB && PlayerRB->isKinematic() != on) PlayerRB->setKinematic(on);
  // Written even when the body already had the wanted state, so that an icon that was out of step
  // is brought back in line.
  showImage(HandBreakImage, on);
}

void MissionManager::EngineActive() {
  if (engine::VehicleController* c = controller()) c->KillOrStartEngine();
  animate(&GameManager::RacePopAnimate, true);
}

void MissionManager::VehicleActive() {
  // Toggles from the body's own state, not from handBrakeOn, so a body frozen for another reason
  // counts as braked here and this press releases it.
  setHandBrake(!(PlayerRB && PlayerRB->isKinematic()));
  animate(&GameManager::BrakePopAnimate, true);
}

void MissionManager::SeatActive() {
  // Starts from seatOn() so that the icon's state is what gets flipped, then stores the result in
  // both places.
  m_seatOn = !seatOn();
  showImage(SeatOnImage, m_seatOn);
}

// The gear button: flips RaceButtonOn and passes the new value to the overload that draws it. Held
// inputs are dropped first, so a pedal pressed in the old gear does not carry over into the new
// one.
void MissionManager::GearDriveActive() {
  resetInput();
  RaceButtonOn = !RaceButtonOn;
  GearDriveActive(RaceButtonOn);
}

// Draws the gear and leaves RaceButtonOn alone. True shows RaceUI and GearDriveUI and hides
// BrakeUI and GearBackUI; false does the reverse.
void MissionManager::GearDriveActive(bool active) {
  showImage(RaceUI, active);
  showImage(GearDriveUI, active);
  showImage(BrakeUI, !active);
  showImage(GearBackUI, !active);
}

// Shows at most one prompt per call, for the first unmet condition in the order engine, hand
// brake, seat belt. With the engine running, the brake off and the belt off, it reaches the seat
// prompt; with all three ready it does nothing.
void MissionManager::StartRacePrompt() {
  if (!engineOn()) {
    show(RacePrompt, true);
    animate(&GameManager::RacePopAnimate, true);
  } else if (handBrakeOn()) {
    show(HandBrackPrompt, true);
    animate(&GameManager::BrakePopAnimate, true);
  } else if (!seatOn()) {
    show(SeatPrompt, true);
    animate(&GameManager::SeatPopAnimate, true);
  }
}

// Repeats the seat animation while the engine runs and the belt is off, provided SeatAnimateOn
// allows it.
void MissionManager::seatReminder() {
  if (!SeatAnimateOn || !engineOn() || seatOn()) return;
  GameManager* gm = GameManager::instance;
  // The emptiness test must come before the element is read. The first tween must also have a
  // completion action, otherwise the reminder stays still.
  if (!gm || gm->SeatPopAnimate.empty() || !gm->SeatPopAnimate[0] || !gm->SeatPopAnimate[0]->hasCompletionAction()) return;
  gm->DoAnimate(gm->SeatPopAnimate, true);
}

void MissionManager::EngineTutorial(bool active) { StartTutorial(1, active); }
void MissionManager::MusicTutorial(bool active) { StartTutorial(2, active); }

// Opens (active true) or closes (false) a tutorial: 1 is the engine, 2 is the music. Each shows
// its own button and hides the other's. A different number skips both branches but still changes
// the pause, the minimap and the prompt.
void MissionManager::StartTutorial(int tutnum, bool active) {
  if (tutnum == 2) {
    show(EngineBtnObj, false);
    show(MusicBtnObj, active);
    if (TutTurnOnIcon) TutTurnOnIcon->sprite = MusicIcon;
    if (tutText) tutText->text = MusicString;
  } else if (tutnum == 1) {
    // Stored on opening as well as on closing, so the tutorial counts as started even if it is
    // never closed.
    engine().prefs().setInt(prefkey::kEngineStartTut, 1);
    show(MusicBtnObj, false);
    show(EngineBtnObj, active);
    // Closing the engine tutorial leaves the engine running. The engineOn test matters because the
    // same call also serves to stop an engine that already runs.
    if (!active && !engineOn())
      if (engine::VehicleController* c = controller()) c->KillOrStartEngine();
    if (TutTurnOnIcon) TutTurnOnIcon->sprite = EngineIcon;
    if (tutText) tutText->text = EngineString;
  }
  GameManager* gm = GameManager::instance;
  if (gm) {
    // Pause and minimap move in opposite directions: opening pauses and hides the map, closing
    // resumes and shows it.
    gm->GamePause(active);
    show(gm->MinimapObj, !active);
  }
  show(TutorialPrompt, active);
  animate(&GameManager::StartTutAnimate, active);
}

// Clears the input axes first, which happens even when the scene has no on-screen buttons, then
// marks each driving button as no longer pressed.
void MissionManager::resetInput() {
  engine().input().resetInputAxes();
  if (!UIButtons) return;
  release(UIButtons->gasButton);
  release(UIButtons->brakeButton);
  release(UIButtons->handbrakeButton);
  release(UIButtons->rightButton);
  release(UIButtons->leftButton);
  release(UIButtons->boostButton);
}

// Changing sides takes two presses, because the first one ends the running indicator. From off, 1
// blinks left, 2 right and 3 both; 0 stays off, and another number reuses the side last chosen.
void MissionManager::IndecatorTurn(int num) {
  IsTurnBoth = false;
  const bool wasOn = IndecatorOn;
  IndecatorOn = !IndecatorOn;
  // A press while an indicator runs only switches it off; the lamps go dark at the end of the
  // current blink.
  if (wasOn) return;
  switch (num) {
    case 0: IndecatorOn = false; break;
    case 1: IsTurnLeft = true; break;
    case 2: IsTurnLeft = false; break;
    case 3: IsTurnBoth = true; break;
    default: break;
  }
  // One blinking routine at a time: a routine still finishing its last period would blink out of
  // step with the new one.
  stopRoutine("TurnIndecator");
  startRoutine(TurnIndecator(), "TurnIndecator");
}

// A side that is not selected keeps its present state; it is not switched off.
void MissionManager::setIndicatorLamps(bool left, bool right, bool on) {
  if (left) {
    show(LeftLight, on);
    showImage(LeftLightUI, on);
  }
  if (right) {
    show(RightLight, on);
    showImage(RightLightUI, on);
  }
}

engine::Routine MissionManager::TurnIndecator() {
  // Waits in game time: a paused game holds the blink, a faster clock speeds it.
  co_await engine::waitSeconds(0.1);
  while (IndecatorOn) {
    // The sides are read once per period, so the same lamps go dark and light up again even if the
    // flags change in between. One period is 0.5 s dark plus 0.5 s lit.
    const bool left = IsTurnBoth || IsTurnLeft;
    const bool right = IsTurnBoth || !IsTurnLeft;
    setIndicatorLamps(left, right, false);
    co_await engine::waitSeconds(0.5);
    setIndicatorLamps(left, right, true);
    co_await engine::waitSeconds(0.5);
  }
  // Clears both sides whatever the flags say, since IndecatorTurn may have changed them after the
  // last period began.
  setIndicatorLamps(true, true, false);
}

// The icon holds the headlight state. Without an icon the lights count as off, so a press switches
// them on.
void MissionManager::PassActive() {
  const bool on = !(PassImage && PassImage->enabled());
  showImage(PassImage, on);
  show(HeadLight1, on);
  show(HeadLight2, on);
}

// Works from its icon as PassActive does, and keeps the mirror object and its camera in step, so
// the camera is active only while the mirror shows.
void MissionManager::MirrorActive() {
  const bool on = !(MirrorOnImage && MirrorOnImage->enabled());
  showImage(MirrorOnImage, on);
  show(MirrorOnObject, on);
  show(MirrorCamera, on);
}

void MissionManager::PlaySound(int num) {
  // The negative test comes before the cast, which would turn -1 into a huge unsigned index. With
  // three clips, 0 to 2 play and 3 is ignored.
  if (!HornSource || num < 0 || static_cast<std::size_t>(num) >= HornClip.size()) return;
  HornSource->clip = HornClip[static_cast<std::size_t>(num)];
  HornSource->play();
}

// Points the cabin at another vehicle. Null parts clear the lamp, mirror and driver references, so
// the light buttons cannot reach the previous vehicle; the null tests in show then make them do
// nothing.
void MissionManager::setPlayerVehicle(engine::Transform* ins, engine::RigidBody* rb, PartManager* parts) {
  PlayerIns = ins;
  PlayerRB = rb;
  MirrorCamObj = parts ? parts->MirrorCamTrans : nullptr;
  LeftLight = parts ? parts->LeftLight : nullptr;
  RightLight = parts ? parts->RightLight : nullptr;
  HeadLight1 = parts ? parts->HeadLight1 : nullptr;
  HeadLight2 = parts ? parts->HeadLight2 : nullptr;
  DriverModel = parts ? parts->DriverModel : nullptr;
}
