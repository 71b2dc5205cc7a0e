#pragma once
// Registers the game's scenes with the engine: 0 Home, 1 play.

namespace engine {
class Engine;
class Scene;
}

namespace scenes {

void registerGameScenes(engine::Engine& engine);
// Builders, one per scene file.
void buildHomeScene(engine::Scene& scene);
void buildPlayScene(engine::Scene& scene);

}  // namespace scenes
