// GameManager: modes, the level lists and their lock rule, and loading a scene behind the loading
// screen.
#include <algorithm>

#include "engine/core/text_format.hpp"
#include "engine/engine.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "shell/game_manager.hpp"
#include "shell/pref_keys.hpp"

namespace {
constexpr int kRandomLevels = 19;  // random mode draws levels 0 to 18
constexpr int kTimeLevels = 9;     // time levels draw 0 to 8
constexpr int kFreeModeLevel = 3;  // free mode plays level 0 or this one

// Null for an index outside the list lets UpdateLevel walk LevelText even when an image list is
// shorter.
template <typename T>
T* at(const std::vector<T*>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)] : nullptr;
}
void setActive(engine::GameObject* o, bool on) {
  if (o) o->setActive(on);
}
// The lock rule: level `num` may start when it is at most `lock` + 1. Compared in 64 bits so that
// the top of the int range stays defined; a lock below its start value 0 (a damaged save) counts
// as 0.
bool levelOpen(int num, int lock) { return static_cast<long long>(num) <= static_cast<long long>(std::max(lock, 0)) + 1; }
}  // namespace

// The mode is saved before anything else because LoadScene takes its title from it and
// UpdateLevel, OnSetLevel and UnlockLevel branch on it. Mode 2 loads a drawn level straight away;
// values other than 1 and 2 lead to the level list.
void GameManager::SetMode(int num) {
  auto& prefs = engine().prefs();
  prefs.setInt(prefkey::kFreeMode, num);
  if (num == 1) {
    requestVideo(0);
    SetPanel(8);
  } else if (num == 2) {
    requestVideo(0);
    prefs.setInt(prefkey::kLevelNumber, engine().random().range(0, kRandomLevels));
    LoadScene(1);
  } else {
    LevelPanel();
  }
}

void GameManager::LevelPanel() {
  SetPanel(3);
  UpdateLevel();
}

void GameManager::TimeLevelPanel() {
  SetPanel(4);
  UpdateLevel();
}

void GameManager::FreeModePanel() { SetPanel(8); }

void GameManager::SetFreeModeLevel(int num) {
  requestVideo(0);
  auto& prefs = engine().prefs();
  prefs.setInt(prefkey::kFreeMode, 1);
  // Any number but 0 means the second free level: 1 and 7 both play level 3.
  prefs.setInt(prefkey::kLevelNumber, num != 0 ? kFreeModeLevel : 0);
  LoadScene(1);
}

// Remembers the choice in LvlNumber and isTimeMode. The play scene starts it at once; elsewhere
// the prompt opens first, and FeeCointPromptActive takes the answer and comes back to the stored
// choice.
void GameManager::SetLevel(int num) {
  LvlNumber = num;
  isTimeMode = false;
  if (SceneName == GameScene::play) {
    OnSetLevel();
    return;
  }
  // With a lock of 3, level 4 opens the prompt and level 5 does nothing.
  if (levelOpen(num, engine().prefs().getInt(prefkey::kLevelLock))) setActive(FreeCointPrompt, true);
}

void GameManager::SetTimeLevel(int num) {
  LvlNumber = num;
  isTimeMode = true;
  if (SceneName == GameScene::play) {
    OnSetTimeLevel();
    return;
  }
  if (levelOpen(num, engine().prefs().getInt(prefkey::kLevelTimeLock))) setActive(FreeCointPrompt, true);
}

void GameManager::FeeCointPromptActive(bool active) {
  // The prompt closes on either answer; with false the level starts without a video.
  setActive(FreeCointPrompt, false);
  if (active) {
    // The reward (500 coins, then the level) arrives through the ad service once the video was
    // watched to the end; without a video nothing starts and the list stays.
    requestVideo(5);
  } else {
    OnAdCompleteLevel();
  }
}

void GameManager::OnAdCompleteLevel() {
  // isTimeMode still holds what SetLevel or SetTimeLevel stored, so the reward needs no level
  // number of its own.
  if (isTimeMode) {
    OnSetTimeLevel();
  } else {
    OnSetLevel();
  }
}

void GameManager::OnSetLevel() {
  auto& prefs = engine().prefs();
  // The lock is tested here as well because this method can be called by name without passing
  // through SetLevel. Mode 2 skips the test.
  if (prefs.getInt(prefkey::kFreeMode) != 2 && !levelOpen(LvlNumber, prefs.getInt(prefkey::kLevelLock))) return;
  // Must be saved before LoadScene, which reads it for the level text.
  prefs.setInt(prefkey::kLevelNumber, LvlNumber);
  LoadScene(1);
}

void GameManager::OnSetTimeLevel() {
  auto& prefs = engine().prefs();
  if (!levelOpen(LvlNumber, prefs.getInt(prefkey::kLevelTimeLock))) return;
  // LvlNumber only has to pass the lock; the level played is drawn, so picking entry 5 may start
  // level 2.
  prefs.setInt(prefkey::kLevelNumber, engine().random().range(0, kTimeLevels));
  LoadScene(1);
}

