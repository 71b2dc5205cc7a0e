/*
 * Builds the play scene's panels in code and hands them to the GameManager. buildPlayShell()
 * creates that controller, sizes its panel table, then runs a builder for each screen; playPanel()
 * stores a hidden panel under its index and addPanelTweens() files its opening tweens under the
 * same index. Slot 0 is the driving view, 1 pause, 2 failure, 3 complete, 4 the career list and 5
 * the time trial list. Clicks travel through bindings, either straight to the GameManager or by
 * name to the mission. The vehicles must be in the scene first, because the minimap hookup looks
 * for their manager here.
 */
#include "scenes/play_shell.hpp"

#include "engine/core/text_format.hpp"
#include "engine/engine.hpp"
#include "engine/minimap/minimap.hpp"
#include "engine/minimap/minimap_item.hpp"
#include "engine/render/camera.hpp"
#include "scenes/home_build.hpp"
#include "scenes/home_pictures.hpp"
#include "scenes/menu_ui.hpp"
#include "scenes/play_cabin.hpp"
#include "scenes/play_pictures.hpp"
#include "scenes/play_radio.hpp"
#include "scenes/play_shell_build.hpp"
#include "scenes/vehicle_catalog.hpp"
#include "shell/game_manager.hpp"
#include "shell/quality_manual.hpp"
#include "shell/vehicle_upgrader.hpp"
#include "vehicle/vehicle_manager.hpp"

