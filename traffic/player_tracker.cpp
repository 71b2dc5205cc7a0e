#include "traffic/player_tracker.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"

bool PlayerTracker::follow() {
  for (engine::GameObject* o : scene().findWithTag("Player")) {
    if (o == &gameObject()) continue;
    const engine::Transform& t = o->transform();
    transform().setPose(t.position(), t.rotation());
    return true;
  }
  return false;
}
