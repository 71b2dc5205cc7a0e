#pragma once
// What the Home scene's builder functions share while they put the scene together: the scene,
// its components and data, and the layers the widgets go on.

#include "engine/scene/scene.hpp"
#include "scenes/home_data.hpp"
#include "scenes/vehicle_catalog.hpp"

class GameManager;
class VehicleUpgrader;
class RegistrationManager;
class CameraTransition;
class QualityManual;

namespace scenes {

struct HomeBuild {
  engine::Scene& scene;
  const HomeData& data;
  const VehicleCatalog& catalog;
  GameManager& gm;
  VehicleUpgrader& upgrader;
  RegistrationManager& reg;
  CameraTransition& flight;
  QualityManual& quality;
  engine::GameObject& panels;   // canvas of the full-screen panels
  engine::GameObject& prompts;  // canvas of the prompts, over the panels
  engine::GameObject& top;      // canvas of the profile, tutorial and loading screen
};

// The garage stage: floor, walls, lights, one bus model per vehicle, the camera and its flight.
void buildHomeStage(HomeBuild& b);
// Panels 0 to 8 of the Home scene with their tweens.
void buildHomePanels(HomeBuild& b);
// Prompts 0 to 4, the coins-for-video and rating prompts, the buy-vehicle tutorial, the upgrade
// prompt and the reset confirmation.
void buildHomePrompts(HomeBuild& b);
// The profile steps, notices and overlay.
void buildHomeProfile(HomeBuild& b);

// The loading screen (shared with the play scene): fills the GameManager's loading fields.
void buildLoadingScreen(engine::Scene& scene, engine::GameObject& canvas, GameManager& gm);

}  // namespace scenes