namespace scenes {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::TextAlign;
using ui::Palette;

// Dims the panel and centres a card on it. Child names are built from the prefix, so "Pause" gives
// PauseDim, PauseCard and PauseTitle; a prefix used twice would make lookups by name ambiguous.
// Placements here read as anchor, offset, size and an optional pivot, with y growing downwards.
GameObject& modalCard(PlayBuild& b, GameObject& p, const std::string& name, const std::string& title,
                      engine::Vec2 size) {
  ui::backdrop(b.scene, p, name + "Dim");
  GameObject& c = ui::card(b.scene, p, name + "Card", {{0.5f, 0.5f}, {0, 0}, size});
  // The failure and complete panels pass an empty title because they lay out their own headings.
  // With a title, the label keeps 30 pixels free on both sides: a 620 wide card gets a 560 wide
  // label.
  if (!title.empty())
    ui::label(b.scene, c, name + "Title", {{0.5f, 0}, {0, 60}, {size.x - 60, 64}}, title, 48, true);
  return c;
}

// A row of three buttons along the bottom of a card: levels, the main action, home.
void panelButtons(PlayBuild& b, GameObject& parent, const std::string& name, const std::string& caption,
                  const std::string& icon, Color color, std::vector<engine::Binding> click) {
  // The three centres lie 216 apart. LEVELS ends at -216 + 98 = -118 and the middle button starts
  // at -108, which leaves a gap of 10; the row spans 628 pixels, so a parent 640 wide holds it.
  GameManager& gm = b.gm;
  ui::button(b.scene, parent, name + "Levels", {{0.5f, 0.5f}, {-216, 0}, {196, 80}}, Palette::kBlue, "LEVELS",
             {ui::bind(gm, "PlayLevelPanel")}, "ui_levels", 26);
  ui::button(b.scene, parent, name + "Go", {{0.5f, 0.5f}, {0, 0}, {216, 80}}, color, caption, std::move(click), icon,
             26);
  ui::button(b.scene, parent, name + "Home", {{0.5f, 0.5f}, {216, 0}, {196, 80}}, Palette::kGrey, "HOME",
             {ui::bind(gm, "LoadScene", {"0"})}, "ui_home", 26);
}

// Panel 1. The level text is written through a hook, and the bottom button is picked from three
// that the GameManager holds pointers to.
void pause(PlayBuild& b) {
  GameManager& gm = b.gm;
  GameObject& p = playPanel(b, 1, "PausePanel");
  GameObject& c = modalCard(b, p, "Pause", "PAUSED", {620, 490});
  engine::Text& level = ui::label(b.scene, c, "PauseLevelText", {{0.5f, 0}, {0, 118}, {560, 44}}, "", 32, true,
                                  TextAlign::Center, Palette::kYellow);
  // The capture refers to the Text component itself, not to a local of this function, so the hook
  // works after pause() returns. It must not be called once that label has been destroyed.
  gm.hooks.setPauseLevelText = [&level](const std::string& t) { level.text = t; };
  // Resuming takes two bindings: one lifts the pause, the other goes back to panel 0, the driving
  // view. Dropping either would leave the game paused or the pause panel on screen.
  ui::button(b.scene, c, "ResumeButton", {{0.5f, 0}, {0, 200}, {420, 84}}, Palette::kGreen, "RESUME",
             {ui::bind(gm, "GamePause", {"false"}), ui::bind(gm, "SetPanel", {"0"})}, "ui_play", 34);
  ui::button(b.scene, c, "RestartButton", {{0.5f, 0}, {-108, 300}, {204, 78}}, Palette::kBlue, "RESTART",
             {ui::bind(gm, "LoadScene", {"1"})}, "ui_retry", 26);
  ui::button(b.scene, c, "HomeButton", {{0.5f, 0}, {108, 300}, {204, 78}}, Palette::kGrey, "HOME",
             {ui::bind(gm, "LoadScene", {"0"})}, "ui_home", 26);
  // This button and the next two share the same place, 400 below the card's top, and are left
  // active here. Whoever uses these pointers has to keep just the one that suits the mode visible,
  // or they cover each other.
  gm.PauseLevelBtn = &ui::button(b.scene, c, "PauseLevelBtn", {{0.5f, 0}, {0, 400}, {420, 78}}, Palette::kYellow,
                                 "LEVELS", {ui::bind(gm, "PlayLevelPanel")}, "ui_levels", 30)
                          .gameObject();
  gm.PauseLeaveBtn = &ui::button(b.scene, c, "PauseLeaveBtn", {{0.5f, 0}, {0, 400}, {420, 78}}, Palette::kYellow,
                                 "END FREE RIDE", {ui::bind(gm, "LeavePanel")}, "ui_check", 30)
                          .gameObject();
  gm.PauseRandomBtn = &ui::button(b.scene, c, "PauseRandomBtn", {{0.5f, 0}, {0, 400}, {420, 78}}, Palette::kYellow,
                                  "NEW RANDOM ROUTE", {ui::bind(gm, "SetMode", {"2"})}, "ui_next", 30)
                           .gameObject();
  addKeyList(b, p);
  addPanelTweens(gm, 1, {&ui::fadeIn(p, 0.2f), &ui::popIn(c, 0.8f, 0.3f)});
}

// Panel 2. Both reason signs and the continue offer are built hidden, so the code that reports a
// failure has to switch on what applies. The line and timer texts start empty for the same reason.
void failure(PlayBuild& b) {
  GameManager& gm = b.gm;
  GameObject& p = playPanel(b, 2, "FailurePanel");
  GameObject& c = modalCard(b, p, "Failure", "", {700, 520});
  // The sign of the reason sits on the card's top edge.
  ui::image(b.scene, c, "CrashedBse", {{0.5f, 0}, {0, 0}, {150, 150}}, Palette::kText, 0, "ui_crash");
  ui::image(b.scene, c, "TimeOutBse", {{0.5f, 0}, {0, 0}, {150, 150}}, Palette::kText, 0, "ui_timeout");
  // The panel is already inactive at this point, so the lookup has to reach inactive objects too.
  // The result is used directly, so the names must match the two images created just above.
  b.scene.findAny("CrashedBse")->setActive(false);
  b.scene.findAny("TimeOutBse")->setActive(false);
  // The title twice: a dark copy just below the red one gives it depth.
  ui::label(b.scene, c, "FailedTitleText2", {{0.5f, 0}, {0, 114}, {640, 60}}, "FAILED", 52, true, TextAlign::Center,
            Color{0.25f, 0.02f, 0.02f, 0.9f});
  ui::label(b.scene, c, "FailedTitleText", {{0.5f, 0}, {0, 110}, {640, 60}}, "FAILED", 52, true, TextAlign::Center,
            Color{1, 0.36f, 0.3f, 1});
  ui::label(b.scene, c, "FailedLineText", {{0.5f, 0}, {0, 168}, {640, 36}}, "", 28, true);
  ui::label(b.scene, c, "FailedLineText2", {{0.5f, 0}, {0, 204}, {640, 32}}, "", 24, false, TextAlign::Center,
            Palette::kTextSoft);
  GameObject& facts = ui::image(b.scene, c, "FailedFacts", {{0.5f, 0}, {0, 262}, {600, 56}}, Palette::kPanelLight, 18)
                          .gameObject();
  ui::label(b.scene, facts, "FailedLevelText", {{0, 0.5f}, {24, 0}, {270, 48}, {0, 0.5f}}, "LEVEL 1", 28, true,
            TextAlign::Left, Palette::kYellow);
  ui::label(b.scene, facts, "FailedTimerText", {{1, 0.5f}, {-24, 0}, {290, 48}, {1, 0.5f}}, "", 28, true,
            TextAlign::Right, Palette::kTextSoft);
  // The continue offer: a rewarded video brings the bus back.
  GameObject& offer = ui::node(b.scene, c, "LevelFailAdPanel", {{0.5f, 0}, {0, 352}, {600, 80}});
  ui::button(b.scene, offer, "ContinueButton", {{0.5f, 0.5f}, {}, {420, 80}}, Palette::kGreen, "CONTINUE",
             {missionCall(b, "MissionManager.GameOverContinue")}, "ui_video", 32);
  // The offer covers 312 to 392 from the card's top and the button row starts at 418, so hiding or
  // showing it moves nothing else.
  offer.setActive(false);
  GameObject& row = ui::node(b.scene, c, "FailureButtons", {{0.5f, 1}, {0, -62}, {640, 80}});
  panelButtons(b, row, "Failure", "RETRY", "ui_retry", Palette::kYellow, {missionCall(b, "MissionManager.Reload")});
  addPanelTweens(gm, 2, {&ui::fadeIn(p, 0.25f), &ui::popIn(c, 0.8f, 0.35f)});
}

// One line of the reward list: a caption on the left, coins on the right.
void rewardRow(PlayBuild& b, GameObject& parent, const std::string& field, const std::string& caption, float y) {
  // The value label below gets the bare field name, while the caption and coin get a suffix, so a
  // lookup of "CompleteCoinText" yields the number. y is the row's centre measured from the top of
  // the list.
  ui::label(b.scene, parent, field + "Caption", {{0, 0}, {28, y}, {300, 40}, {0, 0.5f}}, caption, 26, false,
            TextAlign::Left, Palette::kTextSoft);
  ui::image(b.scene, parent, field + "Coin", {{1, 0}, {-40, y}, {30, 30}}, Palette::kText, 0, "ui_coin");
  ui::label(b.scene, parent, field, {{1, 0}, {-66, y}, {240, 40}, {1, 0.5f}}, "0", 28, true, TextAlign::Right);
}

// Panel 3. The amounts start as "0" placeholders, the double-reward offer starts hidden, and one
// of three button rows is meant to show, depending on the mode.
void complete(PlayBuild& b) {
  GameManager& gm = b.gm;
  GameObject& p = playPanel(b, 3, "CompletePanel");
  GameObject& c = modalCard(b, p, "Complete", "", {740, 620});
  for (int i = 0; i < 3; ++i) {
    // The middle star is larger and higher than its neighbours: i = 0, 1, 2 give x = -96, 0, 96
    // with sizes 84, 112, 84, and the middle one's centre sits 6 pixels above the card's top edge.
    const float x = static_cast<float>(i - 1) * 96, s = i == 1 ? 112.0f : 84.0f;
    ui::image(b.scene, c, "CompleteStar" + std::to_string(i), {{0.5f, 0}, {x, i == 1 ? -6.0f : 14.0f}, {s, s}},
              Palette::kText, 0, "ui_star_on");
  }
  ui::label(b.scene, c, "CompleteHeadText", {{0.5f, 0}, {0, 92}, {680, 56}}, "LEVEL COMPLETE", 46, true,
            TextAlign::Center, Palette::kYellow);
  ui::label(b.scene, c, "CompleteLevelText", {{0.5f, 0}, {0, 142}, {680, 38}}, "", 30, true);
  ui::label(b.scene, c, "CompleteTimeText", {{0.5f, 0}, {0, 178}, {680, 32}}, "", 24, false, TextAlign::Center,
            Palette::kTextSoft);
  // Hung from its top edge, the list covers 206 to 420 on the card. The offer follows from 428 to
  // 504 and the buttons from 524, so another reward row needs a taller card or tighter spacing.
  GameObject& list = ui::image(b.scene, c, "CompleteRewards", {{0.5f, 0}, {0, 206}, {620, 214}, {0.5f, 0}},
                               Palette::kPanelLight, 20)
                         .gameObject();
  rewardRow(b, list, "CompleteCoinText", "Level reward", 32);
  rewardRow(b, list, "CompleteBonusText", "Time bonus", 76);
  rewardRow(b, list, "CompleteHealthText", "Health bonus", 120);
  ui::image(b.scene, list, "CompleteRule", {{0.5f, 0}, {0, 148}, {570, 2}}, Color{1, 1, 1, 0.2f});
  ui::label(b.scene, list, "CompleteTotalCaption", {{0, 0}, {28, 180}, {300, 44}, {0, 0.5f}}, "TOTAL", 32, true,
            TextAlign::Left);
  ui::image(b.scene, list, "CompleteTotalCoin", {{1, 0}, {-40, 180}, {38, 38}}, Palette::kText, 0, "ui_coin");
  ui::label(b.scene, list, "CompleteTotalText", {{1, 0}, {-70, 180}, {260, 44}, {1, 0.5f}}, "0", 36, true,
            TextAlign::Right, Palette::kYellow);
  // The double-reward offer: the total once more, doubled by a rewarded video.
  GameObject& offer = ui::node(b.scene, c, "LevelCompAdPanel", {{0.5f, 0}, {0, 466}, {620, 76}});
  // Bound by name because buildPlayScene() creates the ads object after the shell, so there is no
  // object to point at yet.
  ui::button(b.scene, offer, "DoubleRewBtn", {{0, 0.5f}, {180, 0}, {360, 76}, {0.5f, 0.5f}}, Palette::kYellow,
             "DOUBLE IT", {engine::Binding(ui::bindByName(b.scene, "NimbusAdsExample.buttonIndexShow", {"2"}))},
             "ui_video", 30);
  GameObject& pill = hudPill(b, offer, "CompleteRewardPill", {{1, 0.5f}, {-110, 0}, {220, 64}});
  ui::label(b.scene, pill, "CompleteRewardX2", {{0, 0.5f}, {18, 0}, {50, 50}, {0, 0.5f}}, "x2", 28, true,
            TextAlign::Left, Palette::kYellow);
  ui::image(b.scene, pill, "CompleteRewardCoin", {{0, 0.5f}, {86, 0}, {32, 32}}, Palette::kText, 0, "ui_coin");
  ui::label(b.scene, pill, "CompleteTotalRewardText", {{1, 0.5f}, {-16, 0}, {110, 50}, {1, 0.5f}}, "0", 30, true,
            TextAlign::Right);
  offer.setActive(false);
  // The buttons of the mode: career and extreme go on to the next level, free mode drives again,
  // random mode draws a new level.
  auto variant = [&](const std::string& name, const std::string& caption, const std::string& icon,
                     std::vector<engine::Binding> click) {
    // The variants occupy the same strip at the bottom of the card and are left active, so the
    // GameManager's three pointers must be used to show one and hide the others.
    GameObject& v = ui::node(b.scene, c, name, {{0.5f, 1}, {0, -56}, {640, 80}});
    panelButtons(b, v, name, caption, icon, Palette::kGreen, std::move(click));
    return &v;
  };
  gm.CompleteLevelObj = variant("CompleteLevelObj", "NEXT", "ui_next", {missionCall(b, "MissionManager.NextLevel")});
  // Free mode reloads, where the other two variants ask the mission for the next level.
  gm.CompleteFreeObj = variant("CompleteFreeObj", "DRIVE ON", "ui_retry", {missionCall(b, "MissionManager.Reload")});
  gm.CompleteRandomObj =
      variant("CompleteRandomObj", "NEXT", "ui_next", {missionCall(b, "MissionManager.NextLevel")});
  addPanelTweens(gm, 3, {&ui::fadeIn(p, 0.25f), &ui::popIn(c, 0.7f, 0.4f)});
}

// Fills panel 4 or 5 with a grid of numbered cells, five to a row. Only the career list registers
// its cells with the GameManager; time trial cells keep the open look they are built with.
void levelList(PlayBuild& b, int index, bool career, int count) {
  GameManager& gm = b.gm;
  GameObject& p = playPanel(b, index, career ? "PlayCareerList" : "PlayTimeList");
  ui::backdrop(b.scene, p, p.name() + "Dim");
  ui::label(b.scene, p, p.name() + "Title", {{0.5f, 0}, {0, 56}, {700, 70}}, career ? "CAREER" : "TIME TRIAL", 46,
            true);
  ui::iconButton(b.scene, p, p.name() + "Back", {{0, 0}, {64, 56}, {80, 80}}, Palette::kGrey, "ui_arrow_left",
                 {ui::bind(gm, "BackFromLevelPlay")});
  const int cols = 5;
  GameObject& grid = ui::node(b.scene, p, p.name() + "Grid", {{0.5f, 0}, {0, 130}, {172 * cols, 480}, {0.5f, 0}});
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    // Column 2 is the middle one, hence the - 2.0f, which has to change along with cols. Cell i =
    // 7 is column 2 of row 1, so x = 0 and y = 118 + 59 = 177. Four rows end at 413 + 52 = 465,
    // inside the grid's height of 480, so 20 cells fit.
    const float x = (static_cast<float>(i % cols) - 2.0f) * 172;
    const float y = static_cast<float>(i / cols) * 118 + 59;
    GameObject& cell =
        ui::node(b.scene, grid, (career ? "PlayLevel" : "PlayTimeLevel") + n, {{0.5f, 0}, {x, y}, {150, 104}});
    auto& back = cell.addComponent<engine::Image>();
    back.sprite = "lvl_open";
    // The binding carries the zero-based index as text, while the label shows one more: the cell
    // marked 01 sends "0".
    cell.addComponent<engine::Button>().onClick = {ui::bind(gm, career ? "SetLevel" : "SetTimeLevel", {n})};
    // Pads to two digits: i = 8 shows "09" and i = 9 shows "10".
    engine::Text& number = ui::label(b.scene, cell, cell.name() + "Text", {{0.5f, 0}, {0, 36}, {140, 56}},
                                     engine::fmt(i < 9 ? "0{0}" : "{0}", i + 1), 44, true);
    if (!career) continue;
    // These five lists grow together, so entry i in each belongs to level i. Adding to one without
    // the others would shift the state of every later cell.
    gm.LevelButtomImage.push_back(&back);
    gm.LevelText.push_back(&number);
    gm.LevelLockedImage.push_back(
        &ui::image(b.scene, cell, "PlayLevelLock" + n, {{0.5f, 1}, {0, -22}, {34, 34}}, Palette::kText, 0, "ui_lock")
             .gameObject());
    // The play mark sits at the same spot as the lock, so a cell should show at most one of them.
    gm.LevelPlayImage.push_back(
        &ui::image(b.scene, cell, "PlayLevelPlay" + n, {{0.5f, 1}, {0, -22}, {30, 30}}, Palette::kText, 0, "ui_play")
             .gameObject());
    gm.LevelCompleteImage.push_back(
        &ui::image(b.scene, cell, "PlayLevelDone" + n, {{1, 0}, {-14, 14}, {40, 40}}, Palette::kText, 0, "ui_check")
             .gameObject());
    gm.LevelCompleteImage.back()->setActive(false);
  }
  addPanelTweens(gm, index, {&ui::fadeIn(p, 0.25f), &ui::popIn(grid, 0.9f, 0.35f)});
}
}  // namespace

