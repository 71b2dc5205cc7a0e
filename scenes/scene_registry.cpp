/*
 * Binds scene numbers 0 and 1 to their names and builders.
 */
#include "scenes/scene_registry.hpp"

#include "engine/engine.hpp"

namespace scenes {

void registerGameScenes(engine::Engine& engine) {
  engine.scenes().registerScene(0, "Home", buildHomeScene);
  // The lambda selects the one-argument overload.
  engine.scenes().registerScene(1, "play", [](engine::Scene& s) { buildPlayScene(s); });
}

}  // namespace scenes
