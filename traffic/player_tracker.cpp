#include "traffic/player_tracker.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"

bool PlayerTracker::follow() {
  // The first active object tagged "Player" in the scene's order, as findWithTag() gives it, with
  // the tag tested before the walk up the hierarchy: this runs every step over the whole town.
  const engine::Scene& s = scene();
  for (const auto& o : s.objects()) {
    if (o->tag() != "Player" || o.get() == &gameObject()) continue;
    if (o->destroyed() || !o->activeInHierarchy() || s.isTemplate(*o)) continue;
    const engine::Transform& t = o->transform();
    transform().setPose(t.position(), t.rotation());
    return true;
  }
  return false;
}
