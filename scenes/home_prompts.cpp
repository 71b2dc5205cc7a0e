// The Home scene's prompts: not enough coins, information, privacy, upgrades, the coins-for-video
// offer, the rating prompt and its thanks, the buy-vehicle tutorial and the reset confirmation.
#include "engine/core/text_format.hpp"
#include "scenes/home_build.hpp"
#include "scenes/home_show_hide.hpp"
#include "scenes/menu_ui.hpp"
#include "shell/do_animation_animate.hpp"
#include "shell/game_manager.hpp"
#include "shell/vehicle_upgrader.hpp"

namespace scenes {

namespace {
using engine::Color;
using engine::GameObject;
using engine::TextAlign;
using ui::Palette;

// A modal prompt: a dimmed backdrop and a card; returns the card.
GameObject& modal(HomeBuild& b, GameObject& root, const std::string& name, engine::Vec2 size) {
  // Backdrop and card are both children of root, so switching root off hides the two together.
  // Their names come from the prefix: "Info" gives "InfoDim" and "InfoCard".
  ui::backdrop(b.scene, root, name + "Dim");
  return ui::card(b.scene, root, name + "Card", {{0.5f, 0.5f}, {0, 0}, size});
}

// Used for the prompts that live in PromptPanel; the caller stores the result in its slot. The
// root starts inactive, so building the scene opens nothing.
GameObject& promptRoot(HomeBuild& b, const std::string& name) {
  GameObject& p = ui::layer(b.scene, b.prompts, name);
  p.setActive(false);
  return p;
}

// The width is taken from the card's own rectangle, less 60 for margins: a 760 wide card gets a
// 700 wide title. The card must therefore already have its UiRect and final size.
void title(HomeBuild& b, GameObject& card, const std::string& name, const std::string& text, float y = 56) {
  ui::label(b.scene, card, name, {{0.5f, 0}, {0, y}, {card.getComponent<engine::UiRect>()->size.x - 60, 60}}, text, 42,
            true);
}

// Sized from the card as in title, but 90 narrower: the 560 wide coin prompt gets 470 for its
// text.
void body(HomeBuild& b, GameObject& card, const std::string& name, const std::string& text, float y, float h = 130) {
  ui::label(b.scene, card, name, {{0.5f, 0}, {0, y}, {card.getComponent<engine::UiRect>()->size.x - 90, h}}, text, 27,
            false, TextAlign::Center, Palette::kTextSoft);
}

// A little pop of the button itself whenever it is tapped.
void popOnClick(engine::Button& button) {
  // The handler is appended behind those already on the button, so call this after onClick has
  // been set. A later assignment to onClick would replace the whole list and drop the pop.
  auto& pop = ui::popIn(button.gameObject(), 0.8f, 0.25f);
  auto& anim = button.gameObject().addComponent<DoAnimationAnimate>();
  anim.animate = &pop;
  button.onClick.push_back(ui::bind(anim, "OnButtonClick"));
}

// Prompt 0: not enough coins.
void noCoins(HomeBuild& b) {
  // OK passes -1, which matches no slot of PromptPanel. The prompt has no animation list in the
  // manager; its card pops by itself each time it is enabled.
  GameObject& p = promptRoot(b, "NoCoinsPrompt");
  b.gm.PromptPanel[0] = &p;
  GameObject& c = modal(b, p, "NoCoins", {560, 360});
  ui::image(b.scene, c, "NoCoinsIcon", {{0.5f, 0}, {0, 70}, {96, 96}}, Palette::kText, 0, "ui_coin");
  body(b, c, "NoCoinsText", b.data.text("notEnoughCoins"), 188, 80);
  ui::button(b.scene, c, "NoCoinsOk", {{0.5f, 1}, {0, -56}, {240, 80}}, Palette::kYellow, "OK",
             {ui::bind(b.gm, "SetPrompt", {"-1"})}, "", 34);
  ui::popIn(c, 0.7f).playOnEnable = true;
}

// Prompt 1: information, with the link to more games.
void info(HomeBuild& b) {
  // Unlike the coin prompt, the animations are handed to the manager in InfoAnimate and not set to
  // play on enabling. The card pops while the whole layer, backdrop included, fades in.
  GameObject& p = promptRoot(b, "InfoPrompt");
  b.gm.PromptPanel[1] = &p;
  GameObject& c = modal(b, p, "Info", {760, 480});
  title(b, c, "InfoTitle", b.data.text("infoTitle"));
  body(b, c, "InfoText", b.data.text("info"), 190, 190);
  // The two buttons stand at -150 and 150, so 300 apart; with a width of 270 that leaves 30
  // between them.
  ui::button(b.scene, c, "MoreGamesButton", {{0.5f, 1}, {-150, -60}, {270, 84}}, Palette::kBlue, "MORE GAMES",
             {ui::bind(b.gm, "MoreGames")}, "", 28);
  ui::button(b.scene, c, "InfoClose", {{0.5f, 1}, {150, -60}, {270, 84}}, Palette::kYellow, "CLOSE",
             {ui::bind(b.gm, "InfoPrompt", {"false"})}, "", 30);
  b.gm.InfoAnimate = {&ui::popIn(c, 0.7f), &ui::fadeIn(p, 0.2f)};
}

// Prompt 3: privacy, with the link to the policy.
void privacy(HomeBuild& b) {
  // Laid out like info, with its own slot and animation list. Operations are bound by string, so
  // the one on CLOSE has to keep exactly the spelling that GameManager registers.
  GameObject& p = promptRoot(b, "PrivacyPrompt");
  b.gm.PromptPanel[3] = &p;
  GameObject& c = modal(b, p, "Privacy", {760, 440});
  ui::image(b.scene, c, "PrivacyIcon", {{0, 0}, {70, 56}, {60, 60}}, Palette::kGreen, 0, "ui_shield");
  title(b, c, "PrivacyTitle", b.data.text("privacyTitle"));
  body(b, c, "PrivacyText", b.data.text("privacy"), 170, 150);
  ui::button(b.scene, c, "PrivacyPolicyButton", {{0.5f, 1}, {-150, -60}, {270, 84}}, Palette::kBlue, "READ POLICY",
             {ui::bind(b.gm, "PrivacyInfo")}, "", 28);
  ui::button(b.scene, c, "PrivacyClose", {{0.5f, 1}, {150, -60}, {270, 84}}, Palette::kYellow, "CLOSE",
             {ui::bind(b.gm, "PricacyPrompt", {"false"})}, "", 30);
  b.gm.PrivacyAnimate = {&ui::popIn(c, 0.7f), &ui::fadeIn(p, 0.2f)};
}

// Prompt 4: the three upgrades of the shown vehicle, at the garage's right side.
void upgrades(HomeBuild& b) {
  // There is no backdrop here, so the bus and its garage stay undimmed beside the card. The card
  // is anchored and hung by its right edge, 40 units in from the side.
  GameObject& p = promptRoot(b, "UpgradePrompt");
  b.gm.PromptPanel[4] = &p;
  GameObject& c = ui::card(b.scene, p, "UpgradeCard", {{1, 0.5f}, {-40, -10}, {470, 390}, {1, 0.5f}});
  ui::label(b.scene, c, "UpgradeTitle", {{0, 0}, {32, 44}, {300, 50}, {0, 0.5f}}, "UPGRADES", 34, true,
            TextAlign::Left);
  ui::iconButton(b.scene, c, "UpgradeClose", {{1, 0}, {-44, 44}, {56, 56}}, Palette::kGrey, "ui_close",
                 {ui::bind(b.gm, "UpgradePrompt")});
  // The last three members point to the upgrader's own pointer fields, so one loop can build all
  // rows and still fill a different set of fields for each.
  struct Row {
    const char* name;
    const char* caption;
    const char* icon;
    const char* op;
    engine::Text** price;
    engine::Text** percent;
    engine::Image** bar;
  };
  VehicleUpgrader& u = b.upgrader;
  const Row rows[] = {
      {"Engine", "ENGINE", "ui_engine", "EngineUp", &u.EngineMoneyText, &u.EnginePercentText, &u.EngineImage},
      {"Steer", "STEERING", "ui_wheel", "SteerUp", &u.SteerMoneyText, &u.SteerPercentText, &u.SteerImage},
      {"Brake", "BRAKES", "ui_brake", "BrakeUp", &u.BrakeMoneyText, &u.BrakePercentText, &u.BrakeImage}};
  // Rows are 92 high and 102 apart, which leaves 10 between them: they stand at y 120, 222 and
  // 324. A fourth row would need a taller card than 390.
  float y = 120;
  for (const Row& r : rows) {
    const std::string n = r.name;
    GameObject& row =
        ui::image(b.scene, c, n + "Row", {{0.5f, 0}, {0, y}, {430, 92}}, Palette::kPanelLight, 20).gameObject();
    ui::image(b.scene, row, n + "Icon", {{0, 0.5f}, {40, 0}, {50, 50}}, Palette::kText, 0, r.icon);
    ui::label(b.scene, row, n + "Caption", {{0, 0}, {76, 28}, {160, 34}, {0, 0.5f}}, r.caption, 24, true,
              TextAlign::Left);
    *r.bar = &ui::bar(b.scene, row, n + "Image", {{0, 0}, {76, 64}, {140, 18}, {0, 0.5f}}, Palette::kGreen);
    *r.percent = &ui::label(b.scene, row, n + "PercentText", {{0, 0}, {224, 64}, {64, 30}, {0, 0.5f}}, "0%", 22, true,
                            TextAlign::Left, Palette::kYellow);
    // The "0" and the "0%" above are only starting texts; the loop stores both labels in the
    // upgrader so that it can replace them.
    auto& buy = ui::button(b.scene, row, n + "UpButton", {{1, 0.5f}, {-76, 0}, {140, 70}}, Palette::kGreen, "0",
                           {ui::bind(u, r.op)}, "ui_coin", 26);
    // Relies on ui::button naming its label child after the button plus "Label". The lookup must
    // come before the renaming, because afterwards the label is called, for example,
    // "EngineMoneyText".
    engine::GameObject& priceObj = buy.gameObject().transform().find(n + "UpButtonLabel")->gameObject();
    priceObj.setName(n + "MoneyText");
    *r.price = priceObj.getComponent<engine::Text>();
    popOnClick(buy);
    y += 102;
  }
  // The slide starts 520 to the right. The card is 470 wide and stands 40 from the edge, together
  // 510, so it begins wholly off the screen.
  b.gm.UpgradeAnimate = {&ui::slideIn(c, {520, 0}, 0.4f)};
}

// The offer of 500 coins for a video before a level starts.
void coinOffer(HomeBuild& b) {
  // This prompt has its own field in the manager and no slot in PromptPanel. Both buttons call the
  // same operation, with "true" for watching and "false" for going on without the video. The
  // "+500" is only a caption: changing it does not change the coins paid.
  GameObject& p = ui::layer(b.scene, b.prompts, "FreeCointPrompt");
  p.setActive(false);
  b.gm.FreeCointPrompt = &p;
  GameObject& c = modal(b, p, "CoinOffer", {640, 440});
  ui::image(b.scene, c, "CoinOfferIcon", {{0.5f, 0}, {-40, 86}, {90, 90}}, Palette::kText, 0, "ui_video");
  ui::image(b.scene, c, "CoinOfferCoin", {{0.5f, 0}, {50, 96}, {80, 80}}, Palette::kText, 0, "ui_coin");
  title(b, c, "CoinOfferTitle", b.data.text("coinOfferTitle"), 180);
  body(b, c, "CoinOfferText", b.data.text("coinOffer"), 250, 80);
  ui::button(b.scene, c, "CoinOfferWatch", {{0.5f, 1}, {-150, -60}, {280, 88}}, Palette::kGreen, "+500",
             {ui::bind(b.gm, "FeeCointPromptActive", {"true"})}, "ui_video", 34);
  ui::button(b.scene, c, "CoinOfferSkip", {{0.5f, 1}, {150, -60}, {280, 88}}, Palette::kGrey, "NO, PLAY",
             {ui::bind(b.gm, "FeeCointPromptActive", {"false"})}, "", 30);
  ui::popIn(c, 0.7f).playOnEnable = true;
}

// The rating prompt with five stars, and its thanks.
void rating(HomeBuild& b) {
  // Two separate layers are built, the question and its thanks. They are siblings, so hiding the
  // question does not hide the thanks.
  GameObject& p = ui::layer(b.scene, b.prompts, "RatingPrompt");
  p.setActive(false);
  b.gm.RatingPrompt = &p;
  GameObject& c = modal(b, p, "Rating", {700, 440});
  title(b, c, "RatingQuestion", b.data.text("ratingQuestion"));
  // The manager gets the names of both star pictures so it can swap them on the images in
  // RateStar; all five start with the unlit one.
  b.gm.selectedStar = "ui_star_on";
  b.gm.unselectStar = "ui_star_off";
  for (int i = 0; i < 5; ++i) {
    // The operation receives 1 to 5, while RateStar is indexed from 0: the fourth star passes "4"
    // and its image is RateStar[3].
    const std::string n = std::to_string(i + 1);
    // Subtracting 2 centres the row: the five stars stand at -220, -110, 0, 110 and 220.
    GameObject& star =
        ui::node(b.scene, c, "RateStar" + n, {{0.5f, 0}, {(static_cast<float>(i) - 2) * 110, 190}, {96, 96}});
    auto& img = star.addComponent<engine::Image>();
    img.sprite = "ui_star_off";
    auto& starButton = star.addComponent<engine::Button>();
    // Set before popOnClick, which appends to this list; in the other order the assignment would
    // remove the pop.
    starButton.onClick = {ui::bind(b.gm, "RateStarActive", {n})};
    popOnClick(starButton);
    b.gm.RateStar.push_back(&img);
  }
  // Created without a handler because the HomeShowHide that handles the tap sits on the button's
  // own object and can only be added once that exists. The thanks and reset prompts do the same.
  auto& later =
      ui::button(b.scene, c, "RatingLater", {{0.5f, 1}, {-150, -60}, {260, 84}}, Palette::kGrey, "LATER", {}, "", 30);
  auto& hide = later.gameObject().addComponent<HomeShowHide>();
  hide.target = &p;
  later.onClick = {ui::bind(hide, "Hide")};
  auto& submit = ui::button(b.scene, c, "RatingBtn", {{0.5f, 1}, {150, -60}, {260, 84}}, Palette::kYellow, "SUBMIT",
                            {ui::bind(b.gm, "RatePrompt", {"false"})}, "", 30);
  // SUBMIT starts disabled, so the prompt cannot be sent before a star is chosen unless the
  // manager enables it. RatingBtn is how the manager reaches it.
  submit.interactable = false;
  b.gm.RatingBtn = &submit;
  ui::popIn(c, 0.7f).playOnEnable = true;

  GameObject& t = ui::layer(b.scene, b.prompts, "RatingThankPrompt");
  t.setActive(false);
  b.gm.RatingThankPrompt = &t;
  GameObject& tc = modal(b, t, "RatingThanks", {600, 320});
  ui::image(b.scene, tc, "RatingThanksIcon", {{0.5f, 0}, {0, 70}, {90, 90}}, Palette::kText, 0, "ui_star_on");
  body(b, tc, "RatingThanksText", b.data.text("ratingThanks"), 170, 70);
  auto& ok =
      ui::button(b.scene, tc, "RatingThanksOk", {{0.5f, 1}, {0, -52}, {220, 80}}, Palette::kYellow, "OK", {}, "", 32);
  auto& close = ok.gameObject().addComponent<HomeShowHide>();
  close.target = &t;
  ok.onClick = {ui::bind(close, "Hide")};
  ui::popIn(tc, 0.7f).playOnEnable = true;
}

// The buy-vehicle tutorial: the only way on is buying the first bus.
void buyTutorial(HomeBuild& b) {
  // The card holds only text and a picture; the buy button and the pointer are children of the
  // layer, so they keep their size while the card pops.
  GameObject& p = ui::layer(b.scene, b.prompts, "BuyVehicleTutorial");
  p.setActive(false);
  b.gm.buyVehicleTut = &p;
  // The backdrop's colour is replaced by one with an alpha of 0.45, which lets a little more than
  // half of the garage behind show through.
  ui::backdrop(b.scene, p, "BuyTutDim").getComponent<engine::Image>()->color = Color{0, 0, 0.03f, 0.45f};
  GameObject& c = ui::card(b.scene, p, "BuyTutCard", {{0.5f, 0.5f}, {0, -120}, {720, 220}});
  ui::image(b.scene, c, "BuyTutDriver", {{0, 0.5f}, {90, 0}, {130, 130}}, Palette::kText, 0,
            b.data.drivers.empty() ? "" : b.data.drivers[0]);
  ui::label(b.scene, c, "BuyTutText", {{0, 0.5f}, {180, 0}, {500, 160}, {0, 0.5f}}, b.data.tutorialText, 30, true,
            TextAlign::Left);
  // Used only for the button's caption, with 0 when the catalog is empty. The tap itself passes
  // just "false" to the manager, without the price.
  const int price = b.catalog.vehicles.empty() ? 0 : b.catalog.vehicles[0].price;
  GameObject& pointer =
      ui::image(b.scene, p, "BuyTutPointer", {{0.5f, 1}, {0, -196}, {90, 90}}, Palette::kText, 0, "ui_pointer")
          .gameObject();
  ui::button(b.scene, p, "BuyTutButton", {{0.5f, 1}, {0, -86}, {400, 108}}, Palette::kGreen,
             engine::fmt("BUY {0}", price), {ui::bind(b.gm, "BuyVehicleTutActive", {"false"})}, "ui_coin", 40);
  // The pointer starts 40 units higher and drops towards the button. OutBack carries it slightly
  // past its place before it settles, which gives the bounce.
  auto& bounce = ui::slideIn(pointer, {0, -40}, b.data.pulseSeconds);
  bounce.ease = engine::Tween::Ease::OutBack;
  b.gm.BuyVehicleAnimate = {&ui::fadeIn(p, 0.3f), &ui::popIn(c, 0.6f, 0.4f, 0.1f), &bounce};
}

// The reset confirmation opened from the settings.
void resetConfirm(HomeBuild& b) {
  // No manager field refers to this layer. It is opened and closed only through HomeShowHide
  // helpers, one on CANCEL and one expected on the settings' reset button.
  GameObject& p = ui::layer(b.scene, b.prompts, "ResetConfirm");
  p.setActive(false);
  GameObject& c = modal(b, p, "Reset", {620, 340});
  title(b, c, "ResetTitle", "RESET PROGRESS");
  body(b, c, "ResetText", b.data.text("resetQuestion"), 160, 70);
  auto& cancel =
      ui::button(b.scene, c, "ResetCancel", {{0.5f, 1}, {-145, -56}, {250, 84}}, Palette::kGrey, "CANCEL", {}, "", 30);
  auto& hide = cancel.gameObject().addComponent<HomeShowHide>();
  hide.target = &p;
  cancel.onClick = {ui::bind(hide, "Hide")};
  ui::button(b.scene, c, "ResetAllButton", {{0.5f, 1}, {145, -56}, {250, 84}}, Palette::kRed, "ERASE",
             {ui::bind(b.gm, "ResetAll")}, "", 30);
  ui::popIn(c, 0.7f).playOnEnable = true;
  // The settings button must already exist, so the panels have to be built before the prompts. If
  // the button or its helper is not found, the target is left as it was and building goes on.
  if (GameObject* open = b.scene.findAny("ResetButton"))
    if (auto* show = open->getComponent<HomeShowHide>()) show->target = &p;
}
}  // namespace

// The slots are created before the builders run because four of them write to PromptPanel by
// index.
void buildHomePrompts(HomeBuild& b) {
  b.gm.PromptPanel.assign(5, nullptr);  // index 2 is not used by the Home scene
  noCoins(b);
  info(b);
  privacy(b);
  upgrades(b);
  coinOffer(b);
  rating(b);
  buyTutorial(b);
  resetConfirm(b);
}

}  // namespace scenes
