// The bus radio: the radio button left of the camera button, the radio panel (a card in the middle
// of the screen with one row per track, the banner's copy and the pause and close buttons), and
// the banner above the speed card. Sized for a 720-pixel-high canvas, so it fits from 4:3 to
// 19.5:9: the card is 740 pixels wide and everything else hangs off the screen's edges.
#include "scenes/play_radio.hpp"

#include <string>

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/services/services.hpp"
#include "mission/mission_manager.hpp"
#include "mission/station_announcer.hpp"
#include "scenes/picture_painter.hpp"
#include "scenes/radio_sounds.hpp"
#include "shell/game_manager.hpp"
#include "vehicle/vehicle_manager.hpp"

namespace scenes {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::TextAlign;
using ui::Palette;

constexpr int kRows = 4;          // one row per radio track
constexpr float kRowHeight = 76;  // canvas pixels
constexpr float kRowStep = 84;
constexpr float kRowsTop = 196;  // centre of the first row, from the card's top

// The lead-in texts of the banner: one is drawn at random for every line.
const char* const kLeadIns[] = {"Now playing:", "On the radio:", "Tuned in:", "Bus Run FM:", "Coming up:"};

// A radio set: a box with a speaker grille, a dial and an aerial.
void addRadioPictures(engine::SpriteLibrary& sprites) {
  using namespace paint;
  {
    Painter p(128, 128);
    p.fill(segment({40, 40}, {92, 10}, 7), kWhite);
    p.fill(cut(box(10, 38, 118, 110, 14), both(ring(44, 74, 22, 30), box(74, 56, 104, 64, 3))), kWhite);
    p.fill(ring(44, 74, 12, 5), kWhite);
    p.fill(box(74, 78, 104, 86, 3), kWhite);
    sprites.add("ui_radio", p.done());
  }
  {
    // A note: a filled head and a flagged stem.
    Painter p(128, 128);
    p.fill(circle(44, 96, 20), kWhite);
    p.fill(box(56, 20, 68, 96), kWhite);
    p.fill(polygon({{60, 20}, {104, 40}, {104, 60}, {60, 42}}), kWhite);
    sprites.add("ui_note", p.done());
  }
  // Row backgrounds: lit when the row plays, dark otherwise.
  auto row = [&sprites](const std::string& name, Color top, Color bottom, Color edge) {
    Painter p(320, 40);
    p.fill(box(0, 0, 320, 40, 12), edge);
    p.fillWith(box(2, 2, 318, 38, 11), vertical(top, bottom, 40));
    sprites.add(name, p.done());
  };
  row("radio_row_on", rgb(0x2f7cf6), rgb(0x1b4fb0), rgb(0xffc81f));
  row("radio_row_off", rgb(0x29324d), rgb(0x1c2338), rgb(0x3b4768));
}

void radioButton(PlayBuild& b, GameObject& view) {
  engine::Button& btn = ui::iconButton(b.scene, view, "RadioButton", {{1, 0}, {-288, 60}, {88, 88}}, Palette::kGrey,
                                       "ui_radio", {missionCall(b, "MissionManager.MusicActive")});
  // Lit (yellow) while the panel is open, and after it closes while the radio plays.
  ui::image(b.scene, btn.gameObject(), "MusicOnImage", {{0.5f, 0.5f}, {0, -3}, {48, 48}}, Palette::kYellow, 0,
            "ui_radio")
      .setEnabled(false);
  // A note on the button's corner while the music plays.
  ui::image(b.scene, btn.gameObject(), "RadioPlayImage", {{1, 1}, {-8, -10}, {30, 30}}, Palette::kGreen, 0, "ui_note")
      .setEnabled(false);
}

void banner(PlayBuild& b, GameObject& view) {
  GameObject& pill = hudPill(b, view, "AnouncementBanner", {{0.5f, 1}, {0, -158}, {600, 50}, {0.5f, 1}});
  ui::image(b.scene, pill, "AnouncementIcon", {{0, 0.5f}, {30, 0}, {30, 30}}, Palette::kYellow, 0, "ui_note");
  ui::label(b.scene, pill, "AnouncementText", {{0, 0.5f}, {56, 0}, {528, 44}, {0, 0.5f}}, "", 24, true,
            TextAlign::Left);
  // Hidden (below, faded) until the first line: played backwards the tweens hide it again.
  engine::Tween& slide = ui::slideIn(pill, {0, 60}, 0.35f);
  engine::Tween& fade = ui::fadeIn(pill, 0.3f);
  auto* rect = pill.getComponent<engine::UiRect>();
  rect->offset = {slide.fromOffset.x, slide.fromOffset.y};
  rect->alpha = 0;
  b.gm.AnounceAnimate.push_back(&slide);
  b.gm.AnounceAnimate.push_back(&fade);
}

void trackRow(PlayBuild& b, GameObject& card, int i) {
  const std::string n = std::to_string(i);
  const float y = kRowsTop + static_cast<float>(i) * kRowStep;
  GameObject& row = ui::node(b.scene, card, "musicSelectImage" + n, {{0.5f, 0}, {0, y}, {660, kRowHeight}});
  row.addComponent<engine::Image>().sprite = "radio_row_off";
  row.addComponent<engine::Button>().onClick = {missionCall(b, "MissionManager.RadioPlayClip", {n})};
  row.addComponent<engine::Animator>().setEnabled(false);
  ui::label(b.scene, row, "musicNumber" + n, {{0, 0.5f}, {40, 0}, {50, 50}}, std::to_string(i + 1), 30, true,
            TextAlign::Center, Palette::kYellow);
  ui::label(b.scene, row, "musicText" + n, {{0, 0.5f}, {84, 0}, {460, 56}, {0, 0.5f}}, "", 30, true, TextAlign::Left);
  GameObject& btn =
      ui::image(b.scene, row, "PlayButton" + n, {{1, 0.5f}, {-48, 0}, {60, 60}}, Palette::kGreen, 30).gameObject();
  ui::image(b.scene, btn, "PlayObj" + n, {{0.5f, 0.5f}, {}, {32, 32}}, Palette::kText, 0, "ui_play");
}

void panel(PlayBuild& b) {
  GameObject& p = ui::layer(b.scene, b.prompts, "MusicOnObject");
  ui::backdrop(b.scene, p, "MusicDim");
  GameObject& c = ui::card(b.scene, p, "MusicCard", {{0.5f, 0.5f}, {}, {740, 640}});
  ui::image(b.scene, c, "MusicCardIcon", {{0, 0}, {64, 52}, {56, 56}}, Palette::kYellow, 0, "ui_radio");
  ui::label(b.scene, c, "MusicCardTitle", {{0.5f, 0}, {0, 52}, {420, 56}}, "BUS RADIO", 42, true, TextAlign::Center,
            Palette::kYellow);
  ui::iconButton(b.scene, c, "MusicCloseButton", {{1, 0}, {-56, 52}, {68, 68}}, Palette::kRed, "ui_close",
                 {missionCall(b, "MissionManager.MusicActive")});
  ui::label(b.scene, c, "MusicTitleText", {{0.5f, 0}, {0, 112}, {660, 40}}, "Pick a track", 26, false,
            TextAlign::Center, Palette::kTextSoft);
  // The panel's playing animation: an equaliser mark beside the title, on while music plays.
  GameObject& eq =
      ui::image(b.scene, c, "musicPlayAnimator", {{0, 0}, {64, 112}, {36, 36}}, Palette::kGreen, 0, "ui_note")
          .gameObject();
  eq.addComponent<engine::Animator>().setEnabled(false);
  for (int i = 0; i < kRows; ++i) trackRow(b, c, i);
  ui::button(b.scene, c, "RadioPauseButton", {{0.5f, 1}, {0, -52}, {360, 76}}, Palette::kBlue, "PLAY / PAUSE",
             {missionCall(b, "MissionManager.RadioPause")}, "ui_pause", 28);
  b.gm.MusicAnimate.push_back(&ui::popIn(c, 0.8f, 0.3f));
  p.setActive(false);
}

template <typename T>
T* widget(Scene& s, const std::string& name) {
  GameObject* o = s.findAny(name);
  return o ? o->getComponent<T>() : nullptr;
}

engine::AudioSource& source(Scene& s, const std::string& name) {
  auto& src = s.createObject(name).addComponent<engine::AudioSource>();
  src.volume = 0.8f;
  return src;
}
}  // namespace

