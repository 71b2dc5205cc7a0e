// The reward of a finished level, the completion panel, the doubling and the next level.
#include <algorithm>
#include <cstdint>
#include <cmath>

#include "engine/services/services.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "mission/mission_manager.hpp"
#include "shell/game_manager.hpp"
#include "shell/pref_keys.hpp"

namespace {
void write(engine::Text* t, const std::string& text) {
  if (t) t->text = text;
}
constexpr int kRandomDrawLevels = 19;  // the random mode's next level is drawn from 0 to 18
}  // namespace

// Time mode is tested before free mode, so it wins when both flags are set. A level number outside
// the chosen list pays 0: level 4 against a list of four entries gives 0.
int MissionManager::baseCoins() const {
  const int L = LvlNumver;
  auto pick = [L](const std::vector<int>& list) {
    return L >= 0 && L < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(L)] : 0;
  };
  if (IsTimeMode) return pick(MissionTCoinList);
  if (IsFreeMode) return FreeModeCoin;
  return pick(MissionCoinList);
}

// The fraction is dropped, not rounded: a slider at 0.75 with HealthBonusCoin 50 gives 37.5 and
// pays 37. A missing slider pays nothing.
int MissionManager::healthBonus() const {
  const float health = FireSlider ? FireSlider->value() : 0.0f;
  return static_cast<int>(std::trunc(health * HealthBonusCoin));
}

int MissionManager::timeBonus() const { return static_cast<int>(std::trunc(MissionTime)); }

// A free drive pays its base alone. Otherwise the three parts add up, so base 100, health 37 and
// time 42 give 179.
int MissionManager::totalReward() const {
  if (IsFreeMode) return rewardEarned() ? baseCoins() : 0;
  return baseCoins() + healthBonus() + timeBonus();
}

// MissionNum is raised by markReached, so a free drive qualifies from its first reached stop on.
bool MissionManager::rewardEarned() const { return !IsFreeMode || MissionNum >= 1; }

void MissionManager::setDoubleButtonUsable(bool usable) {
  if (!DoubleRewBtn) return;
  if (auto* b = DoubleRewBtn->getComponent<engine::Button>()) b->interactable = usable;
}

namespace {
// A stored count plus `add`, held at the ends of the int range: a save may hold any int.
int savedPlus(int stored, long long add) {
  // The sum is made in 64 bits, so it cannot wrap before the clamp: 2147483600 plus 100 is stored
  // as 2147483647.
  return static_cast<int>(std::clamp<long long>(static_cast<long long>(stored) + add, INT32_MIN, INT32_MAX));
}
}  // namespace

// Fills the completion panel and pays the reward in the same call. AllCompleteTask runs it before
// CheckMissionComplete brings the panel up, so the texts are ready by then. Each call pays again,
// so it belongs to one finish only.
void MissionManager::CompleteMissionUI() {
  auto& prefs = engine().prefs();
  // Mode 2 leaves no completion mark, as NextLevel draws its levels at random.
  if (prefs.getInt(prefkey::kFreeMode) != 2) prefs.setInt(prefkey::levelComplete(prefs.getInt(prefkey::kLevelNumber)), 1);
  // A free drive that reached no stop earned nothing: there is nothing to double either.
  setDoubleButtonUsable(rewardEarned());
  // Stored level numbers start at 0 and are shown from 1. The widening keeps the + 1 from
  // overflowing on the largest int.
  CompleteLevelString = IsFreeMode ? engine::fmt("LEVEL COUNT {0}", MissionNum)
                                   : engine::fmt("LEVEL {0}", static_cast<long long>(prefs.getInt(prefkey::kLevelNumber)) + 1);
  const int base = baseCoins(), hb = healthBonus(), tb = timeBonus();
  CompleteCoinString = engine::fmt("{0}", base);
  CompleteTimeString = engine::fmt("<color=white>TIME:</color> {0}", ConvertSecToMin(GameTimer));
  write(CompleteHeadText, IsFreeMode ? CompleteChHeadString : CompleteHeadString);
  write(CompleteLevelText, CompleteLevelString);
  write(CompleteCoinText, CompleteCoinString);
  write(CompleteTimeText, CompleteTimeString);
  const int coins = prefs.getInt(prefkey::kMoney);
  if (!IsFreeMode) {
    write(CompleteBonusText, engine::fmt("{0}", tb));
    write(CompleteHealthText, engine::fmt("{0}", hb));
    write(CompleteTotalText, engine::fmt("{0}", totalReward()));
    UpdateCoin(savedPlus(coins, totalReward()));
  } else {
    // The bonus lines are shown but a free drive pays only its base, and nothing (total 0) when it
    // reached no stop.
    write(CompleteBonusText, rewardEarned() ? engine::fmt("{0}", tb) : "0");
    write(CompleteHealthText, rewardEarned() ? engine::fmt("{0}", hb) : "0");
    write(CompleteTotalText, engine::fmt("{0}", totalReward()));
    if (rewardEarned()) UpdateCoin(savedPlus(coins, base));
  }
  if (CompleteTotalRewardText && CompleteTotalText) CompleteTotalRewardText->text = CompleteTotalText->text;
  CompAdPanelActive(rewardEarned());
}

