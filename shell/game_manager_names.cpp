// GameManager: its fields and operations by name, for the console and for bound controls.
#include <utility>

#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/tween.hpp"
#include "shell/game_manager.hpp"

void GameManager::inspect(engine::NameTable& in) {
  inspectFields(in);
  inspectOps(in);
}

void GameManager::inspectFields(engine::NameTable& in) {
  in.field("SceneName", SceneName);
  in.field("GamePanel", GamePanel);
  in.field("PromptPanel", PromptPanel);
  in.field("HomeAimate", HomeAimate);
  in.field("GarageAimate", GarageAimate);
  in.field("ModeAimate", ModeAimate);
  in.field("LevelAimate", LevelAimate);
  in.field("LevelTimeAimate", LevelTimeAimate);
  in.field("PanelFiveAnimate", PanelFiveAnimate);
  in.field("ExitAnimate", ExitAnimate);
  in.field("SettingAnimate", SettingAnimate);
  in.field("FreeModeAnimate", FreeModeAnimate);
  in.field("InfoAnimate", InfoAnimate);
  in.field("PrivacyAnimate", PrivacyAnimate);
  in.field("UpgradeAnimate", UpgradeAnimate);
  in.field("BuyVehicleAnimate", BuyVehicleAnimate);
  in.field("StartTutAnimate", StartTutAnimate);
  in.field("DelieverTutAnimate", DelieverTutAnimate);
  in.field("RacePopAnimate", RacePopAnimate);
  in.field("BrakePopAnimate", BrakePopAnimate);
  in.field("SeatPopAnimate", SeatPopAnimate);
  in.field("DelieverAnimate", DelieverAnimate);
  in.field("MusicAnimate", MusicAnimate);
  in.field("AnounceAnimate", AnounceAnimate);
  in.field("DelieverPrompt", DelieverPrompt);
  in.field("MinimapObj", MinimapObj);
  in.field("VersionText", VersionText);
  in.field("CurrentLevelText", CurrentLevelText);
  in.field("CurrentLevelBar", CurrentLevelBar);
  in.field("ProfileImage", ProfileImage);
  in.field("PauseLevelBtn", PauseLevelBtn);
  in.field("PauseLeaveBtn", PauseLeaveBtn);
  in.field("PauseRandomBtn", PauseRandomBtn);
  in.field("CompleteLevelObj", CompleteLevelObj);
  in.field("CompleteFreeObj", CompleteFreeObj);
  in.field("CompleteRandomObj", CompleteRandomObj);
  in.field("backnum", backnum);
  in.field("GamePauseState", GamePauseState);
  in.field("issceneloading", issceneloading);

  in.field("LvlNumber", LvlNumber);
  in.field("isTimeMode", isTimeMode);
  in.field("FreeCointPrompt", FreeCointPrompt);
  in.field("LevelText", LevelText);
  in.field("LevelLockedImage", LevelLockedImage);
  in.field("LevelPlayImage", LevelPlayImage);
  in.field("LevelCompleteImage", LevelCompleteImage);
  in.field("LevelButtomImage", LevelButtomImage);
  in.field("LevelBtnUnLock", LevelBtnUnLock);
  in.field("LevelBtnLock", LevelBtnLock);
  in.field("LevelLockedColor", LevelLockedColor);
  in.field("LevelUnLockedColor", LevelUnLockedColor);
  in.field("LoadingPanel", LoadingPanel);
  in.field("ModeText", ModeText);
  in.field("ModeMidText", ModeMidText);
  in.field("LevelNumText", LevelNumText);
  in.field("LevelNumMidText", LevelNumMidText);
  in.field("CareerTxtGameObject", CareerTxtGameObject);
  in.field("CareerTxtMidGameObject", CareerTxtMidGameObject);
  in.field("m_Text", m_Text);
  in.field("LoadingFill", LoadingFill);
  in.field("scenenum", scenenum);

  in.field("coinval", coinval);
  in.field("CoinText", CoinText);
  in.field("WorthCoinText", WorthCoinText);
  in.field("Vehicles", Vehicles);
  in.field("currentVehicle", currentVehicle);
  in.field("VehiclesCoin", VehiclesCoin);
  in.field("VehicleBuyText", VehicleBuyText);
  in.field("VehicleBuyButton", VehicleBuyButton);
  in.field("VehicleLockImage", VehicleLockImage);
  in.field("VehiclePanelNextButton", VehiclePanelNextButton);
  in.field("GNextBtn", GNextBtn);
  in.field("GPrevBtn", GPrevBtn);
  in.field("buyVehicleTut", buyVehicleTut);
  in.field("isUpgradeOn", isUpgradeOn);

  in.field("SoundSlider", SoundSlider);
  in.field("soundOn", soundOn);
  in.field("soundOff", soundOff);
  in.field("SteerControlImage", SteerControlImage);
  in.field("KeyControlImage", KeyControlImage);
  in.field("AccelControlImage", AccelControlImage);
  in.field("QualtiyImage", QualtiyImage);
  in.field("QualtiyOnImage", QualtiyOnImage);
  in.field("QualtiyOffImage", QualtiyOffImage);
  in.field("RatingPrompt", RatingPrompt);
  in.field("RatingThankPrompt", RatingThankPrompt);
  in.field("RatingBtn", RatingBtn);
  in.field("RateStar", RateStar);
  in.field("selectedStar", selectedStar);
  in.field("unselectStar", unselectStar);
  in.field("email", email);
  in.field("subject", subject);
  in.field("body", body);
  in.field("subjectMsg", subjectMsg);
  in.field("ExitAdUrl", ExitAdUrl);
  in.field("MoreGameUrl", MoreGameUrl);
  in.field("PrivacyUrl", PrivacyUrl);
}

