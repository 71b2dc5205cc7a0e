// GameManager: start-up, panels, prompts, pause and leaving the game.
#include "shell/game_manager.hpp"

#include "engine/core/text_format.hpp"
#include "engine/engine.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/tween.hpp"
#include "shell/camera_transition.hpp"
#include "shell/pref_keys.hpp"

GameManager* GameManager::instance = nullptr;

GameManager::GameManager() = default;

// A newer controller may already have taken the pointer in awake(), so only our own is cleared.
GameManager::~GameManager() {
  if (instance == this) instance = nullptr;
}

void GameManager::awake() { instance = this; }

void GameManager::start() {
  engine().app().setKeepScreenOn(true);
  issceneloading = false;
  if (SceneName == GameScene::Home) {
    startHome();
  } else {
    startPlay();
  }
  auto& prefs = engine().prefs();
  // With no saved entry the sound is on; a saved value counts as on above 0.5.
  SetSound(!prefs.hasKey(prefkey::kSound) || prefs.getFloat(prefkey::kSound) > 0.5f);
  SetPanel(0);
}

void GameManager::startHome() {
  auto& prefs = engine().prefs();
  // Pausing sets the engine's time scale to 0, so Home puts it back to 1 before anything else.
  GamePause(false);
  if (VersionText) VersionText->text = engine::fmt("Version {0}", engine().app().version());
  // Without saved money, coinval keeps its starting value from the header.
  if (prefs.hasKey(prefkey::kMoney)) coinval = prefs.getInt(prefkey::kMoney);
  UpdateCoin(coinval);
  LvlNumber = prefs.getInt(prefkey::kLevelNumber);
  if (CurrentLevelText) CurrentLevelText->text = engine::fmt("Lvl. {0}", LvlNumber);
  // Level 5 fills a quarter of the bar: 5 / 20 = 0.25.
  if (CurrentLevelBar) CurrentLevelBar->setFillAmount(static_cast<float>(LvlNumber) / 20.0f);
  if (!prefs.hasKey(prefkey::kControls)) SetControls(2);
  GetControlUI(prefs.getInt(prefkey::kControls));
  // Showing the prompt drops the count to 1, so it must rise again before the prompt returns.
  if (prefs.hasKey(prefkey::kRegDone) && !prefs.hasKey(prefkey::kRatingDone) &&
      prefs.getInt(prefkey::kRateStarCount) >= 2) {
    RatePrompt(true);
    prefs.setInt(prefkey::kRateStarCount, 1);
  }
}

// Mode 1 is free and 2 is random; any other value is treated as level play. Exactly one pause
// button and one completion variant are switched on.
void GameManager::startPlay() {
  const int mode = engine().prefs().getInt(prefkey::kFreeMode);
  const bool free = mode == 1;
  const bool random = mode == 2;
  const bool other = !free && !random;
  auto show = [](engine::GameObject* o, bool on) {
    if (o) o->setActive(on);
  };
  show(PauseLevelBtn, other);
  show(PauseLeaveBtn, free);
  show(PauseRandomBtn, random);
  show(CompleteLevelObj, other);
  show(CompleteFreeObj, free);
  show(CompleteRandomObj, random);
  if ((free || random) && hooks.randomeHideObj) hooks.randomeHideObj(false);
}

bool GameManager::panelActive(int num) const {
  return num >= 0 && num < static_cast<int>(GamePanel.size()) && GamePanel[static_cast<std::size_t>(num)] &&
         GamePanel[static_cast<std::size_t>(num)]->activeSelf();
}

void GameManager::SetPanel(int num) {
  if (SceneName == GameScene::play) {
    if (hooks.resetInput) hooks.resetInput();
    // Levels are stored from 0 and shown from 1, so a stored 4 reads as 5. The widening to long
    // long keeps the + 1 from overflowing.
    if (num == 1 && hooks.setPauseLevelText)
      hooks.setPauseLevelText(
          engine::fmt("<color=white>LEVEL:</color> {0}", static_cast<long long>(engine().prefs().getInt(prefkey::kLevelNumber)) + 1));
  } else {
    // A level always starts with an owned vehicle: the garage is never left on one not owned,
    // and without any the mode choice gives way to the garage and its buy tutorial.
    if (num != 1 && panelActive(1)) keepOwnedVehicle();
    // Returns here so that the rest of this call cannot switch to panel 2 over the garage.
    if (num == 2 && firstOwnedVehicle() < 0) {
      VehiclePanel();
      return;
    }
    if (num == 0 && CameraTransition::instance) CameraTransition::instance->CamStartPosition();
  }
  // Everything goes off first, so an index without a panel, such as -1, leaves none showing.
  for (engine::GameObject* p : GamePanel)
    if (p) p->setActive(false);
  if (num >= 0 && num < static_cast<int>(GamePanel.size()) && GamePanel[static_cast<std::size_t>(num)])
    GamePanel[static_cast<std::size_t>(num)]->setActive(true);
  AnimatePanelCall(num);
  // Must follow the switch above, because panelActive() reads the state just set.
  if (SceneName == GameScene::play && MinimapObj) MinimapObj->setActive(panelActive(0));
}

const GameManager::Tweens* GameManager::panelTweens(int num) const {
  switch (num) {
    case 0:
      return &HomeAimate;
    case 1:
      return &GarageAimate;
    case 2:
      return &ModeAimate;
    case 3:
      return &LevelAimate;
    case 4:
      return &LevelTimeAimate;
    case 5:
      return &PanelFiveAnimate;
    case 6:
      return &ExitAnimate;
    case 7:
      return &SettingAnimate;
    case 8:
      return &FreeModeAnimate;
    default:
      return nullptr;
  }
}

