// GameManager: coins and the garage (browsing, buying, the buy-vehicle tutorial).
#include <algorithm>
#include <cstdint>

#include "engine/core/text_format.hpp"
#include "engine/engine.hpp"
#include "engine/ui/text.hpp"
#include "shell/camera_transition.hpp"
#include "shell/game_manager.hpp"
#include "shell/pref_keys.hpp"
#include "shell/vehicle_upgrader.hpp"

namespace {
// Null is skipped, so a scene that leaves one of these widgets unset can still run the garage
// code.
void setActive(engine::GameObject* o, bool on) {
  if (o) o->setActive(on);
}
}  // namespace

// Replaces the balance with `num` instead of adding to it. The saved count and coinval are written
// together because AddCoins starts from the saved count while BuyVehicle compares prices with
// coinval.
void GameManager::UpdateCoin(int num) {
  engine().prefs().setInt(prefkey::kMoney, num);
  if (CoinText) CoinText->text = engine::fmt("{0}", num);
  coinval = num;
  if (WorthCoinText) WorthCoinText->text = CoinText ? CoinText->text : engine::fmt("{0}", num);
}

void GameManager::AddCoins(int num) {
  // Adds to the stored count: the play scene may have paid rewards since this scene read it.
  const long long sum = static_cast<long long>(engine().prefs().getInt(prefkey::kMoney)) + num;
  // A sum past the int range stops at its end: 2147483000 stored plus 1000 gives 2147483647 and
  // does not wrap to a negative count.
  const int total = static_cast<int>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX));
  UpdateCoin(total);
}

void GameManager::VehiclePanel() {
  SetPanel(1);
  auto& prefs = engine().prefs();
  currentVehicle = prefs.getInt(prefkey::kVehicleNumber);
  SetVehicle(currentVehicle);
  // Outside Home the panel just shows the saved vehicle; the tutorial and the upgrade set-up
  // belong to Home.
  if (SceneName != GameScene::Home) return;
  BuyVehicleTutActive(true);
  if (VehicleUpgrader::instance) VehicleUpgrader::instance->GetTextInfo();
  // The key's presence counts, not its value, so this runs once per save and again after ResetAll
  // has erased the keys.
  if (!prefs.hasKey(prefkey::kVehicleInti)) {
    prefs.setInt(prefkey::kVehicleInti, 1);
    if (VehicleUpgrader::instance) VehicleUpgrader::instance->LoadValue();
  }
}

// Takes any index: CheckSavedVehcile leaves the price text alone when there is no price for it.
void GameManager::SetVehicle(int num) {
  engine().prefs().setInt(prefkey::kVehicleNumber, num);
  currentVehicle = num;
  CheckSavedVehcile();
}

void GameManager::NextVehicle() {
  setActive(GNextBtn, true);
  setActive(GPrevBtn, true);
  // In 64 bits: a vehicle number at the top of the int range has no next one.
  const long long next = static_cast<long long>(currentVehicle) + 1;
  const int count = static_cast<int>(Vehicles.size());
  // At the end of the list the selection stays. With 3 vehicles and currentVehicle 2, next is 3,
  // so nothing is saved or redrawn and the button goes away.
  if (next < 0 || next >= count) {
    setActive(GNextBtn, false);
    return;
  }
  currentVehicle = static_cast<int>(next);
  // Browsing saves the number at once, even for a locked vehicle; keepOwnedVehicle later puts an
  // owned one back.
  engine().prefs().setInt(prefkey::kVehicleNumber, currentVehicle);
  CheckSavedVehcile();
  if (next == count - 1) setActive(GNextBtn, false);
}

void GameManager::PrevVehicle() {
  if (currentVehicle <= 0) return;  // also keeps currentVehicle - 1 defined at the bottom of the range
  const int prev = currentVehicle - 1;
  currentVehicle = prev;
  engine().prefs().setInt(prefkey::kVehicleNumber, prev);
  CheckSavedVehcile();
  // CheckSavedVehcile has already called CameraAnimateToVehicle, so a step back makes both camera
  // calls, this one last.
  if (CameraTransition::instance) CameraTransition::instance->CameraRevAnimateToVehicle();
}

void GameManager::OffVehicle() {
  for (engine::GameObject* v : Vehicles) setActive(v, false);
}