// CompleteMissionUI has already paid the total once, so only one more total is added here, while
// the panel shows twice the sum: for 179 it reads 358 and the balance grows by 179.
void MissionManager::DoubleRewards() {
  // Only a reward that was paid can be doubled, and only once.
  if (!rewardEarned()) return;
  const int base = baseCoins(), hb = healthBonus(), tb = timeBonus(), total = totalReward();
  write(CompleteCoinText, engine::fmt("{0} X2", base));
  write(CompleteBonusText, engine::fmt("{0} X2", tb));
  write(CompleteHealthText, engine::fmt("{0} X2", hb));
  write(CompleteTotalText, engine::fmt("{0}", 2 * total));
  if (CompleteTotalRewardText && CompleteTotalText) CompleteTotalRewardText->text = CompleteTotalText->text;
  UpdateCoin(savedPlus(engine().prefs().getInt(prefkey::kMoney), total));
  // No flag records the doubling; the disabled button ends it until CompleteMissionUI sets the
  // button again.
  setDoubleButtonUsable(false);
  CompAdPanelActive(false);
}

void MissionManager::CheckMissionComplete() {
  if (!IsFreeMode) {
    GameManager* gm = GameManager::instance;
    if (gm) gm->SetPanel(3);
    // Timed routines stand still at scale 0, so a delayed call queued from here on waits until the
    // scale is raised.
    engine().time().setTimeScale(0);
    engine().audio().setMasterVolume(0);
    if (gm) gm->GamePauseState = true;
  }
  auto& prefs = engine().prefs();
  prefs.setInt(prefkey::kRateStarCount, savedPlus(prefs.getInt(prefkey::kRateStarCount), 1));
}

// Replaces the stored balance, so callers pass the new sum and not the amount to add.
void MissionManager::UpdateCoin(int num) { engine().prefs().setInt(prefkey::kMoney, num); }

void MissionManager::CompAdPanelActive(bool active) {
  if (LevelCompAdPanel) LevelCompAdPanel->setActive(active);
}

void MissionManager::NextLevel() {
  auto& prefs = engine().prefs();
  const int mode = prefs.getInt(prefkey::kFreeMode);
  if (mode == 1) return;
  int n = 0;
  if (mode == 2) {
    n = engine().random().range(0, kRandomDrawLevels);
  } else {
    const int level = prefs.getInt(prefkey::kLevelNumber);
    // The size is cast before the subtraction, so an empty StartPos gives -1 and returns. With ten
    // entries level 8 leads to 9, and level 9 has no successor.
    if (level >= static_cast<int>(StartPos.size()) - 1) return;
    n = level + 1;
  }
  if (GameManager::instance) GameManager::instance->SetLevel(n);
}
