// The Home scene's full-screen panels 0 to 8: main menu, garage, mode choice, career and time level
// lists, exit, settings and the free-mode level choice.
#include "engine/core/text_format.hpp"
#include "engine/ui/slider.hpp"
#include "scenes/home_build.hpp"
#include "scenes/home_show_hide.hpp"
#include "scenes/menu_ui.hpp"
#include "scenes/home_vehicle_label.hpp"
#include "shell/game_manager.hpp"
#include "shell/quality_manual.hpp"
#include "shell/random_select.hpp"
#include "shell/registration_manager.hpp"
#include "shell/vehicle_upgrader.hpp"

namespace scenes {

namespace {
using engine::Color;
using engine::GameObject;
using engine::TextAlign;
using engine::Tween;
using engine::Vec2;
using ui::Palette;
using ui::Place;

// A panel starts hidden. The caller puts its address into a slot of gm.GamePanel, and the slot's
// index is the number that the SetPanel bindings pass as text.
GameObject& panelRoot(HomeBuild& b, const std::string& name) {
  GameObject& p = ui::layer(b.scene, b.panels, name);
  p.setActive(false);
  return p;
}

// The title bar of a panel: a back button (top left), the title and optionally the coin count
// (top right). `root` is the bar that slides in.
struct Header {
  GameObject* root = nullptr;
  // Stays null when the header is built without the coin count.
  engine::Text* coins = nullptr;
};
// The title is a child of the bar, but the back button and the coin pill hang on the panel itself.
// A slide of `root` therefore moves the bar and title while the other two stay in place and can be
// used at once. `prefix` keeps the object names of the different panels apart.
Header header(HomeBuild& b, GameObject& panel, const std::string& prefix, const std::string& title,
              std::vector<engine::Binding> back, bool coins) {
  Header h;
  // Anchored and pivoted at the top middle. The width of 4000 lets the bar reach both edges of a
  // very wide window, and the height of 104 puts its middle at 52, the y used for the back button
  // and the coin pill.
  GameObject& bar = ui::node(b.scene, panel, prefix + "Header", {{0.5f, 0}, {0, 0}, {4000, 104}, {0.5f, 0}});
  h.root = &bar;
  bar.addComponent<engine::Image>().color = Color{0.03f, 0.05f, 0.1f, 0.6f};
  ui::label(b.scene, bar, prefix + "Title", {{0.5f, 0.5f}, {0, 0}, {700, 80}}, title, 46, true);
  ui::iconButton(b.scene, panel, prefix + "Back", {{0, 0}, {64, 52}, {80, 80}}, Palette::kGrey, "ui_arrow_left",
                 std::move(back));
  if (coins) {
    GameObject& pill = ui::image(b.scene, panel, prefix + "CoinPill", {{1, 0}, {-24, 52}, {240, 66}, {1, 0.5f}},
                                 Color{0.02f, 0.03f, 0.08f, 0.8f}, 33)
                           .gameObject();
    ui::image(b.scene, pill, prefix + "CoinIcon", {{0, 0.5f}, {36, 0}, {56, 56}}, Palette::kText, 0, "ui_coin");
    h.coins = &ui::label(b.scene, pill, prefix + "Coins", {{0, 0.5f}, {74, 0}, {150, 60}, {0, 0.5f}}, "0", 36, true,
                         TextAlign::Left, Palette::kYellow);
  }
  return h;
}

// Appends without clearing, so the order of the calls is the order in the list and a second build
// would list the tweens twice.
void addTweens(GameManager::Tweens& list, std::initializer_list<Tween*> tweens) {
  for (Tween* t : tweens) list.push_back(t);
}

// --- Panel 0: main menu ---
void mainMenu(HomeBuild& b) {
  // Besides its own widgets this panel hands out the way to the others: click targets are given as
  // method names in strings with text arguments, so renaming a bound method means changing its
  // string here too.
  GameManager& gm = b.gm;
  GameObject& p = panelRoot(b, "MainMenu");
  gm.GamePanel[0] = &p;
  ui::image(b.scene, p, "MenuVignette", {{0.5f, 0.5f}, {}, {4000, 720}}, Palette::kText, 0, "ui_vignette");

  engine::Text& title =
      ui::label(b.scene, p, "GameTitle", {{0.5f, 0}, {0, 62}, {400, 84}}, "<color=#ffc81f>BUS</color> RUN", 66, true);
  // A child of the title, so it moves with the title's slide and needs no tween of its own.
  ui::label(b.scene, title.gameObject(), "GameSubtitle", {{0.5f, 1}, {0, 2}, {400, 30}}, "CITY DRIVER", 22, true,
            TextAlign::Center, Palette::kTextSoft);

  // Profile card, top left: opens the profile (the summary, or step 1 on a first visit).
  GameObject& profile = ui::node(b.scene, p, "ProfileCard", {{0, 0}, {24, 24}, {420, 124}, {0, 0}});
  ui::image(b.scene, profile, "ProfileCardBack", {{0.5f, 0.5f}, {}, {420, 124}}, Palette::kPanel, 28);
  auto& profileButton = profile.addComponent<engine::Button>();
  profileButton.onClick = {ui::bind(b.reg, "CompanyPanelActive", {"3"}), ui::bind(b.reg, "ImageSelection")};
  // The ring is a disc behind the picture: a corner radius of 52 is half of 104, and the picture's
  // 96 leaves a yellow edge of (104 - 96) / 2 = 4 on each side.
  ui::image(b.scene, profile, "ProfileRing", {{0, 0.5f}, {66, 0}, {104, 104}}, Palette::kYellow, 52);
  // Shows the first driver picture until another is set. The check for an empty list matters
  // because the built-in lists do not pass through the check in HomeData::load.
  gm.ProfileImage = &ui::image(b.scene, profile, "ProfileImage", {{0, 0.5f}, {66, 0}, {96, 96}}, Palette::kText, 0,
                               b.data.drivers.empty() ? "" : b.data.drivers[0]);
  // The name label is handed to the RegistrationManager, while the picture, level and coin widgets
  // around it go to the GameManager.
  b.reg.ProfileName = &ui::label(b.scene, profile, "ProfileName", {{0, 0}, {132, 34}, {270, 40}, {0, 0.5f}}, "DRIVER",
                                 30, true, TextAlign::Left);
  gm.CurrentLevelText = &ui::label(b.scene, profile, "CurrentLevelText", {{0, 0}, {132, 72}, {120, 32}, {0, 0.5f}},
                                   "Lvl. 0", 24, true, TextAlign::Left, Palette::kYellow);
  gm.CurrentLevelBar =
      &ui::bar(b.scene, profile, "CurrentLevelBar", {{0, 0}, {132, 100}, {260, 18}, {0, 0.5f}}, Palette::kYellow);
  gm.CurrentLevelBar->setFillAmount(0);

  // Coins, top right.
  GameObject& pill = ui::image(b.scene, p, "CoinPill", {{1, 0}, {-24, 56}, {250, 70}, {1, 0.5f}},
                               Color{0.02f, 0.03f, 0.08f, 0.78f}, 35)
                         .gameObject();
  ui::image(b.scene, pill, "CoinIcon", {{0, 0.5f}, {38, 0}, {60, 60}}, Palette::kText, 0, "ui_coin");
  gm.CoinText = &ui::label(b.scene, pill, "CoinText", {{0, 0.5f}, {78, 0}, {160, 64}, {0, 0.5f}}, "0", 38, true,
                           TextAlign::Left, Palette::kYellow);

  // Side buttons, right edge.
  GameObject& side = ui::node(b.scene, p, "SideButtons", {{1, 0.5f}, {-64, 30}, {100, 420}});
  struct Side {
    const char* name;
    const char* icon;
    Color color;
    std::vector<engine::Binding> click;
  };
  const Side sides[] = {{"SettingsButton", "ui_gear", Palette::kGrey, {ui::bind(gm, "SetPanel", {"7"})}},
                        {"InfoButton", "ui_info", Palette::kBlue, {ui::bind(gm, "InfoPrompt", {"true"})}},
                        {"PrivacyButton", "ui_shield", Palette::kGreen, {ui::bind(gm, "PricacyPrompt", {"true"})}},
                        {"ExitButton", "ui_power", Palette::kRed, {ui::bind(gm, "SetPanel", {"6"})}}};
  // Centres run -150, -46, 58 and 162. With buttons 88 high that leaves gaps of 16, and the column
  // spans -194 to 206 inside the node's -210 to 210. A fifth button would need a taller node.
  float y = -150;
  for (const Side& s : sides) {
    ui::iconButton(b.scene, side, s.name, {{0.5f, 0.5f}, {0, y}, {88, 88}}, s.color, s.icon, s.click);
    y += 104;
  }

  // The two big actions, bottom centre.
  GameObject& actions = ui::node(b.scene, p, "MainActions", {{0.5f, 1}, {0, -90}, {760, 120}});
  // This button covers x -360 to -40 and PLAY 0 to 360, so 40 units stay free between them. PLAY
  // leads to panel 2, the mode choice, and does not start a drive by itself.
  ui::button(b.scene, actions, "GarageButton", {{0.5f, 0.5f}, {-200, 6}, {320, 100}}, Palette::kBlue, "GARAGE",
             {ui::bind(gm, "VehiclePanel")}, "ui_bus", 36);
  ui::button(b.scene, actions, "PlayButton", {{0.5f, 0.5f}, {180, 0}, {360, 116}}, Palette::kGreen, "PLAY",
             {ui::bind(gm, "SetPanel", {"2"})}, "ui_play", 46);

  gm.VersionText = &ui::label(b.scene, p, "VersionText", {{0, 1}, {24, -22}, {300, 28}, {0, 0.5f}}, "Version", 20,
                              false, TextAlign::Left, Palette::kTextSoft);

  // The offsets are where the parts start from, and each is large enough to begin off the screen.
  // The profile card ends 24 + 420 = 444 from the left and starts 480 further left; the coin pill
  // reaches 274 in from the right and starts 320 away. When a part grows or moves inward, its
  // offset has to grow too.
  addTweens(gm.HomeAimate, {&ui::fadeIn(p, 0.3f), &ui::slideIn(title.gameObject(), {0, -220}, 0.5f),
                            &ui::slideIn(profile, {-480, 0}, 0.45f, 0.05f), &ui::slideIn(pill, {320, 0}, 0.45f, 0.05f),
                            &ui::slideIn(side, {220, 0}, 0.45f, 0.1f), &ui::slideIn(actions, {0, 260}, 0.5f, 0.1f)});
}

// --- Panel 1: garage ---
void garage(HomeBuild& b) {
  GameManager& gm = b.gm;
  GameObject& p = panelRoot(b, "GaragePanel");
  gm.GamePanel[1] = &p;
  // Leaving the garage also closes the upgrade prompt, which lies on another canvas and is not
  // hidden along with this panel. The DRIVE button below does the same for the same reason.
  Header h = header(b, p, "Garage", "GARAGE",
                    {ui::bind(gm, "UpgradePrompt", {"false"}), ui::bind(gm, "SetPanel", {"0"})}, true);
  // A second coin label besides CoinText of the main menu; a change of the coin count has to reach
  // both.
  gm.WorthCoinText = h.coins;

  // The shown bus's name.
  engine::Text& name = ui::label(b.scene, p, "VehicleName", {{0.5f, 0}, {0, 150}, {700, 60}}, "", 44, true);
  auto& plate = name.gameObject().addComponent<HomeVehicleLabel>();
  plate.nameText = &name;
  // Names are added in catalogue order, so the index of a name is the index of its vehicle.
  for (const auto& v : b.catalog.vehicles) plate.names.push_back(v.name);

  // The arrows are kept as whole objects, not as buttons, so they can be hidden or shown with all
  // their parts. Both must be set before the tweens at the end of this function use them.
  gm.GPrevBtn = &ui::iconButton(b.scene, p, "GPrevBtn", {{0, 0.5f}, {80, 0}, {100, 100}}, Palette::kGrey,
                                "ui_arrow_left", {ui::bind(gm, "PrevVehicle")})
                     .gameObject();
  gm.GNextBtn = &ui::iconButton(b.scene, p, "GNextBtn", {{1, 0.5f}, {-80, 0}, {100, 100}}, Palette::kGrey,
                                "ui_arrow_right", {ui::bind(gm, "NextVehicle")})
                     .gameObject();

  // Holds two alternatives that share the same space: the buy button covers x -190 to 190, DRIVE
  // -20 to 320 and UPGRADE -320 to -40. Nothing is hidden here, so the GameManager has to pick one
  // side for the vehicle shown.
  GameObject& bottom = ui::node(b.scene, p, "GarageBottom", {{0.5f, 1}, {0, -86}, {900, 130}});
  // Locked: the lock mark and the buy button with the price.
  GameObject& lock = ui::node(b.scene, p, "VehicleLockImage", {{0.5f, 0}, {0, 232}, {120, 120}});
  // The lock hangs on the panel and not on the bottom bar, so it does not take part in the bar's
  // slide.
  ui::image(b.scene, lock, "VehicleLockBack", {{0.5f, 0.5f}, {}, {104, 104}}, Color{0.02f, 0.03f, 0.08f, 0.6f}, 52);
  ui::image(b.scene, lock, "VehicleLockIcon", {{0.5f, 0.5f}, {0, -4}, {64, 64}}, Palette::kText, 0, "ui_lock");
  gm.VehicleLockImage = &lock;
  auto& buy = ui::button(b.scene, bottom, "VehicleBuyButton", {{0.5f, 0.5f}, {0, 0}, {380, 108}}, Palette::kGreen, "0",
                         {ui::bind(gm, "BuyVehicle")}, "ui_coin", 40);
  gm.VehicleBuyButton = &buy.gameObject();
  // Relies on ui::button naming its caption after the button with "Label" added. If that naming
  // changes, this lookup and the next one no longer find the caption.
  gm.VehicleBuyText =
      buy.gameObject().transform().find("VehicleBuyButtonLabel")->gameObject().getComponent<engine::Text>();
  // Has to come after the lookup above, because the old name is gone once this line has run.
  buy.gameObject().transform().find("VehicleBuyButtonLabel")->gameObject().setName("VehicleBuyText");
  // Owned: go on to the mode choice, or open the upgrades.
  auto& next =
      ui::button(b.scene, bottom, "VehiclePanelNextButton", {{0.5f, 0.5f}, {150, 0}, {340, 108}}, Palette::kYellow,
                 "DRIVE", {ui::bind(gm, "UpgradePrompt", {"false"}), ui::bind(gm, "SetPanel", {"2"})}, "ui_play", 40);
  gm.VehiclePanelNextButton = &next.gameObject();
  // A child of the DRIVE button, so it appears and disappears with it. Its x of -330 counts from
  // that button's centre at 150, which puts it at -180 in the bar, 20 units to the left of DRIVE.
  ui::button(b.scene, next.gameObject(), "UpgradeToggle", {{0.5f, 0.5f}, {-330, 0}, {280, 96}}, Palette::kBlue,
             "UPGRADE", {ui::bind(gm, "UpgradePrompt")}, "ui_engine", 32);

  addTweens(gm.GarageAimate, {&ui::slideIn(*h.root, {0, -140}, 0.35f), &ui::slideIn(bottom, {0, 240}, 0.45f, 0.05f),
                              &ui::fadeIn(*gm.GPrevBtn, 0.4f, 0.2f), &ui::fadeIn(*gm.GNextBtn, 0.4f, 0.2f),
                              &ui::slideIn(name.gameObject(), {0, -60}, 0.4f, 0.1f)});
}

// A big choice card: coloured, an icon, a title and a line of text.
engine::Button& choiceCard(HomeBuild& b, GameObject& parent, const std::string& name, const Place& at,
                           const HomeData::Card& c, std::vector<engine::Binding> click) {
  // Builds the card in layers on one node that also carries the button, so the click belongs to
  // the whole card. The parts are named from `name`, which should therefore differ between the
  // cards of a row.
  GameObject& o = ui::node(b.scene, parent, name, at);
  auto& back = o.addComponent<engine::Image>();
  // The back has the card's colour at 60 percent. The face over it is 8 units shorter and sits 4
  // higher, so on a card 400 high it covers -200 to 192 and leaves a darker edge of 8 along the
  // bottom, which makes the card look raised.
  back.color = Color{c.color.r * 0.6f, c.color.g * 0.6f, c.color.b * 0.6f, 1};
  back.cornerRadius = 30;
  ui::image(b.scene, o, name + "Face", {{0.5f, 0.5f}, {0, -4}, {at.size.x, at.size.y - 8}}, c.color, 30);
  // A radius of 75 on 150 units gives a disc. Its centre is at 50 + 75 = 125 and the icon's at 78
  // + 48 = 126, so the two must be moved together.
  ui::image(b.scene, o, name + "Glow", {{0.5f, 0}, {0, 50}, {150, 150}, {0.5f, 0}}, Color{1, 1, 1, 0.18f}, 75);
  ui::image(b.scene, o, name + "Icon", {{0.5f, 0}, {0, 78}, {96, 96}, {0.5f, 0}}, Palette::kText, 0, c.icon);
  ui::label(b.scene, o, name + "Title", {{0.5f, 0}, {0, 240}, {at.size.x - 20, 50}}, c.title, 36, true);
  ui::label(b.scene, o, name + "Text", {{0.5f, 0}, {0, 300}, {at.size.x - 36, 70}}, c.text, 22, false,
            TextAlign::Center, Color{1, 1, 1, 0.9f});
  auto& button = o.addComponent<engine::Button>();
  button.onClick = std::move(click);
  return button;
}

// A centred row of `count` cards, each `width` wide with `gap` between them, under a panel's
// header; returns the row and each card's place in it.
struct CardRow {
  // Points to a node of the scene; the struct does not own it.
  GameObject* row;
  std::vector<Place> places;
};
CardRow cardRow(HomeBuild& b, GameObject& panel, const std::string& name, std::size_t count, float width, float gap) {
  // There is one gap fewer than there are cards: four cards of 270 with gaps of 26 give 4 * 296 -
  // 26 = 1158. The row does not wrap, so further cards only make it wider.
  const float total = static_cast<float>(count) * (width + gap) - gap;
  CardRow r{&ui::node(b.scene, panel, name, {{0.5f, 0.5f}, {0, 40}, {total, 400}}), {}};
  for (std::size_t i = 0; i < count; ++i) {
    // Starts at the left end plus half a card. For the four cards above the centres are -444,
    // -148, 148 and 444.
    const float x = -total / 2 + width / 2 + static_cast<float>(i) * (width + gap);
    r.places.push_back({{0.5f, 0.5f}, {x, 0}, {width, 400}});
  }
  return r;
}

// --- Panel 2: mode choice ---
void modes(HomeBuild& b) {
  // The cards come from the settings, so their number and order can change without changes here.
  // Place and delay follow a card's position in the list, while its object name and the argument
  // of SetMode follow its code; two cards with the same code would share both.
  GameManager& gm = b.gm;
  GameObject& p = panelRoot(b, "ModePanel");
  gm.GamePanel[2] = &p;
  Header h = header(b, p, "Mode", "SELECT MODE", {ui::bind(gm, "SetPanel", {"0"})}, false);
  const auto& cards = b.data.modes;
  const CardRow row = cardRow(b, p, "ModeCards", cards.size(), 270, 26);
  addTweens(gm.ModeAimate, {&ui::slideIn(*h.root, {0, -140}, 0.35f)});
  for (std::size_t i = 0; i < cards.size(); ++i) {
    auto& card = choiceCard(b, *row.row, "Mode" + std::to_string(cards[i].code), row.places[i], cards[i],
                            {ui::bind(gm, "SetMode", {std::to_string(cards[i].code)})});
    // Every card starts 0.06 seconds after the one before it, so the fourth waits 0.18 seconds.
    gm.ModeAimate.push_back(&ui::popIn(card.gameObject(), 0.6f, 0.35f, 0.06f * static_cast<float>(i)));
  }
}

// The two tabs above the level lists.
void levelTabs(HomeBuild& b, GameObject& p, const std::string& prefix, bool career) {
  GameObject& tabs = ui::node(b.scene, p, prefix + "Tabs", {{0.5f, 0}, {0, 148}, {520, 64}});
  // Both level panels get both tabs and `career` just decides which one is yellow. Switching goes
  // through the GameManager's own methods for the two lists and not through SetPanel.
  ui::button(b.scene, tabs, prefix + "CareerTab", {{0.5f, 0.5f}, {-130, 0}, {250, 60}},
             career ? Palette::kYellow : Palette::kGrey, "CAREER", {ui::bind(b.gm, "LevelPanel")}, "", 26);
  ui::button(b.scene, tabs, prefix + "TimeTab", {{0.5f, 0.5f}, {130, 0}, {250, 60}},
             career ? Palette::kGrey : Palette::kYellow, "TIME TRIAL", {ui::bind(b.gm, "TimeLevelPanel")}, "", 26);
}

// --- Panel 3: career level list ---
void careerLevels(HomeBuild& b) {
  // Fills several lists of the GameManager side by side: button images, numbers, lock, play and
  // done marks. Each gets exactly one entry per level, so index i means the same level in all of
  // them; a new kind of mark must keep to that.
  GameManager& gm = b.gm;
  GameObject& p = panelRoot(b, "CareerPanel");
  gm.GamePanel[3] = &p;
  Header h = header(b, p, "Career", "CAREER", {ui::bind(gm, "SetPanel", {"2"})}, false);
  levelTabs(b, p, "Career", true);
  // The sprite names and colours are stored in the GameManager and read back in the loop below, so
  // they must be set first. A later refresh can then use the same look.
  gm.LevelBtnUnLock = "lvl_open";
  gm.LevelBtnLock = "lvl_locked";
  gm.LevelLockedColor = Color{0.62f, 0.66f, 0.76f, 1};
  gm.LevelUnLockedColor = Palette::kText;
  const int count = b.data.careerLevels;
  const int cols = 5;
  // Rounds up, so a part-filled last row counts: 20 levels give 4 rows, 21 give 5.
  const int rows = (count + cols - 1) / cols;
  const Vec2 cell{150, 104}, step{172, 118};
  // The grid hangs from its top edge at 236, just below the tabs. Four rows of 118 make it 472
  // high, so it ends at 708.
  GameObject& grid = ui::node(b.scene, p, "CareerGrid",
                              {{0.5f, 0}, {0, 236}, {step.x * cols, step.y * static_cast<float>(rows)}, {0.5f, 0}});
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    // Columns are centred on 0 at -344, -172, 0, 172 and 344. The row comes from a whole-number
    // division: i = 7 is column 2 of row 1, so x = 0 and y = 118 + 59 = 177.
    const float x = (static_cast<float>(i % cols) - (cols - 1) / 2.0f) * step.x;
    const float y = static_cast<float>(i / cols) * step.y + step.y / 2;
    GameObject& cellObj = ui::node(b.scene, grid, "Level" + n, {{0.5f, 0}, {x, y}, cell});
    auto& back = cellObj.addComponent<engine::Image>();
    back.sprite = "lvl_open";
    gm.LevelButtomImage.push_back(&back);
    // SetLevel gets the index counted from 0, while the number shown is one higher: the cell
    // reading 08 passes "7".
    cellObj.addComponent<engine::Button>().onClick = {ui::bind(gm, "SetLevel", {n})};
    gm.LevelText.push_back(
        &ui::label(b.scene, cellObj, "LevelText" + n, {{0.5f, 0}, {0, 36}, {140, 56}}, "", 44, true));
    gm.LevelLockedImage.push_back(
        &ui::image(b.scene, cellObj, "LevelLock" + n, {{0.5f, 1}, {0, -22}, {34, 34}}, Palette::kText, 0, "ui_lock")
             .gameObject());
    // Takes the same spot as the lock, so the two must not be visible together; below they are set
    // to opposite states.
    gm.LevelPlayImage.push_back(
        &ui::image(b.scene, cellObj, "LevelPlay" + n, {{0.5f, 1}, {0, -22}, {30, 30}}, Palette::kText, 0, "ui_play")
             .gameObject());
    gm.LevelCompleteImage.push_back(
        &ui::image(b.scene, cellObj, "LevelDone" + n, {{1, 0}, {-14, 14}, {40, 40}}, Palette::kText, 0, "ui_check")
             .gameObject());
    gm.LevelCompleteImage.back()->setActive(false);
    // Until the list is first refreshed it shows a fresh save: levels 1 and 2 open.
    const bool locked = i > 1;
    // One digit gets a leading zero: i = 8 shows 09 and i = 9 shows 10.
    gm.LevelText.back()->text = engine::fmt(i < 9 ? "0{0}" : "{0}", i + 1);
    gm.LevelText.back()->color = locked ? gm.LevelLockedColor : gm.LevelUnLockedColor;
    gm.LevelLockedImage.back()->setActive(locked);
    gm.LevelPlayImage.back()->setActive(!locked);
    back.sprite = locked ? gm.LevelBtnLock : gm.LevelBtnUnLock;
  }
  addTweens(gm.LevelAimate, {&ui::slideIn(*h.root, {0, -140}, 0.35f), &ui::fadeIn(grid, 0.35f, 0.05f),
                             &ui::popIn(grid, 0.9f, 0.4f, 0.05f)});
}

// --- Panel 4: time level list ---
void timeLevels(HomeBuild& b) {
  // Unlike the career list, no cell is handed to the GameManager and there are no lock or done
  // marks, so the cells keep the open look they get here.
  GameManager& gm = b.gm;
  GameObject& p = panelRoot(b, "TimePanel");
  gm.GamePanel[4] = &p;
  Header h = header(b, p, "Time", "TIME TRIAL", {ui::bind(gm, "SetPanel", {"2"})}, false);
  levelTabs(b, p, "Time", false);
  const int count = b.data.timeLevels;
  const int cols = 3;
  const Vec2 step{250, 130};
  // The height is fixed and not worked out from the count: nine levels fill three rows of 130,
  // which is 390 of the 400.
  GameObject& grid = ui::node(b.scene, p, "TimeGrid", {{0.5f, 0}, {0, 236}, {step.x * cols, 400}, {0.5f, 0}});
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    // Same layout as the career grid with three columns, here at -250, 0 and 250.
    const float x = (static_cast<float>(i % cols) - (cols - 1) / 2.0f) * step.x;
    const float y = static_cast<float>(i / cols) * step.y + step.y / 2;
    GameObject& cellObj = ui::node(b.scene, grid, "TimeLevel" + n, {{0.5f, 0}, {x, y}, {226, 112}});
    cellObj.addComponent<engine::Image>().sprite = "lvl_open";
    cellObj.addComponent<engine::Button>().onClick = {ui::bind(gm, "SetTimeLevel", {n})};
    ui::image(b.scene, cellObj, "TimeLevelIcon" + n, {{0, 0.5f}, {52, -4}, {56, 56}}, Palette::kText, 0, "ui_clock");
    ui::label(b.scene, cellObj, "TimeLevelText" + n, {{0, 0.5f}, {150, -4}, {110, 60}}, engine::fmt("0{0}", i + 1), 44,
              true);
  }
  addTweens(gm.LevelTimeAimate, {&ui::slideIn(*h.root, {0, -140}, 0.35f), &ui::fadeIn(grid, 0.35f, 0.05f),
                                 &ui::popIn(grid, 0.9f, 0.4f, 0.05f)});
}