// DoReset() also plays the new panel's tweens backwards, so their restart has to come after it.
void GameManager::AnimatePanelCall(int num) {
  DoReset();
  if (const Tweens* t = panelTweens(num)) DoAnimate(*t, true);
}

void GameManager::DoAnimate(const Tweens& array, bool forward) {
  for (engine::Tween* t : array) {
    if (!t) continue;
    if (forward) {
      t->restart();
    } else {
      t->playBackwards();
    }
  }
}

// The tweens of panel 8 are wound back only in Home; in the play scene they are left alone.
void GameManager::DoReset() {
  for (const Tweens* t : {&HomeAimate, &LevelAimate, &GarageAimate, &ModeAimate, &LevelTimeAimate, &PanelFiveAnimate,
                          &ExitAnimate, &SettingAnimate})
    DoAnimate(*t, false);
  if (SceneName == GameScene::Home) DoAnimate(FreeModeAnimate, false);
}

// An index without a prompt closes all of them.
void GameManager::SetPrompt(int num) {
  if (PromptPanel.empty()) return;
  for (engine::GameObject* p : PromptPanel)
    if (p) p->setActive(false);
  if (num >= 0 && num < static_cast<int>(PromptPanel.size()) && PromptPanel[static_cast<std::size_t>(num)])
    PromptPanel[static_cast<std::size_t>(num)]->setActive(true);
}

// Closing leaves the tweens playing backwards; opening restarts them straight after.
void GameManager::AnimatePrompt(bool active, const Tweens& array) {
  DoAnimate(array, false);
  if (active) DoAnimate(array, true);
}

namespace {
// Switches one prompt and leaves the others as they are, unlike SetPrompt(). A scene with a
// shorter list is skipped quietly.
void setPromptActive(GameManager::Objects& prompts, std::size_t index, bool active) {
  if (index < prompts.size() && prompts[index]) prompts[index]->setActive(active);
}
}  // namespace

void GameManager::InfoPrompt(bool active) {
  setPromptActive(PromptPanel, 1, active);
  AnimatePrompt(active, InfoAnimate);
}

void GameManager::PricacyPrompt(bool active) {
  setPromptActive(PromptPanel, 3, active);
  AnimatePrompt(active, PrivacyAnimate);
}

void GameManager::UpgradePrompt(bool active) {
  setPromptActive(PromptPanel, 4, active);
  AnimatePrompt(active, UpgradeAnimate);
  isUpgradeOn = active;
}

// Pausing stops scaled time and mutes the sound. The enabled state of the soundOn image serves as
// the sound setting on resuming: if it is off or the image is absent, the volume is not raised
// again.
void GameManager::GamePause(bool active) {
  if (active) {
    engine().time().setTimeScale(0);
    engine().audio().setMasterVolume(0);
    GamePauseState = true;
    return;
  }
  engine().time().setTimeScale(1);
  if (soundOn && soundOn->enabled()) engine().audio().setMasterVolume(1);
  GamePauseState = false;
}

// backnum has to be taken before SetPanel() changes which panel is active. From the garage it
// becomes 1, from the mode choice 2, otherwise 3. Mode 1 stays on the current panel, mode 2 opens
// panel 5 and the rest open panel 4.
void GameManager::PlayLevelPanel() {
  backnum = panelActive(1) ? 1 : panelActive(2) ? 2 : 3;
  const int mode = engine().prefs().getInt(prefkey::kFreeMode);
  if (mode != 1) SetPanel(mode == 2 ? 5 : 4);
  UpdateLevel();
}

// Any value but 1 or 2 leads to panel 3, including the initial 0.
void GameManager::BackFromLevelPlay() { SetPanel(backnum == 2 ? 2 : backnum == 1 ? 1 : 3); }

void GameManager::LeavePanel() {
  if (hooks.completeMissionUI) hooks.completeMissionUI();
  SetPanel(3);
}

void GameManager::QuitGame() { engine().app().quit(); }

// In these four, true restarts the tweens and false plays them backwards; no object is switched on
// or off.
void GameManager::StartTutPrompt(bool active) { DoAnimate(StartTutAnimate, active); }
void GameManager::RaceTutPrompt(bool active) { DoAnimate(RacePopAnimate, active); }
void GameManager::BrakeTutPrompt(bool active) { DoAnimate(BrakePopAnimate, active); }
void GameManager::SeatTutPrompt(bool active) { DoAnimate(SeatPopAnimate, active); }

// DeliverPanelAnimate() switches the same DelieverPrompt object, so closing either one hides it
// for both.
void GameManager::DeliverTutPrompt(bool active) {
  if (DelieverPrompt) DelieverPrompt->setActive(active);
  DoAnimate(DelieverTutAnimate, active);
}

void GameManager::DeliverPanelAnimate(bool active) {
  if (DelieverPrompt) DelieverPrompt->setActive(active);
  DoAnimate(DelieverAnimate, active);
}

void GameManager::MusicAnimation() { DoAnimate(MusicAnimate, true); }
void GameManager::AnounceAnimation(bool active) { DoAnimate(AnounceAnimate, active); }

void GameManager::requestVideo(int index) {
  if (hooks.buttonIndexShow) hooks.buttonIndexShow(index);
}