namespace {
using Args = std::vector<std::string>;
using Result = engine::NameTable::OpResult;

Result wrongCount(const std::string& name, const std::string& forms) { return {false, name + " takes " + forms}; }

// A tween array of the controller by its field name (the console passes arrays by name), or null.
GameManager::Tweens* tweenArray(GameManager& gm, const std::string& name) {
  const std::pair<const char*, GameManager::Tweens*> arrays[] = {{"HomeAimate", &gm.HomeAimate},
                                                                 {"GarageAimate", &gm.GarageAimate},
                                                                 {"ModeAimate", &gm.ModeAimate},
                                                                 {"LevelAimate", &gm.LevelAimate},
                                                                 {"LevelTimeAimate", &gm.LevelTimeAimate},
                                                                 {"PanelFiveAnimate", &gm.PanelFiveAnimate},
                                                                 {"ExitAnimate", &gm.ExitAnimate},
                                                                 {"SettingAnimate", &gm.SettingAnimate},
                                                                 {"FreeModeAnimate", &gm.FreeModeAnimate},
                                                                 {"InfoAnimate", &gm.InfoAnimate},
                                                                 {"PrivacyAnimate", &gm.PrivacyAnimate},
                                                                 {"UpgradeAnimate", &gm.UpgradeAnimate},
                                                                 {"BuyVehicleAnimate", &gm.BuyVehicleAnimate},
                                                                 {"StartTutAnimate", &gm.StartTutAnimate},
                                                                 {"DelieverTutAnimate", &gm.DelieverTutAnimate},
                                                                 {"RacePopAnimate", &gm.RacePopAnimate},
                                                                 {"BrakePopAnimate", &gm.BrakePopAnimate},
                                                                 {"SeatPopAnimate", &gm.SeatPopAnimate},
                                                                 {"DelieverAnimate", &gm.DelieverAnimate},
                                                                 {"MusicAnimate", &gm.MusicAnimate},
                                                                 {"AnounceAnimate", &gm.AnounceAnimate}};
  for (const auto& [n, array] : arrays)
    if (name == n) return array;
  return nullptr;
}
}  // namespace

