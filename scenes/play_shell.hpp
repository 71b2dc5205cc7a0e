#pragma once
// The shell of the play scene: its GameManager (SceneName play) and the overlay panels around the
// driving view: 0 driving (pause button, minimap frame, mission prompts), 1 pause, 2 failure,
// 3 level complete (career, free and random variants), 4 career level list, 5 time level list,
// and the loading screen. Also a VehicleUpgrader with the garage's base values when the scene has
// none yet, and the quality setting for the scene's camera.

namespace engine {
class Scene;
}

namespace scenes {

// Adds the shell to a play scene under construction.
void buildPlayShell(engine::Scene& scene);

}  // namespace scenes
