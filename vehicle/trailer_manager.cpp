/*
 * Keeps at most one load visible on a trailer: SetTrailer stores the number and TrailerActive
 * works out from it which objects are on.
 */
#include "vehicle/trailer_manager.hpp"

#include "engine/scene/game_object.hpp"
#include "vehicle/vehicle_manager.hpp"

void TrailerManager::SetTrailer(int load) {
  CurrentTrailer = load;
  TrailerActive();
}

void TrailerManager::TrailerActive() {
  if (Trailer && !Trailer->activeSelf()) Trailer->setActive(true);
  // Clearing the whole list first means a scene that starts with several loads active still ends
  // with one at most.
  for (engine::GameObject* l : PlayerLoader)
    if (l && l->activeSelf()) l->setActive(false);
  // A load number outside the list shows no load (a scene value error, not a crash).
  if (CurrentTrailer >= 0 && CurrentTrailer < static_cast<int>(PlayerLoader.size()))
    if (engine::GameObject* l = PlayerLoader[static_cast<std::size_t>(CurrentTrailer)]) l->setActive(true);
}

void TrailerManager::resetTrailer() {
  if (!VehicleManager::instance || !VehicleManager::instance->IsTrailerActive || !Trailer) return;
  // The rotation is local, so zero angles line the trailer up with its parent, whichever way that
  // faces.
  Trailer->transform().setLocalRotation(engine::Quat::euler(0, 0, 0));
}

ENGINE_NAMES(TrailerManager) {
  ENGINE_FIELD(Trailer);
  ENGINE_FIELD(PlayerLoader);
  ENGINE_FIELD(CurrentTrailer);
  ENGINE_OP(SetTrailer);
  ENGINE_OP(TrailerActive);
  ENGINE_OP(resetTrailer);
}
