#include "traffic/player_tracker.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"

bool PlayerTracker::follow() {
  const engine::Scene& s = scene();
  if (m_foundScene != &s || m_foundAtRevision != s.structureRevision()) {
    m_foundScene = &s;
    m_foundAtRevision = s.structureRevision();
    m_player = findPlayer();
  }
  if (!m_player) return false;
  const engine::Transform& t = m_player->transform();
  transform().setPose(t.position(), t.rotation());
  return true;
}

// The first active object tagged "Player" in the scene's order, as findWithTag() gives it, with
// the tag tested before the walk up the hierarchy. Looked for again only when the scene's objects
// changed (made, destroyed, re-tagged, switched or re-parented): the walk covers the whole town.
const engine::GameObject* PlayerTracker::findPlayer() const {
  const engine::Scene& s = scene();
  for (const auto& o : s.objects()) {
    if (o->tag() != "Player" || o.get() == &gameObject()) continue;
    if (o->destroyed() || !o->activeInHierarchy() || s.isTemplate(*o)) continue;
    return o.get();
  }
  return nullptr;
}
