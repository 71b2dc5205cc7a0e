// The Home scene: the garage stage behind the menus, every panel and prompt of the shell, the
// profile steps and the loading screen, wired to GameManager and its helpers.
#include "engine/engine.hpp"
#include "scenes/ads_build.hpp"
#include "scenes/home_build.hpp"
#include "scenes/home_pictures.hpp"
#include "scenes/menu_ui.hpp"
#include "scenes/scene_registry.hpp"
#include "shell/camera_transition.hpp"
#include "shell/game_manager.hpp"
#include "shell/quality_manual.hpp"
#include "shell/registration_manager.hpp"
#include "shell/vehicle_upgrader.hpp"

namespace scenes {

namespace {
// Appends one entry per vehicle to each of three parallel lists, so index i means catalog vehicle
// i in all of them. The inner order engine, steering, brakes must be the same for configuration
// and percent.
void setUpUpgrader(VehicleUpgrader& u, const VehicleCatalog& catalog) {
  u.caseMoney = catalog.caseMoney;
  for (const auto& v : catalog.vehicles) {
    u.VehicleConfig.push_back({v.config.engine, v.config.steer, v.config.brake});
    u.VehiclePercent.push_back({v.percent.engine, v.percent.steer, v.percent.brake});
    u.Vehicle.push_back({});
  }
}
}  // namespace

// Pictures are registered before any control names them, and the shell components are created
// before HomeBuild, which hands them to every builder.
void buildHomeScene(engine::Scene& scene) {
  const HomeData& data = HomeData::standard();
  const VehicleCatalog& catalog = VehicleCatalog::standard();
  engine::Services& engine = scene.engine();
  addHomePictures(engine.sprites());
  engine.app().setVersion(data.version);
  engine.app().setPackageId(data.packageId);

  engine::GameObject& shell = scene.createObject("GameManager");
  auto& gm = shell.addComponent<GameManager>();
  gm.SceneName = GameScene::Home;
  gm.email = data.email;
  gm.MoreGameUrl = data.moreGames;
  gm.PrivacyUrl = data.privacy;
  gm.ExitAdUrl = data.exitAd;
  // Follows catalog order, as does the list of buses filled by buildHomeStage, so one index gives
  // a bus and its price.
  for (const auto& v : catalog.vehicles) gm.VehiclesCoin.push_back(v.price);
  auto& upgrader = scene.createObject("VehicleUpgrader").addComponent<VehicleUpgrader>();
  setUpUpgrader(upgrader, catalog);
  auto& reg = scene.createObject("RegistrationManager").addComponent<RegistrationManager>();
  auto& flight = scene.createObject("CameraTransition").addComponent<CameraTransition>();
  auto& quality = scene.createObject("QualityManual").addComponent<QualityManual>();

  // The numbers order the canvases: prompts (10) over panels (0), the profile (20) over both, and
  // loading (30) over everything.
  engine::GameObject& panels = ui::canvas(scene, "PanelCanvas", 0);
  engine::GameObject& prompts = ui::canvas(scene, "PromptCanvas", 10);
  engine::GameObject& top = ui::canvas(scene, "TopCanvas", 20);
  // Filled by position, so the arguments must follow the member order of HomeBuild.
  HomeBuild b{scene, data, catalog, gm, upgrader, reg, flight, quality, panels, prompts, top};
  buildHomeStage(b);
  // Must run before the prompts, since resetConfirm looks up the settings' reset button.
  buildHomePanels(b);
  buildHomePrompts(b);
  buildHomeProfile(b);
  engine::GameObject& loading = ui::canvas(scene, "LoadingCanvas", 30);
  buildLoadingScreen(scene, loading, gm);
  buildHomeAds(scene, gm);
}

}  // namespace scenes
