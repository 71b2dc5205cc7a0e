// The play scene: the town, every garage vehicle, the cameras, the driving controls and the shell.
#include "engine/core/math_util.hpp"
#include "engine/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/vehicles/chase_camera.hpp"
#include "engine/vehicles/orbit_camera.hpp"
#include "engine/vehicles/player_drive_input.hpp"
#include "engine/vehicles/vehicle_controller.hpp"
#include "scenes/menu_ui.hpp"
#include "scenes/play_build.hpp"
#include "scenes/play_shell.hpp"
#include "scenes/play_start.hpp"
#include "scenes/play_traffic.hpp"
#include "scenes/scene_registry.hpp"
#include "shell/game_manager.hpp"
#include "vehicle/car_cam_manager.hpp"
#include "vehicle/vehicle_manager.hpp"

namespace scenes {

namespace {
// May the on-screen steering wheel show: while the driving panel is shown (and, once the mission
// controller exists, while its radio panel is hidden).
bool steeringWheelAllowed() {
  GameManager* gm = GameManager::instance;
  if (!gm || gm->GamePanel.empty() || !gm->GamePanel[0]) return true;
  return gm->GamePanel[0]->activeInHierarchy();
}
}  // namespace

void buildPlayScene(engine::Scene& scene) {
  using namespace engine;
  // First, so that its first frame (the vehicle set-up) runs before the cameras' first frames.
  scene.createObject("PlaySceneStart").addComponent<PlaySceneStart>();
  GameObject& cam = scene.createObject("Main Camera");
  cam.addComponent<Camera>();
  cam.transform().setPose(kPlayStart + Vec3{0, 5, -12}, lookRotation(Vec3{0, -0.3f, 1}));
  auto& chase = cam.addComponent<ChaseCamera>();
  auto& views = cam.addComponent<CarCamManager>();
  views.useOrbitCamera = true;
  cam.addComponent<OrbitCamera>().setEnabled(false);

  GameObject& sun = scene.createObject("Sun");
  auto& light = sun.addComponent<Light>();
  light.ambient = 0.5f;  // shaded sides of the buses stay readable
  sun.transform().setRotation(lookRotation(Vec3{0.4f, -1, 0.6f}));

  buildPlayTown(scene);
  VehicleManager& vm = buildPlayVehicles(scene);
  buildPlayTraffic(scene, presentTownTrafficLayout());
  vm.CarCam = &chase;
  for (VehicleController* c : vm.VehicleRef)
    if (auto* player = c ? c->gameObject().getComponent<engine::PlayerDriveInput>() : nullptr)
      player->steeringWheelVisible = steeringWheelAllowed;

  buildPlayShell(scene);
  if (GameManager* gm = scene.findComponent<GameManager>(true); gm && gm->MinimapObj) vm.MinMap = gm->MinimapObj;
  GameObject* driving = scene.findAny("DrivingPanel");
  if (!driving) driving = &ui::canvas(scene, "DrivingCanvas", 40);
  buildDrivingControls(scene, *driving);
}

}  // namespace scenes
