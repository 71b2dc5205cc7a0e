/*
 * Each frame copies the name at the current vehicle's index into the text, or an empty string when
 * the index lies outside the list.
 */
#include "scenes/home_vehicle_label.hpp"

#include "engine/ui/text.hpp"
#include "shell/game_manager.hpp"

namespace scenes {

void HomeVehicleLabel::update() {
  const GameManager* gm = GameManager::instance;
  if (!gm || !nameText) return;
  const int i = gm->currentVehicle;
  nameText->text = i >= 0 && i < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(i)] : "";
}

ENGINE_NAMES(HomeVehicleLabel) {
  ENGINE_FIELD(names);
  ENGINE_FIELD(nameText);
}

}  // namespace scenes
