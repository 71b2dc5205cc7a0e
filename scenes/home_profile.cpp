// The profile steps of the Home scene (frame, company, driver, summary), their notices and the
// overlay shown while the profile is not complete.
#include "engine/ui/input_field.hpp"
#include "scenes/home_build.hpp"
#include "scenes/menu_ui.hpp"
#include "shell/registration_manager.hpp"

namespace scenes {

namespace {
using engine::Color;
using engine::GameObject;
using engine::TextAlign;
using ui::Palette;

// Every step gets the same centred 960 by 600 rectangle as the card in buildHomeProfile, so
// positions inside a step line up with the card although the step is a child of the top canvas and
// not of the card. It starts inactive.
GameObject& step(HomeBuild& b, const std::string& name) {
  GameObject& s = ui::node(b.scene, b.top, name, {{0.5f, 0.5f}, {0, 20}, {960, 600}});
  s.setActive(false);
  return s;
}

// The operation is bound by its name on the registration manager and runs when editing ends. The
// field starts at x 170, just where the NAME label ends (60 + 110), so the two have to be moved
// together.
engine::InputField& field(HomeBuild& b, GameObject& parent, const std::string& name, const std::string& hint,
                          const std::string& op) {
  GameObject& o = ui::node(b.scene, parent, name, {{0, 0}, {170, 180}, {440, 68}, {0, 0.5f}});
  auto& f = o.addComponent<engine::InputField>();
  f.placeholder = hint;
  f.onEndEdit.push_back(ui::bind(b.reg, op));
  return f;
}

// Picture choices: a row of buttons showing the offered pictures.
void options(HomeBuild& b, GameObject& parent, const std::string& prefix, const std::vector<std::string>& sprites,
             const std::string& op, std::vector<engine::Image*>& images) {
  // The index i ties three things together: the picture in sprites, the text argument the button
  // passes to the operation, and the entry in images. Tapping the third button therefore calls the
  // operation with "2".
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    const std::string n = std::to_string(i);
    // Buttons are 96 wide and 108 apart, which leaves 12 between them: index 0 gives x 104 and
    // index 5 gives 104 + 5 * 108 = 644.
    const float x = 104 + static_cast<float>(i % 6) * 108;
    GameObject& o = ui::node(b.scene, parent, prefix + n, {{0, 0}, {x, 350}, {96, 96}});
    o.addComponent<engine::Image>().color = Palette::kPanelLight;
    o.getComponent<engine::Image>()->cornerRadius = 20;
    o.addComponent<engine::Button>().onClick = {ui::bind(b.reg, op, {n})};
    // Entries are appended in picture order, so images[i] shows sprites[i] as long as the list was
    // empty before the call.
    images.push_back(
        &ui::image(b.scene, o, prefix + "Picture" + n, {{0.5f, 0.5f}, {}, {80, 80}}, Palette::kText, 0, sprites[i]));
  }
}

// The preview at the right of a step: the chosen picture and the saved name.
void preview(HomeBuild& b, GameObject& parent, const std::string& prefix, engine::Image*& img, engine::Text*& name,
             const std::string& sprite) {
  // The image and name parameters are references to pointers, so the caller's own manager fields
  // are set here. The name starts empty because no saved name is read while building.
  GameObject& box =
      ui::image(b.scene, parent, prefix + "Preview", {{1, 0}, {-130, 290}, {180, 240}}, Palette::kPanelLight, 24)
          .gameObject();
  img = &ui::image(b.scene, box, prefix + "Img", {{0.5f, 0}, {0, 96}, {140, 140}}, Palette::kText, 0, sprite);
  name = &ui::label(b.scene, box, prefix + "Name", {{0.5f, 1}, {0, -28}, {190, 40}}, "", 24, true);
}

// Needs CompanyPanels already sized and CompSpriteOption already filled, both done at the start of
// buildHomeProfile. Slot 1 is this step, and NEXT asks the manager for panel 2 by passing the
// number as text.
void companyStep(HomeBuild& b) {
  RegistrationManager& r = b.reg;
  GameObject& s = step(b, "CompanyStep");
  r.CompanyPanels[1] = &s;
  ui::label(b.scene, s, "CompanyStepTitle", {{0, 0}, {60, 112}, {500, 40}, {0, 0.5f}}, "STEP 1 OF 3  -  COMPANY", 24,
            true, TextAlign::Left, Palette::kYellow);
  ui::label(b.scene, s, "CompanyNameLabel", {{0, 0}, {60, 180}, {110, 40}, {0, 0.5f}}, "NAME", 28, true,
            TextAlign::Left);
  r.EnterName = &field(b, s, "EnterName", "Company name", "CompanyName");
  ui::label(b.scene, s, "CompanyLogoLabel", {{0, 0}, {60, 262}, {300, 40}, {0, 0.5f}}, "CHOOSE A LOGO", 26, true,
            TextAlign::Left, Palette::kTextSoft);
  options(b, s, "CompOption", r.CompSpriteOption, "SelectComImage", r.CompImgOption);
  // The first logo is shown until another is set. An empty list gives an empty sprite name, so
  // element 0 is not read when it does not exist.
  preview(b, s, "MainComp", r.MainCompImg, r.MainCompName, r.CompSpriteOption.empty() ? "" : r.CompSpriteOption[0]);
  ui::button(b.scene, s, "CompanyNext", {{1, 1}, {-150, -62}, {240, 84}}, Palette::kGreen, "NEXT",
             {ui::bind(r, "CompanyPanel", {"2"})}, "ui_arrow_right", 32);
}

// Built like companyStep but with the driver's fields and slot 2, so BACK passes 1 and NEXT passes
// 3. The panel numbers in these bindings must follow the slots if a step is ever added or moved.
void driverStep(HomeBuild& b) {
  RegistrationManager& r = b.reg;
  GameObject& s = step(b, "DriverStep");
  r.CompanyPanels[2] = &s;
  ui::label(b.scene, s, "DriverStepTitle", {{0, 0}, {60, 112}, {500, 40}, {0, 0.5f}}, "STEP 2 OF 3  -  DRIVER", 24,
            true, TextAlign::Left, Palette::kYellow);
  ui::label(b.scene, s, "DriverNameLabel", {{0, 0}, {60, 180}, {110, 40}, {0, 0.5f}}, "NAME", 28, true,
            TextAlign::Left);
  r.EnterDrivName = &field(b, s, "EnterDrivName", "Driver name", "DriverName");
  ui::label(b.scene, s, "DriverFaceLabel", {{0, 0}, {60, 262}, {300, 40}, {0, 0.5f}}, "CHOOSE A PICTURE", 26, true,
            TextAlign::Left, Palette::kTextSoft);
  options(b, s, "DrivOption", r.DrivSpriteOption, "SelectDrivImage", r.DrivImgOption);
  preview(b, s, "MainDriv", r.MainDrivImg, r.MainDrivName, r.DrivSpriteOption.empty() ? "" : r.DrivSpriteOption[0]);
  ui::button(b.scene, s, "DriverBack", {{0, 1}, {150, -62}, {240, 84}}, Palette::kGrey, "BACK",
             {ui::bind(r, "CompanyPanel", {"1"})}, "ui_arrow_left", 32);
  ui::button(b.scene, s, "DriverNext", {{1, 1}, {-150, -62}, {240, 84}}, Palette::kGreen, "NEXT",
             {ui::bind(r, "CompanyPanel", {"3"})}, "ui_arrow_right", 32);
}

// Shows both choices side by side through image and text fields of its own, separate from the
// previews of steps 1 and 2, so the manager has to update these as well when a choice changes.
void summaryStep(HomeBuild& b) {
  RegistrationManager& r = b.reg;
  GameObject& s = step(b, "SummaryStep");
  r.CompanyPanels[3] = &s;
  ui::label(b.scene, s, "SummaryTitle", {{0, 0}, {60, 112}, {500, 40}, {0, 0.5f}}, "STEP 3 OF 3  -  ALL SET?", 24, true,
            TextAlign::Left, Palette::kYellow);
  // Builds one box and stores its picture and name in the manager fields passed by reference. The
  // boxes are placed at -200 and 200, so 400 apart; with a width of 340 that leaves 60 between
  // them.
  auto badge = [&](const std::string& prefix, float x, const std::string& caption, engine::Image*& img,
                   engine::Text*& name, const std::string& sprite) {
    GameObject& box =
        ui::image(b.scene, s, prefix + "Box", {{0.5f, 0}, {x, 310}, {340, 300}}, Palette::kPanelLight, 26).gameObject();
    ui::label(b.scene, box, prefix + "Caption", {{0.5f, 0}, {0, 32}, {300, 36}}, caption, 22, true, TextAlign::Center,
              Palette::kTextSoft);
    img = &ui::image(b.scene, box, prefix + "Img", {{0.5f, 0}, {0, 136}, {150, 150}}, Palette::kText, 0, sprite);
    name = &ui::label(b.scene, box, prefix + "Name", {{0.5f, 1}, {0, -36}, {320, 44}}, "", 30, true);
  };
  badge("FinalComp", -200, "COMPANY", r.FinalCompImg, r.FinalCompName,
        r.CompSpriteOption.empty() ? "" : r.CompSpriteOption[0]);
  badge("FinalDriv", 200, "DRIVER", r.FinalDrivImg, r.FinalDrivName,
        r.DrivSpriteOption.empty() ? "" : r.DrivSpriteOption[0]);
  // EDIT returns to step 1 and not step 2, so the player passes through both the company and the
  // driver again.
  ui::button(b.scene, s, "SummaryEdit", {{0, 1}, {150, -62}, {240, 84}}, Palette::kGrey, "EDIT",
             {ui::bind(r, "CompanyPanel", {"1"})}, "", 32);
  ui::button(b.scene, s, "SummaryFinish", {{1, 1}, {-150, -62}, {260, 84}}, Palette::kYellow, "FINISH",
             {ui::bind(r, "CompanyPanelActive")}, "ui_check", 32);
}

// The notice hangs from the top canvas and not from a step, so it does not depend on which step is
// active. It is built hidden, and the caller keeps the returned object.
GameObject& toast(HomeBuild& b, const std::string& name, const std::string& text) {
  GameObject& t =
      ui::image(b.scene, b.top, name, {{0.5f, 1}, {0, -70}, {620, 72}}, Color{0.85f, 0.25f, 0.22f, 0.95f}, 36)
          .gameObject();
  ui::label(b.scene, t, name + "Text", {{0.5f, 0.5f}, {}, {600, 64}}, text, 28, true);
  t.setActive(false);
  return t;
}
}  // namespace

