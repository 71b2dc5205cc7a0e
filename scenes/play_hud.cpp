// The driving view of the play scene (panel 0) and the mission's prompts. Every widget the mission
// controller drives is an object named like its field ("TimeText", "FireSlider", "DelieverPanel",
// "RacePrompt", ...), so the scene builder finds it by name.
#include "engine/minimap/minimap.hpp"
#include "engine/ui/slider.hpp"
#include "scenes/play_cabin.hpp"
#include "scenes/play_shell_build.hpp"
#include "shell/game_manager.hpp"

namespace scenes {

namespace {
using engine::Color;
using engine::GameObject;
using engine::TextAlign;
using ui::Palette;
using ui::Place;

constexpr Color kHealth{0.3f, 0.86f, 0.42f, 1};
constexpr Color kLampOn{0.36f, 1.0f, 0.5f, 1};
constexpr Color kLampBrake{1.0f, 0.3f, 0.25f, 1};

// A reading: an icon and a bold text beside it, in a pill.
engine::Text& reading(PlayBuild& b, GameObject& parent, const std::string& name, const Place& at,
                      const std::string& icon, const std::string& text, float size) {
  GameObject& pill = hudPill(b, parent, name + "Pill", at);
  const float iconSize = at.size.y * 0.62f;
  ui::image(b.scene, pill, name + "Icon", {{0, 0.5f}, {14 + iconSize / 2, 0}, {iconSize, iconSize}}, Palette::kText,
            0, icon);
  return ui::label(b.scene, pill, name, {{0, 0.5f}, {iconSize + 24, 0}, {at.size.x - iconSize - 36, at.size.y}, {0, 0.5f}},
                   text, size, true, TextAlign::Left);
}

void topReadings(PlayBuild& b, GameObject& view) {
  // The clock, and beside it the stop counter (hidden in free mode with its group).
  reading(b, view, "TimeText", {{0.5f, 0}, {-104, 52}, {196, 64}}, "ui_clock", "00:00", 38);
  GameObject& task = ui::node(b.scene, view, "TaskObjectBse", {{0.5f, 0}, {104, 52}, {196, 64}});
  reading(b, task, "MissionText", {{0.5f, 0.5f}, {}, {196, 64}}, "ui_stop", "0/0", 38);
  // Frame rate, small, on a pill of its own (the sky behind it is light) in the gap between the
  // pause button and the cabin buttons below it.
  GameObject& fps = hudPill(b, view, "FPSPill", {{1, 0}, {-20, 106}, {168, 24}, {1, 0}});
  ui::label(b.scene, fps, "FPSText", {{0.5f, 0.5f}, {}, {156, 24}}, "", 16, false, TextAlign::Center,
            Palette::kTextSoft);
}

void healthBar(PlayBuild& b, GameObject& view) {
  GameObject& pill = hudPill(b, view, "HealthPill", {{0, 0}, {24, 236}, {200, 46}, {0, 0}});
  ui::image(b.scene, pill, "HealthIcon", {{0, 0.5f}, {26, 0}, {28, 28}}, Color{1, 0.35f, 0.35f, 1}, 0, "ui_heart");
  GameObject& bar = ui::node(b.scene, pill, "FireSlider", {{0, 0.5f}, {48, 0}, {78, 18}, {0, 0.5f}});
  auto& slider = bar.addComponent<engine::Slider>();
  slider.maxValue = 100;
  slider.setValueWithoutNotify(100);
  slider.interactable = false;
  slider.showHandle = false;
  slider.fillColor = kHealth;
  ui::label(b.scene, pill, "HealthPercentText", {{1, 0.5f}, {-12, 0}, {62, 40}, {1, 0.5f}}, "100%", 24, true,
            TextAlign::Right);
}

// The speed card at the bottom centre, with the gear shown in it.
void speedCard(PlayBuild& b, GameObject& view) {
  GameObject& card = hudPill(b, view, "SpeedCard", {{0.5f, 1}, {0, -20}, {230, 92}, {0.5f, 1}});
  ui::image(b.scene, card, "SpeedIcon", {{0, 0.5f}, {34, -4}, {40, 40}}, Palette::kTextSoft, 0, "ui_speed");
  ui::label(b.scene, card, "SpeedText", {{0.5f, 0}, {-4, 38}, {110, 50}}, "0.0", 44, true);
  ui::label(b.scene, card, "SpeedUnit", {{0.5f, 1}, {-4, -14}, {110, 20}}, "SPEED", 16, true, TextAlign::Center,
            Palette::kTextSoft);
  // The gear as a lit letter; the mission switches the images themselves, so the letters are
  // their sprites.
  auto gear = [&](const std::string& name, const std::string& sprite, Color color, bool on) {
    ui::image(b.scene, card, name, {{1, 0.5f}, {-32, 0}, {44, 44}}, color, 0, sprite).setEnabled(on);
  };
  gear("RaceUI", "ui_gear_drive", Palette::kGreen, true);
  gear("BrakeUI", "ui_gear_reverse", Palette::kRed, false);
}

// A cabin button on the right edge: a round icon button bound to a mission operation, with its
// state image (a lit lamp or a second icon) named after the mission's field.
engine::Button& cabinButton(PlayBuild& b, GameObject& parent, const std::string& name, float y, const std::string& icon,
                            const std::string& op) {
  return ui::iconButton(b.scene, parent, name, {{1, 0}, {-58, y}, {76, 76}}, Palette::kGrey, icon,
                        {missionCall(b, op)});
}

void lamp(PlayBuild& b, engine::Button& button, const std::string& name, Color color, bool on) {
  engine::Image& l = ui::image(b.scene, button.gameObject(), name, {{1, 0}, {-10, 10}, {20, 20}}, color, 10);
  l.setEnabled(on);
}

void cabin(PlayBuild& b, GameObject& controls) {
  engine::Button& engineBtn = cabinButton(b, controls, "EngineButton", 170, "ui_engine", "MissionManager.EngineActive");
  lamp(b, engineBtn, "EngineOnImage", kLampOn, false);
  engine::Button& brake = cabinButton(b, controls, "HandBrakeToggle", 258, "ui_handbrake", "MissionManager.VehicleActive");
  lamp(b, brake, "HandBreakImage", kLampBrake, true);
  engine::Button& seat = cabinButton(b, controls, "SeatButton", 346, "ui_seatbelt", "MissionManager.SeatActive");
  lamp(b, seat, "SeatOnImage", kLampOn, false);
  engine::Button& gear = cabinButton(b, controls, "GearButton", 434, "", "MissionManager.GearDriveActive");
  GameObject& g = gear.gameObject();
  // The gear's two icons stand in for the button's own.
  if (engine::Transform* own = g.transform().find("GearButtonIcon")) own->gameObject().setActive(false);
  auto icon = [&](const std::string& name, const std::string& sprite, bool on) {
    ui::image(b.scene, g, name, {{0.5f, 0.5f}, {0, -3}, {46, 46}}, Palette::kText, 0, sprite).setEnabled(on);
  };
  icon("GearDriveUI", "ui_gear_drive", true);
  icon("GearBackUI", "ui_gear_reverse", false);
}

void deliveryPanel(PlayBuild& b, GameObject& view) {
  GameObject& p = ui::card(b.scene, view, "DelieverPanel", {{0.5f, 0.5f}, {0, 30}, {540, 186}});
  ui::label(b.scene, p, "DelieverTitle", {{0.5f, 0}, {0, 38}, {480, 40}}, "PASSENGERS BOARDING", 30, true);
  engine::Image& fill = ui::bar(b.scene, p, "DelieverProgressImage", {{0.5f, 0}, {0, 92}, {480, 40}}, Palette::kYellow);
  fill.setFillAmount(0);
  ui::label(b.scene, p, "DelieverProgressText", {{0.5f, 0}, {0, 92}, {200, 40}}, "0%", 26, true);
  ui::label(b.scene, p, "DelieverHint", {{0, 1}, {30, -34}, {340, 30}, {0, 0.5f}}, "Keep the bus still in the zone", 20,
            false, TextAlign::Left, Palette::kTextSoft);
  GameObject& count = hudPill(b, p, "PickPill", {{1, 1}, {-30, -14}, {104, 42}, {1, 1}});
  ui::image(b.scene, count, "PickIcon", {{0, 0.5f}, {26, 0}, {26, 26}}, Palette::kText, 0, "ui_user");
  ui::label(b.scene, count, "PickText", {{1, 0.5f}, {-16, 0}, {56, 38}, {1, 0.5f}}, "0", 24, true, TextAlign::Right);
  p.setActive(false);
}

void minimapFrame(PlayBuild& b) {
  // Under the panels' canvas, not the driving view: the shell shows it exactly with panel 0.
  GameObject& map = ui::image(b.scene, b.panels, "MinimapObj", {{0, 0}, {24, 24}, {200, 200}, {0, 0}},
                              Color{0.02f, 0.03f, 0.08f, 0.75f}, 100)
                        .gameObject();
  engine::Image& view = ui::image(b.scene, map, "MinimapView", {{0.5f, 0.5f}, {}, {188, 188}}, Color::white(), 94);
  auto& minimap = map.addComponent<engine::Minimap>();
  minimap.view = &view;
  minimap.radius = 110;
  minimap.marksOnEdge = true;  // far stops stay on the rim, showing the way
  b.gm.MinimapObj = &map;
}

// A prompt that slides in at the top, stays a moment and fades away; inactive until the mission
// shows it.
GameObject& toast(PlayBuild& b, const std::string& name, const std::string& icon, const std::string& text,
                  GameManager::Tweens& array, bool startActive = false) {
  GameObject& p = ui::card(b.scene, b.prompts, name, {{0.5f, 0}, {0, 160}, {640, 84}});
  ui::image(b.scene, p, name + "Icon", {{0, 0.5f}, {50, 0}, {52, 52}}, Palette::kYellow, 0, icon);
  ui::label(b.scene, p, name + "Text", {{0, 0.5f}, {92, 0}, {530, 76}, {0, 0.5f}}, text, 28, true, TextAlign::Left);
  engine::Tween& slide = ui::slideIn(p, {0, -320}, 0.4f);
  p.getComponent<engine::UiRect>()->offset = {slide.fromOffset.x, slide.fromOffset.y};
  engine::Tween& fade = p.addComponent<engine::Tween>();
  fade.kind = engine::Tween::Kind::Fade;
  fade.fromAlpha = 1;
  fade.toAlpha = 0;
  fade.delay = 2.6f;
  fade.duration = 0.5f;
  array.push_back(&slide);
  array.push_back(&fade);
  p.setActive(startActive);
  return p;
}

void prompts(PlayBuild& b) {
  GameManager& gm = b.gm;
  toast(b, "RacePrompt", "ui_engine", "Start the engine first", gm.RacePopAnimate);
  toast(b, "HandBrackPrompt", "ui_handbrake", "Release the hand brake", gm.BrakePopAnimate);
  toast(b, "SeatPrompt", "ui_seatbelt", "Fasten your seat belt", gm.SeatPopAnimate);
  toast(b, "DeliverTutPrompt", "ui_stop", "Stop inside the zone to pick up passengers", gm.DelieverTutAnimate);
  gm.DelieverPrompt = &toast(b, "DelieverPrompt", "ui_check", "All aboard! Drive on to the next stop", gm.DelieverAnimate);
}

// The tutorial panel: pauses the game over the driving view until its button is pressed.
void tutorial(PlayBuild& b) {
  GameObject& p = ui::layer(b.scene, b.prompts, "TutorialPrompt");
  ui::backdrop(b.scene, p, "TutorialDim");
  GameObject& c = ui::card(b.scene, p, "TutorialCard", {{0.5f, 0.5f}, {}, {620, 410}});
  ui::label(b.scene, c, "TutorialTitle", {{0.5f, 0}, {0, 48}, {540, 50}}, "HOW TO DRIVE", 40, true, TextAlign::Center,
            Palette::kYellow);
  GameObject& badge = ui::image(b.scene, c, "TutorialBadge", {{0.5f, 0}, {0, 128}, {104, 104}}, Palette::kBlue, 52)
                          .gameObject();
  ui::image(b.scene, badge, "TutTurnOnIcon", {{0.5f, 0.5f}, {}, {64, 64}}, Palette::kText, 0, "ui_engine");
  ui::label(b.scene, c, "tutText", {{0.5f, 0}, {0, 234}, {560, 70}}, "Press the engine button to start the engine", 26,
            false);
  ui::button(b.scene, c, "EngineBtnObj", {{0.5f, 1}, {0, -56}, {340, 84}}, Palette::kGreen, "START ENGINE",
             {missionCall(b, "MissionManager.EngineTutorial", {"false"})}, "ui_engine", 30);
  ui::button(b.scene, c, "MusicBtnObj", {{0.5f, 1}, {0, -56}, {340, 84}}, Palette::kBlue, "PLAY MUSIC",
             {missionCall(b, "MissionManager.MusicTutorial", {"false"})}, "ui_sound_on", 30)
      .gameObject()
      .setActive(false);
  b.gm.StartTutAnimate.push_back(&ui::popIn(c, 0.7f, 0.35f));
  p.setActive(false);
}
}  // namespace

void buildDrivingView(PlayBuild& b) {
  GameObject& view = playPanel(b, 0, "DrivingView");
  // Hidden as a whole during a delivery: the driving controls (built into "DrivingPanel" by the
  // controls' builder) and the cabin buttons.
  GameObject& hide = ui::layer(b.scene, view, "HideControls");
  GameObject& controls = ui::layer(b.scene, hide, "DrivingPanel");
  cabin(b, controls);
  ui::iconButton(b.scene, view, "PauseButton", {{1, 0}, {-64, 60}, {88, 88}}, Palette::kGrey, "ui_pause",
                 {ui::bind(b.gm, "GamePause", {"true"}), ui::bind(b.gm, "SetPanel", {"1"})});
  topReadings(b, view);
  healthBar(b, view);
  speedCard(b, view);
  deliveryPanel(b, view);
  minimapFrame(b);
  prompts(b);
  tutorial(b);
  buildCabinControls(b);
}

}  // namespace scenes