// Creates the panel hidden and records it. The index is not checked, so GamePanel must already be
// sized to hold it; buildPlayShell() does that before any builder runs.
GameObject& playPanel(PlayBuild& b, int index, const std::string& name) {
  GameObject& p = ui::layer(b.scene, b.panels, name);
  p.setActive(false);
  b.gm.GamePanel[static_cast<std::size_t>(index)] = &p;
  return p;
}

// Files tweens under a panel index. The array names do not describe the play panels: index 1, the
// pause panel, lands in GarageAimate. The order here must match the indexes used with playPanel().
// Pointers are stored, so the tweens must outlive their use by the GameManager.
void addPanelTweens(GameManager& gm, int index, std::initializer_list<engine::Tween*> tweens) {
  GameManager::Tweens* arrays[] = {&gm.HomeAimate,  &gm.GarageAimate,    &gm.ModeAimate,
                                   &gm.LevelAimate, &gm.LevelTimeAimate, &gm.PanelFiveAnimate};
  // An index outside 0 to 5 is ignored without a message, and its tweens are simply not
  // registered.
  if (index < 0 || index > 5) return;
  for (engine::Tween* t : tweens) arrays[index]->push_back(t);
}

// Half the height is passed as the corner radius, so the ends are fully round: a pill 64 high gets
// 32.
GameObject& hudPill(PlayBuild& b, GameObject& parent, const std::string& name, const ui::Place& at) {
  return ui::image(b.scene, parent, name, at, Color{0.03f, 0.05f, 0.12f, 0.72f}, at.size.y / 2).gameObject();
}