// --- Panel 6: exit ---
void exitPanel(HomeBuild& b) {
  GameManager& gm = b.gm;
  GameObject& p = panelRoot(b, "ExitPanel");
  // Slot 6, not 5: buildHomePanels leaves slot 5 empty in this scene.
  gm.GamePanel[6] = &p;
  ui::backdrop(b.scene, p, "ExitDim");
  GameObject& c = ui::card(b.scene, p, "ExitCard", {{0.5f, 0.5f}, {0, 0}, {640, 560}});
  // The wording comes from the settings; if the key is missing there, the key itself appears on
  // the card.
  ui::label(b.scene, c, "ExitQuestion", {{0.5f, 0}, {0, 56}, {560, 60}}, b.data.text("exitQuestion"), 44, true);
  ui::label(b.scene, c, "ExitAdCaption", {{0.5f, 0}, {0, 108}, {560, 36}}, b.data.text("exitAdCaption"), 26, false,
            TextAlign::Center, Palette::kTextSoft);
  // 448 by 252 is a 16:9 picture. It covers 142 to 394 from the card's top, and the buttons start
  // at 454.
  GameObject& picture = ui::node(b.scene, c, "ExitAdPicture", {{0.5f, 0}, {0, 268}, {448, 252}});
  auto& ad = picture.addComponent<engine::Image>();
  picture.addComponent<engine::Button>().onClick = {ui::bind(gm, "ExitAds")};
  auto& pick = picture.addComponent<RandomSelect>();
  // The image gets no sprite here; the RandomSelect is given both the image and the list of names
  // to choose from.
  pick.ExitAd = &ad;
  pick.ExitAdImage = b.data.exitPictures;
  ui::button(b.scene, c, "ExitStay", {{0.5f, 1}, {-150, -62}, {270, 88}}, Palette::kGreen, "STAY",
             {ui::bind(gm, "SetPanel", {"0"})}, "", 34);
  ui::button(b.scene, c, "ExitQuit", {{0.5f, 1}, {150, -62}, {270, 88}}, Palette::kRed, "QUIT",
             {ui::bind(gm, "QuitGame")}, "ui_power", 34);
  // The fade covers the whole panel with its dimmed background, while the pop moves just the card.
  addTweens(gm.ExitAnimate, {&ui::fadeIn(p, 0.25f), &ui::popIn(c, 0.7f, 0.35f)});
}

