#pragma once
// Shared by the play scene's shell builders (play_shell.cpp: the overlay panels; play_hud.cpp: the
// driving view): what is being built, and the small pieces both use.

#include <initializer_list>
#include <string>

#include "engine/scene/scene.hpp"
#include "engine/ui/tween.hpp"
#include "scenes/menu_ui.hpp"

class GameManager;
namespace engine {
class Minimap;
}

namespace scenes {

struct PlayBuild {
  engine::Scene& scene;
  GameManager& gm;
  engine::GameObject& panels;   // the panels' canvas
  engine::GameObject& prompts;  // the prompts' canvas, over the panels
};

// Panel `index` of GamePanel: a full-size layer of the panels' canvas, inactive until shown.
engine::GameObject& playPanel(PlayBuild& b, int index, const std::string& name);
// Adds tweens to the array of panel `index` (0 to 5).
void addPanelTweens(GameManager& gm, int index, std::initializer_list<engine::Tween*> tweens);
// A dark rounded pill for HUD readings.
engine::GameObject& hudPill(PlayBuild& b, engine::GameObject& parent, const std::string& name, const ui::Place& at);
// The binding of a mission operation by name ("MissionManager.Reload"), resolved when pressed.
engine::Binding missionCall(PlayBuild& b, const std::string& op, std::vector<std::string> args = {});

// Centres `map` on `vehicle` and gives the vehicle its arrow on the map.
void followOnMinimap(engine::Minimap& map, engine::GameObject* vehicle);

// The driving view (panel 0): HUD readings, cabin buttons, delivery panel, minimap frame, and the
// mission's prompts and tutorial on the prompts' canvas.
void buildDrivingView(PlayBuild& b);

}  // namespace scenes
