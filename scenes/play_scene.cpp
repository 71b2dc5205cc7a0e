// The play scene: the mission, the town, every garage vehicle, the cameras, the driving controls
// and the shell.
#include "ads/nimbus_ads_example.hpp"
#include "engine/core/math_util.hpp"
#include "engine/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/physics/collision_groups.hpp"
#include "engine/render/light.hpp"
#include "engine/vehicles/chase_camera.hpp"
#include "engine/vehicles/orbit_camera.hpp"
#include "engine/vehicles/player_drive_input.hpp"
#include "engine/vehicles/vehicle_controller.hpp"
#include "mission/mission_manager.hpp"
#include "scenes/ads_build.hpp"
#include "scenes/menu_ui.hpp"
#include "scenes/play_ambient.hpp"
#include "scenes/play_build.hpp"
#include "scenes/level_data.hpp"
#include "scenes/play_mission.hpp"
#include "scenes/play_shell.hpp"
#include "scenes/play_traffic.hpp"
#include "scenes/scene_registry.hpp"
#include "scenes/town_builder.hpp"
#include "scenes/town_layout.hpp"
#include "shell/game_manager.hpp"
#include "vehicle/car_cam_manager.hpp"
#include "vehicle/vehicle_manager.hpp"

namespace scenes {

namespace {
// May the on-screen steering wheel show: while the driving panel is shown (and, once the mission
// controller exists, while its radio panel is hidden).
bool steeringWheelAllowed() {
  GameManager* gm = GameManager::instance;
  if (MissionManager::instance && MissionManager::instance->musicActive()) return false;
  if (!gm || gm->GamePanel.empty() || !gm->GamePanel[0]) return true;
  return gm->GamePanel[0]->activeInHierarchy();
}
}  // namespace

void buildPlayScene(engine::Scene& scene) { buildPlayScene(scene, PlayParts{}); }

void buildPlayScene(engine::Scene& scene, const PlayParts& parts) {
  using namespace engine;
  // Components start in the order of their objects: the shell's controller first (it opens the
  // driving panel), then the mission (the level's start and the vehicle set-up, which may pause in
  // the engine tutorial), then the cameras, which film the vehicle the set-up switched on. The
  // shell's quality setting finds the main camera when it starts.
  GameObject& sun = scene.createObject("Sun");
  auto& light = sun.addComponent<Light>();
  light.ambient = 0.5f;  // shaded sides of the buses stay readable
  sun.transform().setRotation(lookRotation(Vec3{0.4f, -1, 0.6f}));

  const LevelTable& levels = LevelTable::standard();
  const TownBuild town = buildTown(scene, levels);
  if (parts.ambient) buildPlayAmbient(scene);
  VehicleManager& vm = buildPlayVehicles(scene, town.cargoSlots);
  for (VehicleController* c : vm.VehicleRef)
    if (auto* player = c ? c->gameObject().getComponent<engine::PlayerDriveInput>() : nullptr)
      player->steeringWheelVisible = steeringWheelAllowed;

  buildPlayShell(scene);
  // Rewarded videos pay into the mission: a continue after a failure, the doubled reward.
  NimbusAdsExample& ads = buildPlayAds(scene);
  ads.missionHooks.ContinueByAds = [] {
    if (MissionManager::instance) MissionManager::instance->ContinueByAds();
  };
  ads.missionHooks.DoubleRewards = [] {
    if (MissionManager::instance) MissionManager::instance->DoubleRewards();
  };
  MissionManager& mission = createMissionManager(scene);
  GameObject& cam = scene.createObject("Main Camera");
  cam.addComponent<Camera>();
  cam.transform().setPose(kPlayStart + Vec3{0, 5, -12}, lookRotation(Vec3{0, -0.3f, 1}));
  auto& chase = cam.addComponent<ChaseCamera>();
  chase.obstacleMask = engine::collision_group::kStatic;  // walls and buildings pull the camera in
  auto& views = cam.addComponent<CarCamManager>();
  views.useOrbitCamera = true;
  auto& orbit = cam.addComponent<OrbitCamera>();
  orbit.obstacleMask = engine::collision_group::kStatic;
  orbit.setEnabled(false);
  vm.CarCam = &chase;
  if (GameManager* gm = scene.findComponent<GameManager>(true); gm && gm->MinimapObj) vm.MinMap = gm->MinimapObj;
  GameObject* driving = scene.findAny("DrivingPanel");
  if (!driving) driving = &ui::canvas(scene, "DrivingCanvas", 40);
  buildDrivingControls(scene, *driving);
  buildPlayMission(scene, mission, levels, town, vm);
  // Last: the traffic starts on its first frame, after the mission has placed the chosen bus.
  if (parts.traffic) buildPlayTraffic(scene, townTrafficLayout(TownLayout::standard(), levels));
}

}  // namespace scenes
