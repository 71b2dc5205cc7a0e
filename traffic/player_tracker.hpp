#pragma once
// Keeps its object at the pose of the active object tagged "Player" (the chosen vehicle), so that
// the traffic's PlayerPos follows whichever vehicle the set-up switched on.

#include <cstdint>

#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"

class PlayerTracker : public engine::Component {
  ENGINE_COMPONENT(PlayerTracker)
 public:
  PlayerTracker() { setHooks(kFixedUpdate); }
  // Moves to the player now; false when no active object is tagged "Player".
  bool follow();
  void start() override { follow(); }
  void fixedUpdate() override { follow(); }
  ENGINE_NAMES_INLINE(PlayerTracker) {}

 private:
  const engine::GameObject* findPlayer() const;
  // The object followed, as found in m_foundScene at its structure revision m_foundAtRevision.
  const engine::Scene* m_foundScene = nullptr;
  std::uint64_t m_foundAtRevision = 0;
  const engine::GameObject* m_player = nullptr;
};
