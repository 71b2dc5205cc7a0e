// The rewarded-video objects of both scenes, the video overlay, the consent prompt and the Home
// screen's coins-for-video controls.
#include "scenes/ads_build.hpp"

#include "ads/ad_overlay.hpp"
#include "ads/my_app_start.hpp"
#include "ads/nimbus_ads_example.hpp"
#include "ads/show_rewarded_video_script.hpp"
#include "scenes/ads_settings.hpp"
#include "scenes/home_show_hide.hpp"
#include "scenes/menu_ui.hpp"
#include "shell/game_manager.hpp"

namespace scenes {

namespace {
using engine::GameObject;
using ui::Palette;

constexpr int kOverlayOrder = 90;  // over every canvas of both scenes

// Requests through the shell go to the live requester (a scene switch may fall between).
void wireShell(GameManager& gm) {
  gm.hooks.buttonIndexShow = [](int index) {
    if (NimbusAdsExample::instance) NimbusAdsExample::instance->buttonIndexShow(index);
  };
}

NimbusAdsExample& requester(engine::Scene& scene) {
  GameObject& obj = scene.createObject("NimbusAds");
  auto& ads = obj.addComponent<NimbusAdsExample>();
  ads.rewardedVideo = &obj.addComponent<ShowRewardedVideoScript>();
  return ads;
}

// The full-screen video picture: dark screen, a "VIDEO" card, the countdown and the close button.
void overlay(engine::Scene& scene) {
  GameObject& canvas = ui::canvas(scene, "AdCanvas", kOverlayOrder);
  auto& o = canvas.addComponent<AdOverlay>();
  GameObject& screen = ui::layer(scene, canvas, "AdScreen");
  screen.setActive(false);
  o.Screen = &screen;
  ui::backdrop(scene, screen, "AdScreenDim");
  ui::image(scene, screen, "AdScreenBack", {{0.5f, 0.5f}, {}, {4000, 720}}, engine::Color{0.01f, 0.01f, 0.02f, 1});
  ui::image(scene, screen, "AdPicture", {{0.5f, 0.5f}, {0, -40}, {160, 160}}, Palette::kText, 0, "ui_video");
  ui::label(scene, screen, "AdTitle", {{0.5f, 0.5f}, {0, 90}, {700, 60}}, "REWARDED VIDEO", 40, true);
  o.CountdownText = &ui::label(scene, screen, "AdCountdown", {{0.5f, 0.5f}, {0, 160}, {200, 70}}, "5", 56, true,
                               engine::TextAlign::Center, Palette::kYellow);
  ui::iconButton(scene, screen, "AdClose", {{1, 0}, {-60, 60}, {80, 80}}, Palette::kGrey, "ui_close",
                 {ui::bind(o, "Close")});
}

// The consent prompt: the question and two answers, each passing the answer and closing the prompt.
GameObject& consentPrompt(engine::Scene& scene, MyAppStart& start) {
  const AdsData& data = AdsData::standard();
  GameObject& canvas = ui::canvas(scene, "ConsentCanvas", kOverlayOrder - 1);
  GameObject& p = ui::layer(scene, canvas, "ConsentPrompt");
  p.setActive(false);
  auto& hide = p.addComponent<HomeShowHide>();
  hide.target = &p;
  ui::backdrop(scene, p, "ConsentDim");
  GameObject& c = ui::card(scene, p, "ConsentCard", {{0.5f, 0.5f}, {0, 0}, {780, 480}});
  ui::image(scene, c, "ConsentIcon", {{0.5f, 0}, {0, 70}, {84, 84}}, Palette::kText, 0, "ui_shield");
  ui::label(scene, c, "ConsentTitle", {{0.5f, 0}, {0, 140}, {700, 56}}, data.consentTitle, 40, true);
  ui::label(scene, c, "ConsentText", {{0.5f, 0}, {0, 225}, {700, 110}}, data.consentText, 25, false,
            engine::TextAlign::Center, Palette::kTextSoft);
  ui::button(scene, c, "ConsentAccept", {{0.5f, 1}, {-170, -64}, {290, 84}}, Palette::kGreen, "ACCEPT",
             {ui::bind(start, "SetGameConsent", {"1"}), ui::bind(hide, "Hide")});
  ui::button(scene, c, "ConsentRefuse", {{0.5f, 1}, {170, -64}, {290, 84}}, Palette::kGrey, "NO, THANKS",
             {ui::bind(start, "SetGameConsent", {"2"}), ui::bind(hide, "Hide")});
  ui::popIn(c, 0.7f).playOnEnable = true;
  return p;
}

// Two video buttons under the coin count of the main menu: +1000 (reward 1) and +500 (reward 8).
void coinControls(engine::Scene& scene, GameManager& gm, NimbusAdsExample& ads) {
  GameObject* menu = gm.GamePanel.empty() ? nullptr : gm.GamePanel[0];
  if (!menu) return;
  GameObject& row = ui::node(scene, *menu, "VideoCoins", {{1, 0}, {-24, 132}, {250, 64}, {1, 0.5f}});
  ui::button(scene, row, "VideoCoins1000", {{0, 0.5f}, {64, 0}, {124, 60}}, Palette::kGreen, "+1000",
             {ui::bind(ads, "buttonIndexShow", {"1"})}, "ui_video", 22);
  ui::button(scene, row, "VideoCoins500", {{1, 0.5f}, {-60, 0}, {116, 60}}, Palette::kBlue, "+500",
             {ui::bind(ads, "buttonIndexShow", {"8"})}, "ui_video", 22);
}
}  // namespace

NimbusAdsExample& buildHomeAds(engine::Scene& scene, GameManager& gm) {
  NimbusAdsExample& ads = requester(scene);
  auto& start = scene.createObject("MyAppStart").addComponent<MyAppStart>();
  start.concentPromptObj = &consentPrompt(scene, start);
  coinControls(scene, gm, ads);
  overlay(scene);
  wireShell(gm);
  return ads;
}

NimbusAdsExample& buildPlayAds(engine::Scene& scene) {
  NimbusAdsExample& ads = requester(scene);
  overlay(scene);
  if (auto* gm = scene.findComponent<GameManager>(true)) wireShell(*gm);
  return ads;
}

}  // namespace scenes