void buildRadioWidgets(PlayBuild& b) {
  addRadioPictures(b.scene.engine().sprites());
  GameObject* view = b.gm.GamePanel.empty() ? nullptr : b.gm.GamePanel[0];
  if (view) {
    radioButton(b, *view);
    banner(b, *view);
  }
  panel(b);
}

void wireRadio(Scene& scene, MissionManager& mm, VehicleManager& vm) {
  const RadioSounds& sounds = RadioSounds::standard();
  mm.RadioSource = &source(scene, "RadioSource");
  mm.RadioSource->loop = true;  // a track plays round until it is stopped
  mm.anouncementSource = &source(scene, "anouncementSource");
  mm.RadioList = sounds.tracks;
  mm.anouncementList = sounds.announcements;
  mm.ReversingClip = sounds.reversing;
  mm.DoorOpneClip = sounds.door;
  if (!sounds.horns.empty()) mm.HornClip = sounds.horns;  // the synthesised horns replace the plain tones
  mm.AnouncTextlist.assign(std::begin(kLeadIns), std::end(kLeadIns));
  mm.MusicOnObject = scene.findAny("MusicOnObject");
  mm.MusicOnImage = widget<engine::Image>(scene, "MusicOnImage");
  mm.RadioPlayImage = widget<engine::Image>(scene, "RadioPlayImage");
  mm.AnouncementText = widget<engine::Text>(scene, "AnouncementText");
  mm.MusicTitleText = widget<engine::Text>(scene, "MusicTitleText");
  mm.musicPlayAnimator = widget<engine::Animator>(scene, "musicPlayAnimator");
  for (int i = 0; i < kRows; ++i) {
    const std::string n = std::to_string(i);
    mm.musicText.push_back(widget<engine::Text>(scene, "musicText" + n));
    mm.PlayObj.push_back(widget<engine::Image>(scene, "PlayObj" + n));
    mm.musicSelectImage.push_back(widget<engine::Image>(scene, "musicSelectImage" + n));
    mm.musicSelAnimator.push_back(widget<engine::Animator>(scene, "musicSelectImage" + n));
  }
  vm.mission.RevercePlayClip = [&mm](bool active) { mm.RevercePlayClip(active); };
  mm.gameObject().addComponent<StationAnnouncer>();
}

}  // namespace scenes
