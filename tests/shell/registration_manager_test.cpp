// The company and driver profile steps.
#include "shell/registration_manager.hpp"

#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "tests/shell/shell_fixture.hpp"

namespace test {
namespace {

// Extends the shell scene with a registration manager and all the widgets it refers to, so the
// profile steps run next to the real game manager.
class ProfileTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // The shell's builder is copied before build is replaced, and the new builder holds that copy
    // by value. Calling build from inside would call the new builder itself without end.
    auto shell = build;
    build = [this, shell](engine::Scene& sc) {
      shell(sc);
      // Names the scene under construction while the helpers below create their objects, and is
      // cleared again once everything is in place.
      building = &sc;
      auto& r = obj("RegistrationManager").addComponent<RegistrationManager>();
      reg = &r;
      r.EnterName = &obj("EnterName").addComponent<engine::InputField>();
      r.EnterDrivName = &obj("EnterDrivName").addComponent<engine::InputField>();
      r.MainCompName = text("MainCompName");
      r.MainDrivName = text("MainDrivName");
      r.FinalCompName = text("FinalCompName");
      r.FinalDrivName = text("FinalDrivName");
      r.ProfileName = text("ProfileName");
      r.MainCompImg = image("MainCompImg");
      r.MainDrivImg = image("MainDrivImg");
      r.FinalCompImg = image("FinalCompImg");
      r.FinalDrivImg = image("FinalDrivImg");
      // Three pictures of each kind, named by index, so a test can tell from the sprite name which
      // one was chosen.
      for (int i = 0; i < 3; ++i) {
        r.CompSpriteOption.push_back("logo" + std::to_string(i));
        r.DrivSpriteOption.push_back("face" + std::to_string(i));
        r.CompImgOption.push_back(image("CompOption" + std::to_string(i)));
        r.DrivImgOption.push_back(image("DrivOption" + std::to_string(i)));
      }
      for (int i = 0; i < 4; ++i) {
        engine::GameObject& p = obj("Step" + std::to_string(i));
        // The steps, the overlay and the notices all begin hidden, so whatever a test finds shown
        // was opened by the manager.
        p.setActive(false);
        r.CompanyPanels.push_back(&p);
        r.RegPanelAnimate.push_back(tweenOn(p));
      }
      r.HideClaim = &obj("HideClaim");
      r.HideClaim->setActive(false);
      r.Toast1 = &obj("Toast1");
      r.Toast2 = &obj("Toast2");
      r.Toast1->setActive(false);
      r.Toast2->setActive(false);
      building = nullptr;
    };
  }
  // Calls a method of the registration manager by name, as run does for the game manager. A failed
  // ASSERT leaves this helper but not the calling test.
  void op(const std::string& name, const std::vector<std::string>& args = {}) {
    auto r = call(*reg, name, args);
    ASSERT_TRUE(r.ok) << r.text;
  }
  bool step(int i) const { return reg->CompanyPanels[static_cast<std::size_t>(i)]->activeSelf(); }
  // Typing alone saves nothing; the CompanyName call takes the text from the field, shortens it
  // and stores it.
  void typeCompany(const std::string& s) {
    reg->EnterName->setText(s);
    op("CompanyName");
  }
  // Set by the builder at each start and null before the first one. The scene owns the component.
  RegistrationManager* reg = nullptr;
};

// With no finished profile, steps 0 and 1 are open together and the overlay is shown.
TEST_F(ProfileTest, FirstVisitOpensTheCompanyStepWithTheOverlay) {
  startScene();
  op("ImageSelection");
  EXPECT_TRUE(step(0));
  EXPECT_TRUE(step(1));
  EXPECT_FALSE(step(2));
  EXPECT_TRUE(shown(reg->HideClaim));
  // The final labels show a placeholder as long as no name is saved.
  EXPECT_EQ(reg->FinalCompName->text, "Company Name Empty");
  EXPECT_EQ(reg->FinalDrivName->text, "Driver Name Empty");
  EXPECT_EQ(reg->CompImgOption[2]->sprite, "logo2");
  EXPECT_EQ(reg->DrivImgOption[1]->sprite, "face1");
}