void GameManager::inspectOps(engine::NameTable& in) {
  in.op("SetPanel", this, &GameManager::SetPanel);
  in.op("AnimatePanelCall", this, &GameManager::AnimatePanelCall);
  // DoAnimate(array, forward) and AnimatePrompt(active, array) name the array by its field name.
  in.op("DoAnimate", [this](const Args& a) -> Result {
    bool forward = false;
    Tweens* array = a.size() == 2 ? tweenArray(*this, a[0]) : nullptr;
    if (!array || !engine::parseArg(a[1], forward))
      return wrongCount("DoAnimate", "a tween array's name and true/false");
    return DoAnimate(*array, forward), Result{};
  });
  in.op("DoReset", this, &GameManager::DoReset);
  in.op("SetPrompt", this, &GameManager::SetPrompt);
  in.op("AnimatePrompt", [this](const Args& a) -> Result {
    bool active = false;
    Tweens* array = a.size() == 2 ? tweenArray(*this, a[1]) : nullptr;
    if (!array || !engine::parseArg(a[0], active))
      return wrongCount("AnimatePrompt", "true/false and a tween array's name");
    return AnimatePrompt(active, *array), Result{};
  });
  in.op("InfoPrompt", this, &GameManager::InfoPrompt);
  in.op("PricacyPrompt", this, &GameManager::PricacyPrompt);
  in.op("GamePause", this, &GameManager::GamePause);
  in.op("PlayLevelPanel", this, &GameManager::PlayLevelPanel);
  in.op("BackFromLevelPlay", this, &GameManager::BackFromLevelPlay);
  in.op("LeavePanel", this, &GameManager::LeavePanel);
  in.op("QuitGame", this, &GameManager::QuitGame);
  in.op("StartTutPrompt", this, &GameManager::StartTutPrompt);
  in.op("RaceTutPrompt", this, &GameManager::RaceTutPrompt);
  in.op("BrakeTutPrompt", this, &GameManager::BrakeTutPrompt);
  in.op("SeatTutPrompt", this, &GameManager::SeatTutPrompt);
  in.op("DeliverTutPrompt", this, &GameManager::DeliverTutPrompt);
  in.op("DeliverPanelAnimate", this, &GameManager::DeliverPanelAnimate);
  in.op("MusicAnimation", this, &GameManager::MusicAnimation);
  in.op("AnounceAnimation", this, &GameManager::AnounceAnimation);

  in.op("SetMode", this, &GameManager::SetMode);
  in.op("LevelPanel", this, &GameManager::LevelPanel);
  in.op("TimeLevelPanel", this, &GameManager::TimeLevelPanel);
  in.op("FreeModePanel", this, &GameManager::FreeModePanel);
  in.op("SetFreeModeLevel", this, &GameManager::SetFreeModeLevel);
  in.op("SetLevel", this, &GameManager::SetLevel);
  in.op("SetTimeLevel", this, &GameManager::SetTimeLevel);
  in.op("FeeCointPromptActive", this, &GameManager::FeeCointPromptActive);
  in.op("OnAdCompleteLevel", this, &GameManager::OnAdCompleteLevel);
  in.op("OnSetLevel", this, &GameManager::OnSetLevel);
  in.op("OnSetTimeLevel", this, &GameManager::OnSetTimeLevel);
  in.op("UnlockLevel", this, &GameManager::UnlockLevel);
  in.op("UpdateLevel", this, &GameManager::UpdateLevel);
  in.op("LoadScene", this, &GameManager::LoadScene);
  // The loading routine on its own: loads `scenenum` behind the loading texts, without the
  // one-load guard of LoadScene.
  in.op("LoadSceneM3", [this](const Args& a) -> Result {
    if (!a.empty()) return wrongCount("LoadSceneM3", "no argument");
    startRoutine(LoadSceneM3(), "LoadSceneM3");
    return {};
  });

  in.op("UpdateCoin", this, &GameManager::UpdateCoin);
  in.op("AddCoins", this, &GameManager::AddCoins);
  in.op("VehiclePanel", this, &GameManager::VehiclePanel);
  in.op("SetVehicle", this, &GameManager::SetVehicle);
  in.op("NextVehicle", this, &GameManager::NextVehicle);
  in.op("PrevVehicle", this, &GameManager::PrevVehicle);
  in.op("OffVehicle", this, &GameManager::OffVehicle);
  in.op("CheckSavedVehcile", this, &GameManager::CheckSavedVehcile);
  in.op("BuyVehicleTutActive", this, &GameManager::BuyVehicleTutActive);
  // BuyVehicle(num) buys vehicle num; BuyVehicle() the shown one.
  in.op("BuyVehicle", [this](const Args& a) -> Result {
    if (a.empty()) return BuyVehicle(), Result{};
    int num = 0;
    if (a.size() != 1 || !engine::parseArg(a[0], num))
      return wrongCount("BuyVehicle", "no argument or one vehicle index");
    return BuyVehicle(num), Result{};
  });
  // UpgradePrompt(active) opens or closes prompt 4; UpgradePrompt() toggles it for an owned vehicle.
  in.op("UpgradePrompt", [this](const Args& a) -> Result {
    if (a.empty()) return UpgradePrompt(), Result{};
    bool active = false;
    if (a.size() != 1 || !engine::parseArg(a[0], active))
      return wrongCount("UpgradePrompt", "no argument or true/false");
    return UpgradePrompt(active), Result{};
  });

  // SetSound(on) is the switch; SetSound() (or the slider's binding, "SetSound slider") reads the
  // volume slider.
  in.op("SetSound", [this](const Args& a) -> Result {
    if (a.empty() || (a.size() == 1 && a[0] == "slider")) return SetSound(), Result{};
    bool on = false;
    if (a.size() != 1 || !engine::parseArg(a[0], on))
      return wrongCount("SetSound", "true/false, or nothing for the slider");
    return SetSound(on), Result{};
  });
  in.op("SetControls", this, &GameManager::SetControls);
  in.op("GetControlUI", this, &GameManager::GetControlUI);
  in.op("QualityImageActive", this, &GameManager::QualityImageActive);
  in.op("RatePrompt", this, &GameManager::RatePrompt);
  in.op("RateStarActive", this, &GameManager::RateStarActive);
  in.op("SendEmail", this, &GameManager::SendEmail);
  in.op("MyEscapeURL", [](const Args& a) -> Result {
    if (a.size() != 1) return wrongCount("MyEscapeURL", "one text");
    return {true, MyEscapeURL(a[0])};
  });
  in.op("MoreGames", this, &GameManager::MoreGames);
  in.op("PrivacyInfo", this, &GameManager::PrivacyInfo);
  in.op("ExitAds", this, &GameManager::ExitAds);
  in.op("OpenUrl", this, &GameManager::OpenUrl);
  in.op("ResetAll", this, &GameManager::ResetAll);
}