// Order matters: picture lists and panel slots come first because the steps read them, then the
// frame, then the steps, and last the animations, which need the finished steps.
void buildHomeProfile(HomeBuild& b) {
  RegistrationManager& r = b.reg;
  r.CompSpriteOption = b.data.companies;
  r.DrivSpriteOption = b.data.drivers;
  // Slot 0 is the frame and slots 1 to 3 are the steps. The steps write by index, so the vector
  // must have its four entries before they are built.
  r.CompanyPanels.assign(4, nullptr);

  GameObject& frame = ui::layer(b.scene, b.top, "ProfileFrame");
  frame.setActive(false);
  r.CompanyPanels[0] = &frame;
  ui::backdrop(b.scene, frame, "ProfileDim");
  GameObject& c = ui::card(b.scene, frame, "ProfileCardFrame", {{0.5f, 0.5f}, {0, 20}, {960, 600}});
  ui::label(b.scene, c, "ProfileTitle", {{0, 0}, {60, 54}, {600, 60}, {0, 0.5f}}, "YOUR COMPANY", 44, true,
            TextAlign::Left);
  ui::iconButton(b.scene, c, "ProfileClose", {{1, 0}, {-54, 54}, {68, 68}}, Palette::kGrey, "ui_close",
                 {ui::bind(r, "DeactivatePanel")});
  // The box is anchored to the card's top edge and hung by its own bottom edge, so it sits above
  // the card like a tab, 2 units clear of it.
  GameObject& claim =
      ui::image(b.scene, c, "HideClaim", {{0.5f, 0}, {0, -2}, {620, 46}, {0.5f, 1}}, Color{1.0f, 0.78f, 0.12f, 1}, 18)
          .gameObject();
  ui::label(b.scene, claim, "HideClaimText", {{0.5f, 0.5f}, {}, {600, 40}}, b.data.text("profileIncomplete"), 22, true,
            TextAlign::Center, Palette::kTextDark);
  claim.setActive(false);
  r.HideClaim = &claim;

  companyStep(b);
  driverStep(b);
  summaryStep(b);
  // Entry i animates CompanyPanels[i], so both lists must keep the same order. The frame's entry
  // pops only the card, which leaves the dimmed backdrop at full size. The step pointers are
  // dereferenced here, so this must stay below the three step calls.
  r.RegPanelAnimate = {&ui::popIn(c, 0.85f, 0.3f), &ui::fadeIn(*r.CompanyPanels[1], 0.3f),
                       &ui::fadeIn(*r.CompanyPanels[2], 0.3f), &ui::fadeIn(*r.CompanyPanels[3], 0.3f)};
  r.Toast1 = &toast(b, "Toast1", b.data.text("companyToast"));
  r.Toast2 = &toast(b, "Toast2", b.data.text("driverToast"));
}

}  // namespace scenes
