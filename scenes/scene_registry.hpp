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

// Which optional parts of the play scene are built; the registered play scene builds them all.
struct PlayParts {
  bool ambient = true;  // birds, crowds, the drone swarm, the region map board and the cone yard
  bool traffic = true;  // the AI cars, their node path and navigation mesh
};
// The play scene with only the chosen parts (benchmarks measure the bus and mission alone).
void buildPlayScene(engine::Scene& scene, const PlayParts& parts);

}  // namespace scenes
