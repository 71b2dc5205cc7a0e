// The cabin extras of the driving view. Widgets are named after the mission's fields
// ("LeftLightUI", "PassImage", "MirrorOnObject", ...) so the wiring finds them by name.
#include "scenes/play_cabin.hpp"

#include "engine/assets/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/key_shortcut.hpp"
#include "mission/mission_manager.hpp"
#include "scenes/play_shell_build.hpp"

namespace scenes {

namespace {
using engine::Color;
using engine::GameObject;
using ui::Palette;
using ui::Place;

constexpr Color kLampOn{0.36f, 1.0f, 0.5f, 1};
constexpr Color kArrow{0.3f, 1.0f, 0.35f, 1};
const char* const kMirrorPicture = "mirror_view";  // the picture the mirror camera draws

// Every cabin button and the key that taps it; the driving, tilt and camera keys stay free.
struct Shortcut {
  const char* button;
  const char* key;
};
constexpr Shortcut kShortcuts[] = {
    {"EngineButton", "i"},        {"HandBrakeToggle", "p"},     {"SeatButton", "b"},   {"GearButton", "r"},
    {"IndicatorLeftButton", "z"}, {"HazardButton", "x"},        {"IndicatorRightButton", "v"},
    {"HeadlightButton", "l"},     {"MirrorButton", "m"},        {"HornButton", "h"},   {"RadioButton", "n"},
    {"EngineBtnObj", "return"},   {"MusicBtnObj", "return"},
};

engine::Button& roundButton(PlayBuild& b, GameObject& parent, const std::string& name, const Place& at,
                            const std::string& icon, const std::string& op, std::vector<std::string> args = {}) {
  return ui::iconButton(b.scene, parent, name, at, Palette::kGrey, icon, {missionCall(b, op, std::move(args))});
}

void stateLamp(PlayBuild& b, engine::Button& button, const std::string& name) {
  ui::image(b.scene, button.gameObject(), name, {{1, 0}, {-10, 10}, {20, 20}}, kLampOn, 10).setEnabled(false);
}

// Left arrow, hazard and right arrow in a row on the left, under the health bar.
void indicatorRow(PlayBuild& b, GameObject& controls) {
  const float y = 330;
  roundButton(b, controls, "IndicatorLeftButton", {{0, 0}, {62, y}, {76, 76}}, "ui_indicator_left",
              "MissionManager.IndecatorTurn", {"1"});
  roundButton(b, controls, "HazardButton", {{0, 0}, {148, y}, {76, 76}}, "ui_hazard", "MissionManager.IndecatorTurn",
              {"3"});
  roundButton(b, controls, "IndicatorRightButton", {{0, 0}, {234, y}, {76, 76}}, "ui_indicator_right",
              "MissionManager.IndecatorTurn", {"2"});
}

// Headlights, mirror and horn in a second column beside the engine, brake, belt and gear column.
void lightColumn(PlayBuild& b, GameObject& controls) {
  const Place at{{1, 0}, {-146, 170}, {76, 76}};
  auto place = [&](float y) { return Place{at.anchor, {at.offset.x, y}, at.size}; };
  stateLamp(b, roundButton(b, controls, "HeadlightButton", place(170), "ui_headlight", "MissionManager.PassActive"),
            "PassImage");
  stateLamp(b, roundButton(b, controls, "MirrorButton", place(258), "ui_mirror", "MissionManager.MirrorActive"),
            "MirrorOnImage");
  roundButton(b, controls, "HornButton", place(346), "ui_horn", "MissionManager.PlaySound", {"0"});
}

// The dashboard's arrows over the speed card, dark until the indicator lights them.
void dashboardArrows(PlayBuild& b, GameObject& view) {
  ui::image(b.scene, view, "LeftLightUI", {{0.5f, 1}, {-80, -146}, {52, 52}}, kArrow, 0, "ui_indicator_left")
      .setEnabled(false);
  ui::image(b.scene, view, "RightLightUI", {{0.5f, 1}, {80, -146}, {52, 52}}, kArrow, 0, "ui_indicator_right")
      .setEnabled(false);
}

// The rear-view mirror at the top centre, under the clock, hidden until the mirror button.
void mirrorView(PlayBuild& b, GameObject& view) {
  GameObject& frame = ui::image(b.scene, view, "MirrorOnObject", {{0.5f, 0}, {0, 150}, {380, 120}},
                                Color{0.05f, 0.05f, 0.07f, 0.95f}, 24)
                          .gameObject();
  ui::image(b.scene, frame, "MirrorGlass", {{0.5f, 0.5f}, {}, {364, 104}}, Color::white(), 18, kMirrorPicture);
  frame.setActive(false);
  // The camera behind the glass: it looks back along the bus from the mirror's mount (the mission
  // attaches it at the start) and draws into the glass's picture, flipped as a mirror shows it.
  GameObject& camObj = b.scene.createObject("MirrorCamera");
  auto& cam = camObj.addComponent<engine::Camera>();
  cam.targetPicture = kMirrorPicture;
  cam.targetWidth = 728;
  cam.targetHeight = 208;
  cam.mirrored = true;
  cam.fieldOfView = 32;
  cam.nearClipPlane = 0.3f;
  cam.farClipPlane = 250;
  camObj.setActive(false);
}

void hornSource(PlayBuild& b) {
  GameObject& o = b.scene.createObject("HornSource");
  o.addComponent<engine::AudioSource>();
}

void keys(PlayBuild& b) {
  for (const Shortcut& s : kShortcuts)
    if (GameObject* o = b.scene.findAny(s.button)) o->addComponent<engine::KeyShortcut>().key = s.key;
}
}  // namespace

void buildCabinControls(PlayBuild& b) {
  GameObject* controls = b.scene.findAny("DrivingPanel");
  GameObject* view = b.scene.findAny("DrivingView");
  if (!controls || !view) return;
  indicatorRow(b, *controls);
  lightColumn(b, *controls);
  dashboardArrows(b, *view);
  mirrorView(b, *view);
  hornSource(b);
  keys(b);
}

void addKeyList(PlayBuild& b, GameObject& panel) {
  GameObject& strip = hudPill(b, panel, "KeyList", {{0.5f, 1}, {0, -62}, {1180, 92}});
  ui::label(b.scene, strip, "KeyListDrive", {{0.5f, 0}, {0, 26}, {1140, 30}},
            "arrows/WASD drive   space hand brake   c camera   q/e tilt   i engine   p parking brake   "
            "b seat belt   r drive/reverse",
            19, false, engine::TextAlign::Center, Palette::kTextSoft);
  ui::label(b.scene, strip, "KeyListCabin", {{0.5f, 0}, {0, 62}, {1140, 30}},
            "z left indicator   x hazard lights   v right indicator   l headlights   m mirror   h horn   "
            "n radio   return closes a tutorial",
            19, false, engine::TextAlign::Center, Palette::kTextSoft);
}

void wireCabinControls(engine::Scene& s, MissionManager& mm) {
  auto image = [&s](const char* name) {
    GameObject* o = s.findAny(name);
    return o ? o->getComponent<engine::Image>() : nullptr;
  };
  mm.LeftLightUI = image("LeftLightUI");
  mm.RightLightUI = image("RightLightUI");
  mm.PassImage = image("PassImage");
  mm.MirrorOnImage = image("MirrorOnImage");
  mm.MirrorOnObject = s.findAny("MirrorOnObject");
  GameObject* horn = s.findAny("HornSource");
  mm.HornSource = horn ? horn->getComponent<engine::AudioSource>() : nullptr;
  // Two horns of our own: a city bus's two-note horn and a deep coach horn.
  mm.HornClip = {engine::AudioClip::twoTone("horn0", 392, 494, 0.7, 0.55f),
                 engine::AudioClip::tone("horn1", 220, 0.9, 0.55f)};
}

}  // namespace scenes