// A row title of the settings card.
void settingsRow(HomeBuild& b, GameObject& parent, const std::string& name, float y, const std::string& title) {
  // `y` is the middle of the row, counted from the card's top. The controls of a row use the same
  // y, which keeps them level with the title.
  ui::label(b.scene, parent, name, {{0, 0}, {48, y}, {220, 50}, {0, 0.5f}}, title, 28, true, TextAlign::Left,
            Palette::kTextSoft);
}

// A selectable option: a face, an icon and caption, and a mark shown while it is the chosen one.
engine::Image& option(HomeBuild& b, GameObject& parent, const std::string& name, const Place& at,
                      const std::string& icon, const std::string& caption, std::vector<engine::Binding> click) {
  auto& face = ui::button(b.scene, parent, name, at, Palette::kPanelLight, caption, std::move(click), icon, 24);
  engine::Image& mark =
      ui::image(b.scene, face.gameObject(), name + "Mark", {{1, 0}, {-6, 6}, {40, 40}}, Palette::kText, 0, "ui_check");
  // Switches off the image and not its object, so the mark has to be shown again through
  // setEnabled. Both options of a pair start unmarked until the GameManager sets the stored state.
  mark.setEnabled(false);
  return mark;
}

// --- Panel 7: settings ---
void settings(HomeBuild& b) {
  GameManager& gm = b.gm;
  GameObject& p = panelRoot(b, "SettingsPanel");
  gm.GamePanel[7] = &p;
  Header h = header(b, p, "Settings", "SETTINGS", {ui::bind(gm, "SetPanel", {"0"})}, false);
  // The card covers 134 to 694, which leaves 30 units below the title bar.
  GameObject& c = ui::card(b.scene, p, "SettingsCard", {{0.5f, 0}, {0, 414}, {1100, 560}});

  settingsRow(b, c, "SoundRow", 70, "SOUND");
  gm.soundOn = &option(b, c, "SoundOnButton", {{0, 0}, {380, 70}, {180, 76}}, "ui_sound_on", "ON",
                       {ui::bind(gm, "SetSound", {"true"})});
  gm.soundOff = &option(b, c, "SoundOffButton", {{0, 0}, {580, 70}, {180, 76}}, "ui_sound_off", "OFF",
                        {ui::bind(gm, "SetSound", {"false"})});
  GameObject& slider = ui::node(b.scene, c, "SoundSlider", {{0, 0}, {870, 70}, {300, 40}});
  auto& s = slider.addComponent<engine::Slider>();
  // Puts the handle at full without a notification, and before the handler is attached, so
  // building the panel does not call SetSound and change the player's setting.
  s.setValueWithoutNotify(1);
  // SetSound serves three controls and tells them apart by its text: "true" and "false" from the
  // buttons, "slider" from here.
  s.onValueChanged = {ui::bind(gm, "SetSound", {"slider"})};
  gm.SoundSlider = &s;

  settingsRow(b, c, "ControlsRow", 196, "CONTROLS");
  // The control codes start at 1, unlike the panel and quality numbers, which start at 0.
  gm.SteerControlImage = &option(b, c, "SteerControlButton", {{0, 0}, {380, 196}, {220, 96}}, "ui_wheel", "WHEEL",
                                 {ui::bind(gm, "SetControls", {"1"})});
  gm.KeyControlImage = &option(b, c, "KeyControlButton", {{0, 0}, {620, 196}, {220, 96}}, "ui_pedals", "BUTTONS",
                               {ui::bind(gm, "SetControls", {"2"})});
  gm.AccelControlImage = &option(b, c, "AccelControlButton", {{0, 0}, {860, 196}, {220, 96}}, "ui_tilt", "TILT",
                                 {ui::bind(gm, "SetControls", {"3"})});

  settingsRow(b, c, "QualityRow", 330, "GRAPHICS");
  gm.QualtiyOnImage = "q_on";
  gm.QualtiyOffImage = "q_off";
  // The number of buttons is fixed at six whatever the settings hold. With five names the last
  // button shows "5", and a seventh name is not used. The centres run from 330 to 950 in steps of
  // 124, so the last button ends at 1008 of the card's 1100.
  for (int i = 0; i < 6; ++i) {
    const std::string n = std::to_string(i);
    const float x = 330 + static_cast<float>(i) * 124;
    GameObject& q = ui::node(b.scene, c, "QualityButton" + n, {{0, 0}, {x, 330}, {116, 64}});
    auto& img = q.addComponent<engine::Image>();
    img.sprite = "q_off";
    // Goes to the QualityManual and not to the GameManager; the images, however, are listed in the
    // GameManager, where the position in the list is the quality level.
    q.addComponent<engine::Button>().onClick = {ui::bind(b.quality, "SetQuality", {n})};
    const std::string name =
        i < static_cast<int>(b.data.qualityNames.size()) ? b.data.qualityNames[static_cast<std::size_t>(i)] : n;
    ui::label(b.scene, q, "QualityName" + n, {{0.5f, 0.5f}, {}, {112, 60}}, name, 19, true);
    gm.QualtiyImage.push_back(&img);
  }

  settingsRow(b, c, "MoreRow", 460, "MORE");
  ui::button(b.scene, c, "RateUsButton", {{0, 0}, {420, 460}, {260, 80}}, Palette::kYellow, "RATE US",
             {ui::bind(gm, "RatePrompt", {"true"})}, "ui_star_on", 28);
  // Made without a click action because its target, the HomeShowHide, sits on the button's own
  // object and can be added only once the button exists. The action follows two statements later.
  auto& reset = ui::button(b.scene, c, "ResetButton", {{0, 0}, {720, 460}, {300, 80}}, Palette::kRed, "RESET PROGRESS",
                           {}, "", 26);
  auto& confirm = reset.gameObject().addComponent<HomeShowHide>();
  reset.onClick = {ui::bind(confirm, "Show")};
  addTweens(gm.SettingAnimate,
            {&ui::slideIn(*h.root, {0, -140}, 0.35f), &ui::fadeIn(c, 0.3f), &ui::popIn(c, 0.85f, 0.35f)});
}