void GameManager::UnlockLevel(int num) {
  auto& prefs = engine().prefs();
  const int mode = prefs.getInt(prefkey::kFreeMode);
  // Mode 2 raises the time lock and mode 0 the career lock; in other modes there is no lock to
  // raise.
  const char* key = mode == 2 ? prefkey::kLevelTimeLock : mode == 0 ? prefkey::kLevelLock : nullptr;
  if (!key) return;
  // The lock never goes down: replaying level 3 with a lock of 5 leaves 5.
  if (num >= prefs.getInt(key)) prefs.setInt(key, num);
}

void GameManager::UpdateLevel() {
  auto& prefs = engine().prefs();
  if (prefs.getInt(prefkey::kFreeMode) == 2) return;
  const int lock = prefs.getInt(prefkey::kLevelLock);
  for (int i = 0; i < static_cast<int>(LevelText.size()); ++i) {
    const bool completed = prefs.getInt(prefkey::levelComplete(i)) == 1;
    if (!completed) {
      setActive(at(LevelCompleteImage, i), false);
      setActive(at(LevelPlayImage, i), true);
    }
    engine::Text* number = at(LevelText, i);
    // Players count from 1: index 8 shows "09" and index 9 shows "10".
    if (number) number->text = engine::fmt(i < 9 ? "0{0}" : "{0}", i + 1);
    // On a fresh save the lock is 0, which leaves levels 0 and 1 open.
    const bool locked = !levelOpen(i, lock);
    if (number) number->color = locked ? LevelLockedColor : LevelUnLockedColor;
    setActive(at(LevelLockedImage, i), locked);
    setActive(at(LevelPlayImage, i), !locked);
    if (engine::Image* back = at(LevelButtomImage, i)) back->sprite = locked ? LevelBtnLock : LevelBtnUnLock;
    // Has to come after the lock state, which turns the play image on for every open level; a
    // completed one shows its mark instead.
    if (completed) {
      setActive(at(LevelCompleteImage, i), true);
      setActive(at(LevelPlayImage, i), false);
    }
  }
}

void GameManager::LoadScene(int num) {
  scenenum = num;
  setActive(LoadingPanel, true);
  // One load at a time: a repeated press does not start a second routine.
  if (issceneloading) return;
  issceneloading = true;
  // Hidden for all modes first; only the career case shows them again.
  setActive(CareerTxtGameObject, false);
  setActive(CareerTxtMidGameObject, false);
  auto& prefs = engine().prefs();
  std::string mode;
  switch (prefs.getInt(prefkey::kFreeMode)) {
    case 1:
      mode = "FREE MODE";
      break;
    case 2:
      mode = "RANDOM MODE";
      break;
    case 3:
      mode = "EXTREME MODE";
      break;
    default: {
      mode = "CAREER MODE";
      setActive(CareerTxtGameObject, true);
      setActive(CareerTxtMidGameObject, true);
      // Counted in 64 bits: the top of the int range stays defined; a negative level shows as the first.
      const long long shown = static_cast<long long>(std::max(prefs.getInt(prefkey::kLevelNumber), 0)) + 1;
      // Saved level 4 shows as "Lvl. 05" and 9 as "Lvl. 10".
      const std::string level = engine::fmt(shown < 10 ? "Lvl. 0{0}" : "Lvl. {0}", shown);
      if (LevelNumText) LevelNumText->text = level;
      if (LevelNumMidText) LevelNumMidText->text = LevelNumText ? LevelNumText->text : level;
      break;
    }
  }
  if (ModeText) ModeText->text = mode;
  if (ModeMidText) ModeMidText->text = ModeText ? ModeText->text : mode;
  startRoutine(LoadSceneM3(), "LoadSceneM3");
}

engine::Routine GameManager::LoadSceneM3() {
  // Gives the loading panel a frame to appear before the load begins.
  co_await engine::nextFrame();
  if (!scenes().hasScene(scenenum)) {
    engine().log().line(engine::fmt("LoadScene: there is no scene {0}; staying here", scenenum));
    co_return;
  }
  std::shared_ptr<engine::AsyncLoad> load = scenes().loadSceneAsync(scenenum);
  // The new scene is held back until progress reaches 0.9. There the bar is filled, the text says
  // 99% and the scene is let in; before that, progress 0.45 shows as "45%".
  load->allowSceneActivation = false;
  while (!load->isDone()) {
    const float progress = load->progress();
    if (m_Text) m_Text->text = engine::formatNumber(progress * 100.0, "f0") + "%";
    if (LoadingFill) LoadingFill->setFillAmount(progress);
    if (progress >= 0.9f) {
      if (m_Text) m_Text->text = "99%";
      if (LoadingFill) LoadingFill->setFillAmount(1);
      load->allowSceneActivation = true;
    }
    co_await engine::nextFrame();
  }
}
