// The console and bound controls reach every field and operation of the shell's components by
// its own name (`field GameManager.coinval`, `call GameManager.SetPanel 2`).
#include <gtest/gtest.h>

#include <sstream>

#include "engine/engine.hpp"
#include "shell/do_animation_animate.hpp"
#include "shell/random_select.hpp"
#include "shell/registration_manager.hpp"
#include "tests/shell/shell_fixture.hpp"

namespace test {
namespace {

// A component's names, space-separated.
struct Names {
  const char* component;
  std::string fields;
  std::string ops;
};

std::vector<std::string> split(const std::string& list) {
  std::istringstream in(list);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

class InspectNamesTest : public ShellTest {
 protected:
  void expectNames(engine::Component& c, const Names& n) {
    engine::NameTable in;
    c.inspect(in);
    for (const std::string& f : split(n.fields)) EXPECT_NE(in.findField(f), nullptr) << n.component << "." << f;
    for (const std::string& o : split(n.ops)) EXPECT_NE(in.findOp(o), nullptr) << n.component << "." << o << "()";
  }
};

TEST_F(InspectNamesTest, EveryFieldAndOperationIsReachableByName) {
  startScene();
  const Names gameManager{"GameManager",
                          "SceneName GamePanel PromptPanel HomeAimate GarageAimate ModeAimate LevelAimate "
                          "LevelTimeAimate ExitAnimate SettingAnimate FreeModeAnimate InfoAnimate PrivacyAnimate "
                          "UpgradeAnimate BuyVehicleAnimate StartTutAnimate DelieverTutAnimate RacePopAnimate "
                          "BrakePopAnimate SeatPopAnimate DelieverAnimate MusicAnimate AnounceAnimate "
                          "DelieverPrompt MinimapObj VersionText CurrentLevelText CurrentLevelBar ProfileImage "
                          "PauseLevelBtn PauseLeaveBtn PauseRandomBtn CompleteLevelObj CompleteFreeObj "
                          "CompleteRandomObj backnum GamePauseState issceneloading LvlNumber isTimeMode "
                          "FreeCointPrompt LevelText LevelLockedImage LevelPlayImage LevelCompleteImage "
                          "LevelButtomImage LevelBtnUnLock LevelBtnLock LevelLockedColor LevelUnLockedColor "
                          "LoadingPanel ModeText ModeMidText LevelNumText LevelNumMidText CareerTxtGameObject "
                          "CareerTxtMidGameObject m_Text LoadingFill scenenum coinval CoinText WorthCoinText "
                          "Vehicles currentVehicle VehiclesCoin VehicleBuyText VehicleBuyButton VehicleLockImage "
                          "VehiclePanelNextButton GNextBtn GPrevBtn buyVehicleTut isUpgradeOn SoundSlider soundOn "
                          "soundOff SteerControlImage KeyControlImage AccelControlImage QualtiyImage "
                          "QualtiyOnImage QualtiyOffImage RatingPrompt RatingThankPrompt RatingBtn RateStar "
                          "selectedStar unselectStar email subject body subjectMsg ExitAdUrl MoreGameUrl "
                          "PrivacyUrl",
                          "SetPanel AnimatePanelCall DoAnimate DoReset SetPrompt AnimatePrompt InfoPrompt "
                          "PricacyPrompt UpgradePrompt GamePause PlayLevelPanel BackFromLevelPlay LeavePanel "
                          "QuitGame StartTutPrompt RaceTutPrompt BrakeTutPrompt SeatTutPrompt DeliverTutPrompt "
                          "DeliverPanelAnimate MusicAnimation AnounceAnimation SetMode LevelPanel TimeLevelPanel "
                          "FreeModePanel SetFreeModeLevel SetLevel SetTimeLevel FeeCointPromptActive "
                          "OnAdCompleteLevel OnSetLevel OnSetTimeLevel UnlockLevel UpdateLevel LoadScene "
                          "LoadSceneM3 UpdateCoin AddCoins VehiclePanel SetVehicle NextVehicle PrevVehicle "
                          "OffVehicle CheckSavedVehcile BuyVehicle BuyVehicleTutActive SetSound SetControls "
                          "GetControlUI QualityImageActive RatePrompt RateStarActive SendEmail MyEscapeURL "
                          "MoreGames PrivacyInfo ExitAds OpenUrl ResetAll"};
  const Names upgraderNames{"VehicleUpgrader",
                            "DefaultSteer DefaultEngine DefaultBrake caseMoney VehicleConfig Vehicle VehiclePercent "
                            "steer1 engine1 brake1 TNum SteerMoneyText EngineMoneyText BrakeMoneyText "
                            "SteerPercentText EnginePercentText BrakePercentText SteerImage EngineImage BrakeImage "
                            "steer engine brake",
                            "EngineUp SteerUp BrakeUp GetTextInfo LoadValue SetVehicleConfig FillImage"};
  const Names transitionNames{"CameraTransition",
                              "CamRef StartPos CameraPoints CameraPaths RevCameraPoints RevCameraPaths",
                              "CamStartPosition CameraTransformTo CameraRevTransform CameraAnimateToVehicle "
                              "CameraRevAnimateToVehicle AnimateStart"};
  const Names qualityNames{"QualityManual", "MyCam CamFarNum CamFarHigh CamFarLow CamFarLowOne CamFarLowTwo",
                           "SetQuality"};
  const Names registrationNames{"RegistrationManager",
                                "EnterName EnterDrivName MainCompName MainDrivName FinalCompName FinalDrivName "
                                "ProfileName MainCompImg MainDrivImg FinalCompImg FinalDrivImg CompSpriteOption "
                                "DrivSpriteOption CompImgOption DrivImgOption CompanyPanels RegPanelAnimate HideClaim "
                                "Toast1 Toast2",
                                "ImageSelection CompanyName DriverName SelectComImage SelectDrivImage CompanyPanel "
                                "CompanyPanelActive DeactivatePanel Toast1Active Toast2Active ToastInActive"};
  expectNames(*gm, gameManager);
  expectNames(*upgrader, upgraderNames);
  expectNames(*transition, transitionNames);
  expectNames(*quality, qualityNames);
  expectNames(obj("Profile").addComponent<RegistrationManager>(), registrationNames);
  expectNames(obj("ExitPicture").addComponent<RandomSelect>(), {"RandomSelect", "ExitAdImage ExitAd num", ""});
  expectNames(obj("Button").addComponent<DoAnimationAnimate>(), {"DoAnimationAnimate", "animate", "OnButtonClick"});
}

TEST_F(InspectNamesTest, TweenArraysArePassedByTheirFieldName) {
  startScene();
  frames(30);  // the main menu's tween has finished
  ASSERT_TRUE(call(*gm, "DoAnimate", {"HomeAimate", "false"}).ok);
  EXPECT_TRUE(panelTweens[0]->playingBackwards());
  ASSERT_TRUE(call(*gm, "DoAnimate", {"ExitAnimate", "true"}).ok);
  EXPECT_TRUE(panelTweens[6]->isPlaying() && !panelTweens[6]->playingBackwards());
  ASSERT_TRUE(call(*gm, "AnimatePrompt", {"true", "InfoAnimate"}).ok);
  EXPECT_TRUE(gm->InfoAnimate[0]->isPlaying() && !gm->InfoAnimate[0]->playingBackwards());
  struct Bad {
    const char* op;
    std::vector<std::string> args;
  };
  for (const Bad& b : {Bad{"DoAnimate", {"NoSuchAnimate", "true"}}, Bad{"DoAnimate", {"HomeAimate"}},
                       Bad{"DoAnimate", {"HomeAimate", "maybe"}}, Bad{"AnimatePrompt", {"InfoAnimate", "true"}}}) {
    EXPECT_FALSE(call(*gm, b.op, b.args).ok) << b.op;
  }
}

TEST_F(InspectNamesTest, PerVehicleRecordsReadAsTheirThreeValues) {
  startScene();
  engine::NameTable in;
  upgrader->inspect(in);
  const engine::NameTable::Field* config = in.findField("VehicleConfig");
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(config->count(), kVehicles);
  EXPECT_EQ(config->get(1).text, "4500 12 6000");  // Enigne Steer Brake
  EXPECT_EQ(in.findField("VehiclePercent")->get(0).text, "40 30 50");
  engine.prefs().setInt("vehicle0steer", 2);
  ASSERT_TRUE(call(*upgrader, "GetTextInfo").ok);
  EXPECT_EQ(in.findField("Vehicle")->get(0).text, "0 2 0");
}

TEST_F(InspectNamesTest, TheLoadingRoutineRunsOnItsOwn) {
  startScene();
  gm->scenenum = 1;
  ASSERT_TRUE(call(*gm, "LoadSceneM3").ok);
  const engine::Scene* before = engine.activeScene();
  for (int i = 0; i < 30 && engine.activeScene() == before; ++i) frames(1);
  EXPECT_EQ(engine.activeScene()->name(), "Next");
}

}  // namespace
}  // namespace test