// Points the map at a vehicle and gives it the player's marker. A null vehicle is still passed to
// the map, but no marker is made.
void followOnMinimap(engine::Minimap& map, GameObject* vehicle) {
  map.follow(vehicle);
  if (!vehicle) return;
  auto* item = vehicle->getComponent<engine::MinimapItem>();
  // An existing marker is reused, so switching back to a vehicle does not add a second one.
  if (!item) item = &vehicle->addComponent<engine::MinimapItem>();
  item->setColor(Color{0.23f, 0.82f, 1.0f, 1});
  item->size = 30;
  item->pointer = true;
  item->show(true);
}

// Binds by name instead of by pointer, since buildPlayScene() creates the MissionManager after
// these buttons.
engine::Binding missionCall(PlayBuild& b, const std::string& op, std::vector<std::string> args) {
  return ui::bindByName(b.scene, op, std::move(args));
}

// Order matters throughout: controller and panel table first, then the screens, then the minimap
// callback, which is skipped if no VehicleManager is in the scene yet.
void buildPlayShell(Scene& scene) {
  const HomeData& data = HomeData::standard();
  addHomePictures(scene.engine().sprites());
  addPlayPictures(scene.engine().sprites());
  addCabinPictures(scene.engine().sprites());
  auto& gm = scene.createObject("GameManager").addComponent<GameManager>();
  gm.SceneName = GameScene::play;
  // Six empty slots, one per panel index; playPanel() writes into them without growing the table.
  gm.GamePanel.assign(6, nullptr);
  gm.LevelBtnUnLock = "lvl_open";
  gm.LevelBtnLock = "lvl_locked";
  gm.LevelLockedColor = Color{0.62f, 0.66f, 0.76f, 1};
  gm.email = data.email;
  gm.MoreGameUrl = data.moreGames;
  gm.PrivacyUrl = data.privacy;
  gm.ExitAdUrl = data.exitAd;

  PlayBuild b{scene, gm, ui::canvas(scene, "PlayPanelCanvas", 50), ui::canvas(scene, "PlayPromptCanvas", 55)};
  // The driving view goes before the radio, which hangs its button and banner on GamePanel[0] and
  // leaves both out if that slot is null. The minimap hookup further down also needs gm.MinimapObj
  // to be set.
  buildDrivingView(b);
  buildRadioWidgets(b);
  pause(b);
  failure(b);
  complete(b);
  levelList(b, 4, true, data.careerLevels);
  levelList(b, 5, false, data.timeLevels);
  // The minimap follows the vehicle the set-up switches on, which carries its own arrow.
  if (auto* vm = scene.findComponent<VehicleManager>(true))
    if (auto* map = gm.MinimapObj->getComponent<engine::Minimap>())
      vm->onMinimapTarget = [map](GameObject* v) { followOnMinimap(*map, v); };
  buildLoadingScreen(scene, ui::canvas(scene, "PlayLoadingCanvas", 60), gm);

  // The vehicle set-up reads the upgraded driving values from here.
  if (!scene.findComponent<VehicleUpgrader>(true)) {
    // Runs only when the scene has no upgrader; an existing one keeps its own values.
    auto& u = scene.createObject("VehicleUpgrader").addComponent<VehicleUpgrader>();
    const VehicleCatalog& catalog = VehicleCatalog::standard();
    u.caseMoney = catalog.caseMoney;
    for (const auto& v : catalog.vehicles) {
      // The three lists are filled in step with the catalog, so one index means the same vehicle
      // in each. The empty Vehicle entry keeps that list the same length.
      u.VehicleConfig.push_back({v.config.engine, v.config.steer, v.config.brake});
      u.VehiclePercent.push_back({v.percent.engine, v.percent.steer, v.percent.brake});
      u.Vehicle.push_back({});
    }
  }
  auto& quality = scene.createObject("QualityManual").addComponent<QualityManual>();
  // buildPlayScene() creates its main camera after calling this function, so there the lookup
  // normally finds nothing and the component is left to find the camera when it starts.
  if (engine::GameObject* cam = scene.findAny("Main Camera")) quality.MyCam = cam->getComponent<engine::Camera>();
}

}  // namespace scenes
