#include "scenes/play_shell.hpp"

#include "engine/core/text_format.hpp"
#include "engine/engine.hpp"
#include "engine/render/camera.hpp"
#include "scenes/home_build.hpp"
#include "scenes/home_pictures.hpp"
#include "scenes/menu_ui.hpp"
#include "scenes/vehicle_catalog.hpp"
#include "shell/game_manager.hpp"
#include "shell/quality_manual.hpp"
#include "shell/vehicle_upgrader.hpp"

namespace scenes {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::TextAlign;
using ui::Palette;

struct PlayBuild {
  Scene& scene;
  GameManager& gm;
  GameObject& panels;
  GameObject& prompts;
};

// Adds tweens to the array of panel `index` (the arrays are by panel index in both scenes).
void addToArray(GameManager& gm, int index, std::initializer_list<engine::Tween*> tweens) {
  GameManager::Tweens* arrays[] = {&gm.HomeAimate,  &gm.GarageAimate,    &gm.ModeAimate,
                                   &gm.LevelAimate, &gm.LevelTimeAimate, &gm.PanelFiveAnimate};
  if (index < 0 || index > 5) return;
  for (engine::Tween* t : tweens) arrays[index]->push_back(t);
}

GameObject& panel(PlayBuild& b, int index, const std::string& name) {
  GameObject& p = ui::layer(b.scene, b.panels, name);
  p.setActive(false);
  b.gm.GamePanel[static_cast<std::size_t>(index)] = &p;
  return p;
}

// A mission prompt at the top of the driving view, waiting off screen until it is played.
GameObject& missionPrompt(PlayBuild& b, const std::string& name, const std::string& text, GameManager::Tweens& array) {
  GameObject& p =
      ui::image(b.scene, b.prompts, name, {{0.5f, 0}, {0, 150}, {620, 84}}, Palette::kPanel, 30).gameObject();
  ui::label(b.scene, p, name + "Text", {{0.5f, 0.5f}, {}, {600, 76}}, text, 28, true);
  engine::Tween& slide = ui::slideIn(p, {0, -320}, 0.4f);
  p.getComponent<engine::UiRect>()->offset = {slide.fromOffset.x, slide.fromOffset.y};
  array.push_back(&slide);
  return p;
}

void driving(PlayBuild& b) {
  GameObject& p = panel(b, 0, "DrivingPanel");
  ui::iconButton(b.scene, p, "PauseButton", {{1, 0}, {-64, 60}, {88, 88}}, Palette::kGrey, "ui_pause",
                 {ui::bind(b.gm, "GamePause", {"true"}), ui::bind(b.gm, "SetPanel", {"1"})});
  // The minimap's frame; the minimap itself comes with the mission.
  GameObject& map = ui::image(b.scene, b.panels, "MinimapObj", {{0, 0}, {24, 24}, {220, 220}, {0, 0}},
                              Color{0.02f, 0.03f, 0.08f, 0.55f}, 110)
                        .gameObject();
  ui::image(b.scene, map, "MinimapRing", {{0.5f, 0.5f}, {}, {220, 220}}, Color{1, 1, 1, 0.18f}, 110);
  b.gm.MinimapObj = &map;
  GameManager& gm = b.gm;
  missionPrompt(b, "StartTutPrompt", "Turn the key to start the engine", gm.StartTutAnimate);
  missionPrompt(b, "RacePopPrompt", "Press the gas pedal to drive", gm.RacePopAnimate);
  missionPrompt(b, "BrakePopPrompt", "Release the hand brake first", gm.BrakePopAnimate);
  missionPrompt(b, "SeatPopPrompt", "Fasten your seat belt first", gm.SeatPopAnimate);
  missionPrompt(b, "DeliverTutPrompt", "Stop inside the zone to pick up passengers", gm.DelieverTutAnimate);
  missionPrompt(b, "MusicPrompt", "Radio on", gm.MusicAnimate);
  missionPrompt(b, "AnouncePrompt", "Next stop ahead", gm.AnounceAnimate);
  GameObject& deliver = missionPrompt(b, "DelieverPrompt", "Passengers are boarding...", gm.DelieverAnimate);
  deliver.setActive(false);
  gm.DelieverPrompt = &deliver;
}

GameObject& modalCard(PlayBuild& b, GameObject& p, const std::string& name, const std::string& title,
                      engine::Vec2 size) {
  ui::backdrop(b.scene, p, name + "Dim");
  GameObject& c = ui::card(b.scene, p, name + "Card", {{0.5f, 0.5f}, {0, 0}, size});
  ui::label(b.scene, c, name + "Title", {{0.5f, 0}, {0, 60}, {size.x - 60, 64}}, title, 48, true);
  return c;
}

void pause(PlayBuild& b) {
  GameManager& gm = b.gm;
  GameObject& p = panel(b, 1, "PausePanel");
  GameObject& c = modalCard(b, p, "Pause", "PAUSED", {620, 560});
  engine::Text& level = ui::label(b.scene, c, "PauseLevelText", {{0.5f, 0}, {0, 118}, {560, 44}}, "", 32, true,
                                  TextAlign::Center, Palette::kYellow);
  gm.hooks.setPauseLevelText = [&level](const std::string& t) { level.text = t; };
  ui::button(b.scene, c, "ResumeButton", {{0.5f, 0}, {0, 200}, {420, 84}}, Palette::kGreen, "RESUME",
             {ui::bind(gm, "GamePause", {"false"}), ui::bind(gm, "SetPanel", {"0"})}, "ui_play", 34);
  ui::button(b.scene, c, "RestartButton", {{0.5f, 0}, {-108, 300}, {204, 78}}, Palette::kBlue, "RESTART",
             {ui::bind(gm, "LoadScene", {"1"})}, "", 26);
  ui::button(b.scene, c, "HomeButton", {{0.5f, 0}, {108, 300}, {204, 78}}, Palette::kGrey, "HOME",
             {ui::bind(gm, "LoadScene", {"0"})}, "", 26);
  gm.PauseLevelBtn = &ui::button(b.scene, c, "PauseLevelBtn", {{0.5f, 0}, {0, 400}, {420, 78}}, Palette::kYellow,
                                 "LEVELS", {ui::bind(gm, "PlayLevelPanel")}, "", 30)
                          .gameObject();
  gm.PauseLeaveBtn = &ui::button(b.scene, c, "PauseLeaveBtn", {{0.5f, 0}, {0, 400}, {420, 78}}, Palette::kYellow,
                                 "END FREE RIDE", {ui::bind(gm, "LeavePanel")}, "", 30)
                          .gameObject();
  gm.PauseRandomBtn = &ui::button(b.scene, c, "PauseRandomBtn", {{0.5f, 0}, {0, 400}, {420, 78}}, Palette::kYellow,
                                  "NEW RANDOM ROUTE", {ui::bind(gm, "SetMode", {"2"})}, "", 30)
                           .gameObject();
  addToArray(gm, 1, {&ui::fadeIn(p, 0.2f), &ui::popIn(c, 0.8f, 0.3f)});
}

void failure(PlayBuild& b) {
  GameManager& gm = b.gm;
  GameObject& p = panel(b, 2, "FailurePanel");
  GameObject& c = modalCard(b, p, "Failure", "ROUTE FAILED", {640, 460});
  ui::button(b.scene, c, "FailureLevels", {{0.5f, 1}, {-200, -70}, {180, 80}}, Palette::kYellow, "LEVELS",
             {ui::bind(gm, "PlayLevelPanel")}, "", 26);
  ui::button(b.scene, c, "FailureRetry", {{0.5f, 1}, {0, -70}, {180, 80}}, Palette::kBlue, "RETRY",
             {ui::bind(gm, "LoadScene", {"1"})}, "", 26);
  ui::button(b.scene, c, "FailureHome", {{0.5f, 1}, {200, -70}, {180, 80}}, Palette::kGrey, "HOME",
             {ui::bind(gm, "LoadScene", {"0"})}, "", 26);
  addToArray(gm, 2, {&ui::fadeIn(p, 0.25f), &ui::popIn(c, 0.8f, 0.35f)});
}

void complete(PlayBuild& b) {
  GameManager& gm = b.gm;
  GameObject& p = panel(b, 3, "CompletePanel");
  GameObject& c = modalCard(b, p, "Complete", "ROUTE COMPLETE", {680, 500});
  ui::image(b.scene, c, "CompleteStar", {{0.5f, 0}, {0, 170}, {110, 110}}, Palette::kText, 0, "ui_star_on");
  auto variant = [&](const std::string& name, const std::string& caption, std::vector<engine::Binding> click) {
    GameObject& v = ui::node(b.scene, c, name, {{0.5f, 1}, {0, -70}, {640, 90}});
    ui::button(b.scene, v, name + "Levels", {{0.5f, 0.5f}, {-200, 0}, {180, 80}}, Palette::kYellow, "LEVELS",
               {ui::bind(gm, "PlayLevelPanel")}, "", 26);
    ui::button(b.scene, v, name + "Go", {{0.5f, 0.5f}, {0, 0}, {200, 80}}, Palette::kGreen, caption, std::move(click),
               "", 26);
    ui::button(b.scene, v, name + "Home", {{0.5f, 0.5f}, {200, 0}, {180, 80}}, Palette::kGrey, "HOME",
               {ui::bind(gm, "LoadScene", {"0"})}, "", 26);
    return &v;
  };
  gm.CompleteLevelObj = variant("CompleteLevelObj", "REPLAY", {ui::bind(gm, "LoadScene", {"1"})});
  gm.CompleteFreeObj = variant("CompleteFreeObj", "DRIVE ON", {ui::bind(gm, "LoadScene", {"1"})});
  gm.CompleteRandomObj = variant("CompleteRandomObj", "NEXT RANDOM", {ui::bind(gm, "SetMode", {"2"})});
  addToArray(gm, 3, {&ui::fadeIn(p, 0.25f), &ui::popIn(c, 0.7f, 0.4f)});
}

void levelList(PlayBuild& b, int index, bool career, int count) {
  GameManager& gm = b.gm;
  GameObject& p = panel(b, index, career ? "PlayCareerList" : "PlayTimeList");
  ui::backdrop(b.scene, p, p.name() + "Dim");
  ui::label(b.scene, p, p.name() + "Title", {{0.5f, 0}, {0, 56}, {700, 70}}, career ? "CAREER" : "TIME TRIAL", 46,
            true);
  ui::iconButton(b.scene, p, p.name() + "Back", {{0, 0}, {64, 56}, {80, 80}}, Palette::kGrey, "ui_arrow_left",
                 {ui::bind(gm, "BackFromLevelPlay")});
  const int cols = 5;
  GameObject& grid = ui::node(b.scene, p, p.name() + "Grid", {{0.5f, 0}, {0, 130}, {172 * cols, 480}, {0.5f, 0}});
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    const float x = (static_cast<float>(i % cols) - 2.0f) * 172;
    const float y = static_cast<float>(i / cols) * 118 + 59;
    GameObject& cell =
        ui::node(b.scene, grid, (career ? "PlayLevel" : "PlayTimeLevel") + n, {{0.5f, 0}, {x, y}, {150, 104}});
    auto& back = cell.addComponent<engine::Image>();
    back.sprite = "lvl_open";
    cell.addComponent<engine::Button>().onClick = {ui::bind(gm, career ? "SetLevel" : "SetTimeLevel", {n})};
    engine::Text& number = ui::label(b.scene, cell, cell.name() + "Text", {{0.5f, 0}, {0, 36}, {140, 56}},
                                     engine::fmt(i < 9 ? "0{0}" : "{0}", i + 1), 44, true);
    if (!career) continue;
    gm.LevelButtomImage.push_back(&back);
    gm.LevelText.push_back(&number);
    gm.LevelLockedImage.push_back(
        &ui::image(b.scene, cell, "PlayLevelLock" + n, {{0.5f, 1}, {0, -22}, {34, 34}}, Palette::kText, 0, "ui_lock")
             .gameObject());
    gm.LevelPlayImage.push_back(
        &ui::image(b.scene, cell, "PlayLevelPlay" + n, {{0.5f, 1}, {0, -22}, {30, 30}}, Palette::kText, 0, "ui_play")
             .gameObject());
    gm.LevelCompleteImage.push_back(
        &ui::image(b.scene, cell, "PlayLevelDone" + n, {{1, 0}, {-14, 14}, {40, 40}}, Palette::kText, 0, "ui_check")
             .gameObject());
    gm.LevelCompleteImage.back()->setActive(false);
  }
  addToArray(gm, index, {&ui::fadeIn(p, 0.25f), &ui::popIn(grid, 0.9f, 0.35f)});
}
}  // namespace