// --- Panel 8: free-mode level choice ---
void freeMode(HomeBuild& b) {
  GameManager& gm = b.gm;
  GameObject& p = panelRoot(b, "FreeModePanel");
  gm.GamePanel[8] = &p;
  Header h = header(b, p, "FreeMode", "FREE RIDE", {ui::bind(gm, "SetPanel", {"2"})}, false);
  const auto& cards = b.data.freeModeLevels;
  const CardRow row = cardRow(b, p, "FreeModeCards", cards.size(), 380, 40);
  addTweens(gm.FreeModeAnimate, {&ui::slideIn(*h.root, {0, -140}, 0.35f)});
  for (std::size_t i = 0; i < cards.size(); ++i) {
    // Works on a copy, since the shared settings are const and the look is replaced below.
    HomeData::Card c = cards[i];
    // The look goes by position: the first card is green with a bus, later ones are blue with a
    // wheel. An icon or colour given for these cards in home.json therefore has no effect here.
    c.icon = i == 0 ? "ui_bus" : "ui_wheel";
    c.color = i == 0 ? Color{0.2f, 0.72f, 0.36f, 1} : Color{0.16f, 0.48f, 0.95f, 1};
    // The object name uses the position, but SetFreeModeLevel gets the code from the settings, so
    // reordering the cards does not change what each one starts.
    auto& card = choiceCard(b, *row.row, "FreeLevel" + std::to_string(i), row.places[i], c,
                            {ui::bind(gm, "SetFreeModeLevel", {std::to_string(c.code)})});
    gm.FreeModeAnimate.push_back(&ui::popIn(card.gameObject(), 0.6f, 0.35f, 0.08f * static_cast<float>(i)));
  }
}
}  // namespace

// Slots are made before the builders run, since each builder writes to its own index. The other
// lists only grow, so this should run once per GameManager. Slot 5 stays null, and code that walks
// over the panels has to allow for that.
void buildHomePanels(HomeBuild& b) {
  b.gm.GamePanel.assign(9, nullptr);  // panel 5 exists only in the play scene
  mainMenu(b);
  garage(b);
  modes(b);
  careerLevels(b);
  timeLevels(b);
  exitPanel(b);
  settings(b);
  freeMode(b);
}

}  // namespace scenes
