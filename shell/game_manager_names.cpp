// GameManager: its fields and operations by name, for the console and for bound controls.
#include <string>
#include <vector>

#include "engine/scene/name_table.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/tween.hpp"
#include "shell/game_manager.hpp"

namespace {
using Args = std::vector<std::string>;
using Result = engine::NameTable::OpResult;

// Builds the failed result, both for a wrong number of arguments and for one that cannot be
// parsed. The text names the accepted forms, such as "BuyVehicle takes no argument or one vehicle
// index".
Result wrongCount(const std::string& name, const std::string& forms) { return {false, name + " takes " + forms}; }

// A tween array of the controller by its field name (the console passes arrays by name), or null.
GameManager::Tweens* tweenArray(GameManager& gm, const std::string& name) {
  // The lookup goes through the name table, and both callers refuse the call when it gives null.
  return engine::NameTable::fieldAs<GameManager::Tweens>(gm, name);
}
}  // namespace

// Plain members are listed by their own names, odd spellings included, so renaming one changes
// what the console and bound controls must use. Operations that have overloads, take a tween array
// or need a special result are bound by hand with a lambda that checks its arguments first.
ENGINE_NAMES(GameManager) {
  ENGINE_FIELD(SceneName);
  ENGINE_FIELD(GamePanel);
  ENGINE_FIELD(PromptPanel);
  ENGINE_FIELD(HomeAimate);
  ENGINE_FIELD(GarageAimate);
  ENGINE_FIELD(ModeAimate);
  ENGINE_FIELD(LevelAimate);
  ENGINE_FIELD(LevelTimeAimate);
  ENGINE_FIELD(PanelFiveAnimate);
  ENGINE_FIELD(ExitAnimate);
  ENGINE_FIELD(SettingAnimate);
  ENGINE_FIELD(FreeModeAnimate);
  ENGINE_FIELD(InfoAnimate);
  ENGINE_FIELD(PrivacyAnimate);
  ENGINE_FIELD(UpgradeAnimate);
  // BuyVehicleTutActive plays this array; DoAnimate can be given its name to play it alone.
  ENGINE_FIELD(BuyVehicleAnimate);
  ENGINE_FIELD(StartTutAnimate);
  ENGINE_FIELD(DelieverTutAnimate);
  ENGINE_FIELD(RacePopAnimate);
  ENGINE_FIELD(BrakePopAnimate);
  ENGINE_FIELD(SeatPopAnimate);
  ENGINE_FIELD(DelieverAnimate);
  ENGINE_FIELD(MusicAnimate);
  ENGINE_FIELD(AnounceAnimate);
  ENGINE_FIELD(DelieverPrompt);
  ENGINE_FIELD(MinimapObj);
  ENGINE_FIELD(VersionText);
  ENGINE_FIELD(CurrentLevelText);
  ENGINE_FIELD(CurrentLevelBar);
  ENGINE_FIELD(ProfileImage);
  ENGINE_FIELD(PauseLevelBtn);
  ENGINE_FIELD(PauseLeaveBtn);
  ENGINE_FIELD(PauseRandomBtn);
  ENGINE_FIELD(CompleteLevelObj);
  ENGINE_FIELD(CompleteFreeObj);
  ENGINE_FIELD(CompleteRandomObj);
  ENGINE_FIELD(backnum);
  ENGINE_FIELD(GamePauseState);
  // While this is true, LoadScene still stores the scene number and shows the panel but starts no
  // routine.
  ENGINE_FIELD(issceneloading);

  // Together with isTimeMode this is the pending choice that OnAdCompleteLevel starts.
  ENGINE_FIELD(LvlNumber);
  ENGINE_FIELD(isTimeMode);
  ENGINE_FIELD(FreeCointPrompt);
  // Its length sets how many levels UpdateLevel draws; the image lists are read at the same index.
  ENGINE_FIELD(LevelText);
  ENGINE_FIELD(LevelLockedImage);
  ENGINE_FIELD(LevelPlayImage);
  ENGINE_FIELD(LevelCompleteImage);
  ENGINE_FIELD(LevelButtomImage);
  ENGINE_FIELD(LevelBtnUnLock);
  ENGINE_FIELD(LevelBtnLock);
  ENGINE_FIELD(LevelLockedColor);
  ENGINE_FIELD(LevelUnLockedColor);
  ENGINE_FIELD(LoadingPanel);
  ENGINE_FIELD(ModeText);
  ENGINE_FIELD(ModeMidText);
  ENGINE_FIELD(LevelNumText);
  ENGINE_FIELD(LevelNumMidText);
  ENGINE_FIELD(CareerTxtGameObject);
  ENGINE_FIELD(CareerTxtMidGameObject);
  ENGINE_FIELD(m_Text);
  ENGINE_FIELD(LoadingFill);
  // LoadSceneM3 takes its target from here, so set it before running that operation alone.
  ENGINE_FIELD(scenenum);

  // Writing this field changes neither the saved count nor the label; UpdateCoin sets all three.
  ENGINE_FIELD(coinval);
  ENGINE_FIELD(CoinText);
  ENGINE_FIELD(WorthCoinText);
  ENGINE_FIELD(Vehicles);
  ENGINE_FIELD(currentVehicle);
  // Entry i is the price of vehicle i. A vehicle without an entry cannot be bought.
  ENGINE_FIELD(VehiclesCoin);
  ENGINE_FIELD(VehicleBuyText);
  ENGINE_FIELD(VehicleBuyButton);
  ENGINE_FIELD(VehicleLockImage);
  ENGINE_FIELD(VehiclePanelNextButton);
  ENGINE_FIELD(GNextBtn);
  ENGINE_FIELD(GPrevBtn);
  ENGINE_FIELD(buyVehicleTut);
  ENGINE_FIELD(isUpgradeOn);

  ENGINE_FIELD(SoundSlider);
  ENGINE_FIELD(soundOn);
  ENGINE_FIELD(soundOff);
  ENGINE_FIELD(SteerControlImage);
  ENGINE_FIELD(KeyControlImage);
  ENGINE_FIELD(AccelControlImage);
  ENGINE_FIELD(QualtiyImage);
  ENGINE_FIELD(QualtiyOnImage);
  ENGINE_FIELD(QualtiyOffImage);
  ENGINE_FIELD(RatingPrompt);
  ENGINE_FIELD(RatingThankPrompt);
  ENGINE_FIELD(RatingBtn);
  // RateStarActive(3) gives entries 0 to 2 the selectedStar sprite and the rest unselectStar.
  ENGINE_FIELD(RateStar);
  ENGINE_FIELD(selectedStar);
  ENGINE_FIELD(unselectStar);
  ENGINE_FIELD(email);
  // SendEmail overwrites subject, body and subjectMsg on each call, so of the mail fields only the
  // address keeps a value set here.
  ENGINE_FIELD(subject);
  ENGINE_FIELD(body);
  ENGINE_FIELD(subjectMsg);
  // OpenUrl ignores an empty link, so an unset one does nothing.
  ENGINE_FIELD(ExitAdUrl);
  ENGINE_FIELD(MoreGameUrl);
  ENGINE_FIELD(PrivacyUrl);

  ENGINE_OP(SetPanel);
  ENGINE_OP(AnimatePanelCall);
  // DoAnimate(array, forward) and AnimatePrompt(active, array) name the array by its field name.
  bind.op("DoAnimate", {2}, [](GameManager& self, const Args& a) -> Result {
    bool forward = false;
    // The count is checked before a[0] is read. With a wrong count the array stays null, and the
    // test below stops before it reaches a[1].
    Tweens* array = a.size() == 2 ? tweenArray(self, a[0]) : nullptr;
    if (!array || !engine::parseArg(a[1], forward))
      return wrongCount("DoAnimate", "a tween array's name and true/false");
    // The comma runs the call, which gives no value, and then returns an empty Result as success.
    return self.DoAnimate(*array, forward), Result{};
  });
  ENGINE_OP(DoReset);
  ENGINE_OP(SetPrompt);
  bind.op("AnimatePrompt", {2}, [](GameManager& self, const Args& a) -> Result {
    bool active = false;
    // The order is the reverse of DoAnimate: here the array's name is the second argument.
    Tweens* array = a.size() == 2 ? tweenArray(self, a[1]) : nullptr;
    if (!array || !engine::parseArg(a[0], active))
      return wrongCount("AnimatePrompt", "true/false and a tween array's name");
    return self.AnimatePrompt(active, *array), Result{};
  });
  ENGINE_OP(InfoPrompt);
  ENGINE_OP(PricacyPrompt);
  ENGINE_OP(GamePause);
  ENGINE_OP(PlayLevelPanel);
  ENGINE_OP(BackFromLevelPlay);
  ENGINE_OP(LeavePanel);
  ENGINE_OP(QuitGame);
  ENGINE_OP(StartTutPrompt);
  ENGINE_OP(RaceTutPrompt);
  ENGINE_OP(BrakeTutPrompt);
  ENGINE_OP(SeatTutPrompt);
  ENGINE_OP(DeliverTutPrompt);
  ENGINE_OP(DeliverPanelAnimate);
  ENGINE_OP(MusicAnimation);
  ENGINE_OP(AnounceAnimation);

  ENGINE_OP(SetMode);
  ENGINE_OP(LevelPanel);
  ENGINE_OP(TimeLevelPanel);
  ENGINE_OP(FreeModePanel);
  ENGINE_OP(SetFreeModeLevel);
  ENGINE_OP(SetLevel);
  ENGINE_OP(SetTimeLevel);
  ENGINE_OP(FeeCointPromptActive);
  ENGINE_OP(OnAdCompleteLevel);
  // Takes no number and plays LvlNumber, so the level has to be chosen first; the lock rule still
  // applies outside mode 2.
  ENGINE_OP(OnSetLevel);
  ENGINE_OP(OnSetTimeLevel);
  ENGINE_OP(UnlockLevel);
  ENGINE_OP(UpdateLevel);
  ENGINE_OP(LoadScene);
  // The loading routine on its own: loads `scenenum` behind the loading texts, without the
  // one-load guard of LoadScene.
  bind.op("LoadSceneM3", {0}, [](GameManager& self, const Args& a) -> Result {
    if (!a.empty()) return wrongCount("LoadSceneM3", "no argument");
    // LoadSceneM3 is a coroutine that waits for frames, so it is handed to startRoutine to be
    // carried on.
    self.startRoutine(self.LoadSceneM3(), "LoadSceneM3");
    return {};
  });

  // Sets the balance while AddCoins changes it: from 300 coins, UpdateCoin 50 leaves 50 and
  // AddCoins 50 leaves 350.
  ENGINE_OP(UpdateCoin);
  ENGINE_OP(AddCoins);
  ENGINE_OP(VehiclePanel);
  ENGINE_OP(SetVehicle);
  ENGINE_OP(NextVehicle);
  ENGINE_OP(PrevVehicle);
  ENGINE_OP(OffVehicle);
  ENGINE_OP(CheckSavedVehcile);
  ENGINE_OP(BuyVehicleTutActive);
  // BuyVehicle(num) buys vehicle num; BuyVehicle() the shown one.
  bind.op("BuyVehicle", {0, 1}, [](GameManager& self, const Args& a) -> Result {
    // The number of arguments picks the overload; the form without one falls back on
    // currentVehicle.
    if (a.empty()) return self.BuyVehicle(), Result{};
    int num = 0;
    if (a.size() != 1 || !engine::parseArg(a[0], num))
      return wrongCount("BuyVehicle", "no argument or one vehicle index");
    return self.BuyVehicle(num), Result{};
  });
  // UpgradePrompt(active) opens or closes prompt 4; UpgradePrompt() toggles it for an owned vehicle.
  bind.op("UpgradePrompt", {0, 1}, [](GameManager& self, const Args& a) -> Result {
    if (a.empty()) return self.UpgradePrompt(), Result{};
    bool active = false;
    if (a.size() != 1 || !engine::parseArg(a[0], active))
      return wrongCount("UpgradePrompt", "no argument or true/false");
    return self.UpgradePrompt(active), Result{};
  });

  // SetSound(on) is the switch; SetSound() (or the slider's binding, "SetSound slider") reads the
  // volume slider.
  bind.op("SetSound", {0, 1}, [](GameManager& self, const Args& a) -> Result {
    // The word "slider" is matched before parsing because it is no true/false value and would be
    // refused below.
    if (a.empty() || (a.size() == 1 && a[0] == "slider")) return self.SetSound(), Result{};
    bool on = false;
    if (a.size() != 1 || !engine::parseArg(a[0], on))
      return wrongCount("SetSound", "true/false, or nothing for the slider");
    return self.SetSound(on), Result{};
  });
  ENGINE_OP(SetControls);
  // Redraws the control marks without saving; SetControls saves the scheme and then calls this.
  ENGINE_OP(GetControlUI);
  ENGINE_OP(QualityImageActive);
  ENGINE_OP(RatePrompt);
  ENGINE_OP(RateStarActive);
  ENGINE_OP(SendEmail);
  bind.op("MyEscapeURL", {1}, [](GameManager&, const Args& a) -> Result {
    if (a.size() != 1) return wrongCount("MyEscapeURL", "one text");
    // The escaped text travels back in the result: "a b" returns "a%20b".
    return {true, MyEscapeURL(a[0])};
  });
  ENGINE_OP(MoreGames);
  ENGINE_OP(PrivacyInfo);
  ENGINE_OP(ExitAds);
  ENGINE_OP(OpenUrl);
  // Erases all saved settings, sound and quality included, and then loads Home.
  ENGINE_OP(ResetAll);
}