// Redraws the garage for currentVehicle, which callers set first. Ownership comes from the saved
// flag, where any value but 0 means owned.
void GameManager::CheckSavedVehcile() {
  if (CameraTransition::instance) CameraTransition::instance->CameraAnimateToVehicle();
  const bool known = currentVehicle >= 0 && currentVehicle < static_cast<int>(VehiclesCoin.size());
  if (VehicleBuyText && known)
    VehicleBuyText->text = engine::fmt("{0}", VehiclesCoin[static_cast<std::size_t>(currentVehicle)]);
  const bool owned = engine().prefs().getInt(prefkey::vehicleOwned(currentVehicle)) != 0;
  // Kept so that keepOwnedVehicle can return here after the player has browsed on to locked
  // vehicles.
  if (owned) m_lastOwnedVehicle = currentVehicle;
  setActive(VehicleBuyButton, !owned);
  setActive(VehicleLockImage, !owned);
  setActive(VehiclePanelNextButton, owned);
  UpgradePrompt(owned);
  // Both buttons come back first, then the ends hide theirs: of 3 vehicles, index 0 hides previous
  // and index 2 hides next. A single vehicle hides both.
  setActive(GNextBtn, true);
  setActive(GPrevBtn, true);
  if (currentVehicle >= static_cast<int>(Vehicles.size()) - 1) setActive(GNextBtn, false);
  if (currentVehicle <= 0) setActive(GPrevBtn, false);
}

void GameManager::BuyVehicle(int num) {
  // An index without a price (outside the garage list) cannot be bought.
  if (num < 0 || num >= static_cast<int>(VehiclesCoin.size())) return;
  const int price = VehiclesCoin[static_cast<std::size_t>(num)];
  // A balance equal to the price is enough. With too few coins prompt 0 opens and nothing is
  // charged.
  if (coinval < price) {
    SetPrompt(0);
    return;
  }
  coinval -= price;
  UpdateCoin(coinval);
  engine().prefs().setInt(prefkey::vehicleOwned(num), 1);
  m_lastOwnedVehicle = num;
  // Shows the same owned state as CheckSavedVehcile, without its camera call.
  setActive(VehicleBuyButton, false);
  setActive(VehicleLockImage, false);
  setActive(VehiclePanelNextButton, true);
  UpgradePrompt(true);
}

void GameManager::BuyVehicle() { BuyVehicle(currentVehicle); }

// Opening leaves the flag unset, so the tutorial returns with each visit to the Home garage until
// a call with false buys vehicle 0 and sets it.
void GameManager::BuyVehicleTutActive(bool active) {
  auto& prefs = engine().prefs();
  if (prefs.getInt(prefkey::kBuyVehicleTut) != 0) return;
  if (active) {
    setActive(buyVehicleTut, true);
    DoAnimate(BuyVehicleAnimate, true);
    return;
  }
  BuyVehicle(0);
  prefs.setInt(prefkey::kBuyVehicleTut, 1);
  setActive(buyVehicleTut, false);
  DoAnimate(BuyVehicleAnimate, false);
}

void GameManager::UpgradePrompt() {
  if (engine().prefs().getInt(prefkey::vehicleOwned(currentVehicle)) == 0) return;
  UpgradePrompt(!isUpgradeOn);
}

bool GameManager::ownsVehicle(int num) const { return num >= 0 && engine().prefs().getInt(prefkey::vehicleOwned(num)) != 0; }

int GameManager::firstOwnedVehicle() const {
  // Runs to the longer list, so an owned vehicle is found even where prices and objects differ in
  // number.
  const int count = static_cast<int>(std::max(Vehicles.size(), VehiclesCoin.size()));
  for (int i = 0; i < count; ++i)
    if (ownsVehicle(i)) return i;
  return -1;
}

// Tries the saved selection, then the last owned vehicle, then the lowest owned index. With 3
// saved but locked and 1 last owned, the selection becomes 1. If none is owned, nothing changes.
// The garage is not redrawn here.
void GameManager::keepOwnedVehicle() {
  auto& prefs = engine().prefs();
  if (ownsVehicle(prefs.getInt(prefkey::kVehicleNumber))) return;
  const int back = ownsVehicle(m_lastOwnedVehicle) ? m_lastOwnedVehicle : firstOwnedVehicle();
  if (back < 0) return;
  prefs.setInt(prefkey::kVehicleNumber, back);
  currentVehicle = back;
}
