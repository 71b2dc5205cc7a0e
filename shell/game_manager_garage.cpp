// GameManager: coins and the garage (browsing, buying, the buy-vehicle tutorial).
#include <algorithm>
#include <cstdint>

#include "engine/core/text_format.hpp"
#include "engine/engine.hpp"
#include "engine/ui/text.hpp"
#include "shell/camera_transition.hpp"
#include "shell/game_manager.hpp"
#include "shell/vehicle_upgrader.hpp"

namespace {
void setActive(engine::GameObject* o, bool on) {
  if (o) o->setActive(on);
}
std::string ownedKey(int vehicle) { return engine::fmt("vehicle{0}", vehicle); }
}  // namespace

void GameManager::UpdateCoin(int num) {
  engine().prefs().setInt("money", num);
  if (CoinText) CoinText->text = engine::fmt("{0}", num);
  coinval = num;
  if (WorthCoinText) WorthCoinText->text = CoinText ? CoinText->text : engine::fmt("{0}", num);
}

void GameManager::AddCoins(int num) {
  // Adds to the stored count: the play scene may have paid rewards since this scene read it.
  const long long sum = static_cast<long long>(engine().prefs().getInt("money")) + num;
  const int total = static_cast<int>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX));
  UpdateCoin(total);
}

void GameManager::VehiclePanel() {
  SetPanel(1);
  auto& prefs = engine().prefs();
  currentVehicle = prefs.getInt("vehiclenumber");
  SetVehicle(currentVehicle);
  if (SceneName != GameScene::Home) return;
  BuyVehicleTutActive(true);
  if (VehicleUpgrader::instance) VehicleUpgrader::instance->GetTextInfo();
  if (!prefs.hasKey("vehicleinti")) {
    prefs.setInt("vehicleinti", 1);
    if (VehicleUpgrader::instance) VehicleUpgrader::instance->LoadValue();
  }
}

void GameManager::SetVehicle(int num) {
  engine().prefs().setInt("vehiclenumber", num);
  currentVehicle = num;
  CheckSavedVehcile();
}

void GameManager::NextVehicle() {
  setActive(GNextBtn, true);
  setActive(GPrevBtn, true);
  // In 64 bits: a vehicle number at the top of the int range has no next one.
  const long long next = static_cast<long long>(currentVehicle) + 1;
  const int count = static_cast<int>(Vehicles.size());
  if (next < 0 || next >= count) {
    setActive(GNextBtn, false);
    return;
  }
  currentVehicle = static_cast<int>(next);
  engine().prefs().setInt("vehiclenumber", currentVehicle);
  CheckSavedVehcile();
  if (next == count - 1) setActive(GNextBtn, false);
}

void GameManager::PrevVehicle() {
  if (currentVehicle <= 0) return;  // also keeps currentVehicle - 1 defined at the bottom of the range
  const int prev = currentVehicle - 1;
  currentVehicle = prev;
  engine().prefs().setInt("vehiclenumber", prev);
  CheckSavedVehcile();
  if (CameraTransition::instance) CameraTransition::instance->CameraRevAnimateToVehicle();
}

void GameManager::OffVehicle() {
  for (engine::GameObject* v : Vehicles) setActive(v, false);
}

void GameManager::CheckSavedVehcile() {
  if (CameraTransition::instance) CameraTransition::instance->CameraAnimateToVehicle();
  const bool known = currentVehicle >= 0 && currentVehicle < static_cast<int>(VehiclesCoin.size());
  if (VehicleBuyText && known)
    VehicleBuyText->text = engine::fmt("{0}", VehiclesCoin[static_cast<std::size_t>(currentVehicle)]);
  const bool owned = engine().prefs().getInt(ownedKey(currentVehicle)) != 0;
  setActive(VehicleBuyButton, !owned);
  setActive(VehicleLockImage, !owned);
  setActive(VehiclePanelNextButton, owned);
  UpgradePrompt(owned);
  setActive(GNextBtn, true);
  setActive(GPrevBtn, true);
  if (currentVehicle >= static_cast<int>(Vehicles.size()) - 1) setActive(GNextBtn, false);
  if (currentVehicle <= 0) setActive(GPrevBtn, false);
}

void GameManager::BuyVehicle(int num) {
  // An index without a price (outside the garage list) cannot be bought.
  if (num < 0 || num >= static_cast<int>(VehiclesCoin.size())) return;
  const int price = VehiclesCoin[static_cast<std::size_t>(num)];
  if (coinval < price) {
    SetPrompt(0);
    return;
  }
  coinval -= price;
  UpdateCoin(coinval);
  engine().prefs().setInt(ownedKey(num), 1);
  setActive(VehicleBuyButton, false);
  setActive(VehicleLockImage, false);
  setActive(VehiclePanelNextButton, true);
  UpgradePrompt(true);
}

void GameManager::BuyVehicle() { BuyVehicle(currentVehicle); }

void GameManager::BuyVehicleTutActive(bool active) {
  auto& prefs = engine().prefs();
  if (prefs.getInt("buyvehicletut") != 0) return;
  if (active) {
    setActive(buyVehicleTut, true);
    DoAnimate(BuyVehicleAnimate, true);
    return;
  }
  BuyVehicle(0);
  prefs.setInt("buyvehicletut", 1);
  setActive(buyVehicleTut, false);
  DoAnimate(BuyVehicleAnimate, false);
}

void GameManager::UpgradePrompt() {
  if (engine().prefs().getInt(ownedKey(currentVehicle)) == 0) return;
  UpgradePrompt(!isUpgradeOn);
}