void buildPlayShell(Scene& scene) {
  const HomeData& data = HomeData::standard();
  addHomePictures(scene.engine().sprites());
  auto& gm = scene.createObject("GameManager").addComponent<GameManager>();
  gm.SceneName = GameScene::play;
  gm.GamePanel.assign(6, nullptr);
  gm.LevelBtnUnLock = "lvl_open";
  gm.LevelBtnLock = "lvl_locked";
  gm.LevelLockedColor = Color{0.62f, 0.66f, 0.76f, 1};
  gm.email = data.email;
  gm.MoreGameUrl = data.moreGames;
  gm.PrivacyUrl = data.privacy;
  gm.ExitAdUrl = data.exitAd;

  PlayBuild b{scene, gm, ui::canvas(scene, "PlayPanelCanvas", 50), ui::canvas(scene, "PlayPromptCanvas", 55)};
  driving(b);
  pause(b);
  failure(b);
  complete(b);
  levelList(b, 4, true, data.careerLevels);
  levelList(b, 5, false, data.timeLevels);
  buildLoadingScreen(scene, ui::canvas(scene, "PlayLoadingCanvas", 60), gm);

  // The vehicle set-up reads the upgraded driving values from here.
  if (!scene.findComponent<VehicleUpgrader>(true)) {
    auto& u = scene.createObject("VehicleUpgrader").addComponent<VehicleUpgrader>();
    const VehicleCatalog& catalog = VehicleCatalog::standard();
    u.caseMoney = catalog.caseMoney;
    for (const auto& v : catalog.vehicles) {
      u.VehicleConfig.push_back({v.config.engine, v.config.steer, v.config.brake});
      u.VehiclePercent.push_back({v.percent.engine, v.percent.steer, v.percent.brake});
      u.Vehicle.push_back({});
    }
  }
  auto& quality = scene.createObject("QualityManual").addComponent<QualityManual>();
  if (engine::GameObject* cam = scene.findAny("Main Camera")) quality.MyCam = cam->getComponent<engine::Camera>();
}

}  // namespace scenes