TEST_F(ProfileTest, NamesAreCutToFourteenUnitsWithoutSplittingACharacter) {
  struct Case {
    std::string typed, saved;
  };
  const std::string e = "\xC3\xA9";            // é: two bytes, one unit
  const std::string bus = "\xF0\x9F\x9A\x8C";  // a four-byte character: two units
  // The limit is 14 UTF-16 units, not bytes. "Café Transport" is 14 units though 15 bytes, so it
  // stays whole. After 13 letters a two-unit character would reach 15 and is dropped entirely,
  // leaving 13; after 12 letters it ends exactly at 14 and stays.
  for (const Case& c :
       {Case{"Blue Line Express Co", "Blue Line Expr"}, Case{"Fourteen chars", "Fourteen chars"},
        Case{"Caf" + e + " Transport Co", "Caf" + e + " Transport"}, Case{"Thirteen char" + bus, "Thirteen char"},
        Case{"Twelve chars" + bus, "Twelve chars" + bus}, Case{"", ""}}) {
    startScene();
    typeCompany(c.typed);
    EXPECT_EQ(engine.prefs().getString("comname"), c.saved) << c.typed;
    // The shortened name also goes back into the input field, so the player sees what was saved.
    EXPECT_EQ(reg->EnterName->text(), c.saved);
    EXPECT_EQ(reg->MainCompName->text, c.saved);
    EXPECT_EQ(reg->FinalCompName->text, c.saved);
  }
}

TEST_F(ProfileTest, DriverNameAlsoShowsOnTheHomeScreen) {
  startScene();
  // The driver's name reaches one label more than the company's: the profile name on the home
  // screen.
  reg->EnterDrivName->setText("Sam");
  op("DriverName");
  EXPECT_EQ(engine.prefs().getString("drivname"), "Sam");
  EXPECT_EQ(reg->ProfileName->text, "Sam");
  EXPECT_EQ(reg->FinalDrivName->text, "Sam");
}

TEST_F(ProfileTest, LeavingAStepNeedsASavedNameAndPicksPictureZero) {
  startScene();
  op("ImageSelection");
  // Leaving the step looks at the saved name, not at the field, so this text does not count until
  // CompanyName has stored it.
  reg->EnterName->setText("Typed but not saved");
  op("CompanyPanel", {"2"});
  EXPECT_TRUE(step(1));
  EXPECT_TRUE(shown(reg->Toast1));
  frames(100);  // 1.5 s later the notice is gone
  EXPECT_FALSE(shown(reg->Toast1));
  op("CompanyName");
  op("CompanyPanel", {"2"});
  EXPECT_TRUE(step(2));
  EXPECT_FALSE(step(1));
  // No company picture was chosen, so leaving the step stores picture 0 and shows it.
  EXPECT_EQ(pref("ImgCompNum"), 0);
  EXPECT_EQ(reg->MainCompImg->sprite, "logo0");

  // The entry now exists but is empty, so a test for its presence alone would let the player
  // through.
  engine.prefs().setString("drivname", "");  // an empty saved name blocks too
  op("CompanyPanel", {"3"});
  EXPECT_TRUE(step(2));
  EXPECT_TRUE(shown(reg->Toast2));
  reg->EnterDrivName->setText("Ana");
  op("DriverName");
  // Chosen before the step is left, so the default picture 0 must not replace it: "ImgDrivNum" is
  // still 2 afterwards.
  op("SelectDrivImage", {"2"});
  EXPECT_EQ(gm->ProfileImage->sprite, "face2");
  op("CompanyPanel", {"3"});
  EXPECT_TRUE(step(3));
  EXPECT_EQ(pref("ImgDrivNum"), 2);
  // Without an argument this call finishes the profile: it stores "regdone" and closes the overlay
  // and all steps.
  op("CompanyPanelActive");
  EXPECT_EQ(pref("regdone"), 1);
  EXPECT_FALSE(shown(reg->HideClaim));
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(step(i));
}

TEST_F(ProfileTest, ACompletedProfileIsShownAndNotReopened) {
  engine.prefs().setInt("regdone", 1);
  engine.prefs().setString("comname", "Blue Line");
  engine.prefs().setString("drivname", "Ana");
  engine.prefs().setInt("ImgCompNum", 1);
  engine.prefs().setInt("ImgDrivNum", 2);
  startScene();
  // With "regdone" stored the same call opens no step and just fills the labels and pictures from
  // the save.
  op("ImageSelection");
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(step(i));
  EXPECT_EQ(reg->FinalCompName->text, "Blue Line");
  EXPECT_EQ(reg->ProfileName->text, "Ana");
  EXPECT_EQ(reg->FinalCompImg->sprite, "logo1");
  EXPECT_EQ(gm->ProfileImage->sprite, "face2");
  // Given a number, the call opens that step again for a finished profile, and the overlay stays
  // hidden.
  op("CompanyPanelActive", {"3"});
  EXPECT_TRUE(step(3));
  EXPECT_FALSE(shown(reg->HideClaim));
}

TEST_F(ProfileTest, ASecondNoticeIsHiddenByTheFirstTimer) {
  startScene();
  op("Toast1Active");
  // The second notice appears 60 frames into the first one's time. The first timer closes both, so
  // the second is visible for fewer than the 40 frames that follow.
  frames(60);
  op("Toast2Active");
  frames(40);  // 1.5 s after the first notice: both hide
  EXPECT_FALSE(shown(reg->Toast1));
  EXPECT_FALSE(shown(reg->Toast2));
}

}  // namespace
}  // namespace test
