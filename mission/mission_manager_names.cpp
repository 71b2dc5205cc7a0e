// MissionManager's fields and operations by name, for the console and the scene's buttons.
#include "engine/minimap/minimap_item.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/vehicles/driving_buttons.hpp"
#include "mission/mission_info.hpp"
#include "mission/mission_manager.hpp"

void MissionManager::inspect(engine::NameTable& in) {
  inspectFields(in);
  inspectOps(in);
}

void MissionManager::inspectFields(engine::NameTable& in) {
  in.field("LevelPick", LevelPick);
  in.field("StartPos", StartPos);
  in.field("DropPos2", DropPos2);
  in.field("DropPos3", DropPos3);
  in.field("DropPos4", DropPos4);
  in.field("DropPos5", DropPos5);
  in.field("MapRoute", MapRoute);
  in.field("MissionTimeList", MissionTimeList);
  in.field("MissionCoinList", MissionCoinList);
  in.field("MissionTCoinList", MissionTCoinList);
  in.field("UseLevelSystem", UseLevelSystem);
  in.field("UseThrowable", UseThrowable);
  in.field("IsTimeActive", IsTimeActive);
  in.field("IsTimeInUse", IsTimeInUse);
  in.field("UseStartPos", UseStartPos);
  in.field("finishSignActive", finishSignActive);
  in.field("FreeModeTime", FreeModeTime);
  in.field("FireHealthMax", FireHealthMax);
  in.field("missionInfo", missionInfo);
  in.field("RandomeModeObject", RandomeModeObject);
  in.field("TaskObjectBse", TaskObjectBse);
  in.field("TimeText", TimeText);
  in.field("SpeedText", SpeedText);
  in.field("MissionText", MissionText);
  in.field("FPSText", FPSText);
  in.field("PauseLevelText", PauseLevelText);
  in.field("FireSlider", FireSlider);
  in.field("HealthPercentText", HealthPercentText);
  in.field("MirrorCamera", MirrorCamera);
  in.field("PlayerCheckPoint", PlayerCheckPoint);
  in.field("PlayerIns", PlayerIns);
  in.field("PlayerRB", PlayerRB);
  in.field("MirrorCamObj", MirrorCamObj);
  in.field("LeftLight", LeftLight);
  in.field("RightLight", RightLight);
  in.field("HeadLight1", HeadLight1);
  in.field("HeadLight2", HeadLight2);
  in.field("DriverModel", DriverModel);
  in.field("IsFreeMode", IsFreeMode);
  in.field("IsTimeMode", IsTimeMode);
  in.field("LvlNumver", LvlNumver);
  in.field("missionList", missionList);
  in.field("MissionCount", MissionCount);
  in.field("MissionNum", MissionNum);
  in.field("MissionTime", MissionTime);
  in.field("GameTimer", GameTimer);
  in.field("MissionComplete", MissionComplete);
  in.field("usedValues", usedValues);
  in.field("mInfo", mInfo);
  in.field("MissionTaskIndex", MissionTaskIndex);
  in.field("CurrentStopId", CurrentStopId);
  in.field("CurrentPassCount", CurrentPassCount);
  in.field("HideControls", HideControls);
  in.field("DelieverPanel", DelieverPanel);
  in.field("DelieverProgressImage", DelieverProgressImage);
  in.field("DelieverProgressText", DelieverProgressText);
  in.field("DelieverTimeStep", DelieverTimeStep);
  in.field("ImageFillAmount", ImageFillAmount);
  in.field("PickText", PickText);
  in.field("DoorIndex", DoorIndex);
  in.field("IsDoorOpen", IsDoorOpen);
  in.field("DoorActiveCal", DoorActiveCal);
  in.field("DoorSpeed", DoorSpeed);
  in.field("ContinueTime", ContinueTime);
  in.field("FailedTitleText", FailedTitleText);
  in.field("FailedTitleText2", FailedTitleText2);
  in.field("FailedLineText", FailedLineText);
  in.field("FailedLineText2", FailedLineText2);
  in.field("FailedLevelText", FailedLevelText);
  in.field("FailedTimerText", FailedTimerText);
  in.field("TimeOutBse", TimeOutBse);
  in.field("CrashedBse", CrashedBse);
  in.field("TimeOutString", TimeOutString);
  in.field("TimeOutString2", TimeOutString2);
  in.field("HealthOutString", HealthOutString);
  in.field("HealthOutString2", HealthOutString2);
  in.field("FallString", FallString);
  in.field("FallString2", FallString2);
  in.field("LevelFailAdPanel", LevelFailAdPanel);
  in.field("FreeModeCoin", FreeModeCoin);
  in.field("HealthBonusCoin", HealthBonusCoin);
  in.field("CompleteHeadText", CompleteHeadText);
  in.field("CompleteLevelText", CompleteLevelText);
  in.field("CompleteCoinText", CompleteCoinText);
  in.field("CompleteTimeText", CompleteTimeText);
  in.field("CompleteBonusText", CompleteBonusText);
  in.field("CompleteHealthText", CompleteHealthText);
  in.field("CompleteTotalText", CompleteTotalText);
  in.field("CompleteTotalRewardText", CompleteTotalRewardText);
  in.field("CompleteHeadString", CompleteHeadString);
  in.field("CompleteChHeadString", CompleteChHeadString);
  in.field("CompleteLevelString", CompleteLevelString);
  in.field("CompleteCoinString", CompleteCoinString);
  in.field("CompleteTimeString", CompleteTimeString);
  in.field("LevelCompAdPanel", LevelCompAdPanel);
  in.field("DoubleRewBtn", DoubleRewBtn);
  in.field("EngineOnImage", EngineOnImage);
  in.field("HandBreakImage", HandBreakImage);
  in.field("SeatOnImage", SeatOnImage);
  in.field("SeatAnimateOn", SeatAnimateOn);
  in.field("RaceButtonOn", RaceButtonOn);
  in.field("RaceUI", RaceUI);
  in.field("GearDriveUI", GearDriveUI);
  in.field("BrakeUI", BrakeUI);
  in.field("GearBackUI", GearBackUI);
  in.field("RacePrompt", RacePrompt);
  in.field("HandBrackPrompt", HandBrackPrompt);
  in.field("SeatPrompt", SeatPrompt);
  in.field("UIButtons", UIButtons);
  in.field("TutorialPrompt", TutorialPrompt);
  in.field("TutTurnOnIcon", TutTurnOnIcon);
  in.field("EngineIcon", EngineIcon);
  in.field("MusicIcon", MusicIcon);
  in.field("tutText", tutText);
  in.field("EngineString", EngineString);
  in.field("MusicString", MusicString);
  in.field("EngineBtnObj", EngineBtnObj);
  in.field("MusicBtnObj", MusicBtnObj);
  in.computed("IsGameInitialize", [this] { return engine::toText(IsGameInitialize); });
  in.computed("fpsString", [this] { return fpsString; });
  in.computed("IsReload", [this] { return engine::toText(IsReload); });
  in.computed("spwanLimit", [this] { return engine::toText(spwanLimit); });
}

void MissionManager::inspectOps(engine::NameTable& in) {
  in.op("MissionInit", [this](const std::vector<std::string>& a) -> engine::NameTable::OpResult {
    int num = 0;
    if (a.size() != 1 || !engine::parseArg(a[0], num)) return {false, "MissionInit takes a level number"};
    // From the console the stop stands at the level's finish pose.
    MissionInit(num, num >= 0 && num < static_cast<int>(DropPos2.size()) ? DropPos2[static_cast<std::size_t>(num)] : nullptr);
    return {};
  });
  in.op("UniqueRandomInt", this, &MissionManager::UniqueRandomInt);
  in.op("ConvertSecToMin", [](const std::vector<std::string>& a) -> engine::NameTable::OpResult {
    float s = 0;
    if (a.size() != 1 || !engine::parseArg(a[0], s)) return {false, "ConvertSecToMin takes seconds"};
    return {true, ConvertSecToMin(s)};
  });
  in.op("MissionNumberCounter", this, &MissionManager::MissionNumberCounter);
  in.op("Reload", this, &MissionManager::Reload);
  in.op("Reset", this, &MissionManager::Reset);
  in.op("RandomeHideObj", this, &MissionManager::RandomeHideObj);
  in.op("AllCompleteTask", this, &MissionManager::AllCompleteTask);
  in.op("DeliverPanelAnimate", this, &MissionManager::DeliverPanelAnimate);
  in.op("DeliverPanelOff", this, &MissionManager::DeliverPanelOff);
  in.op("MissionTriggerEvent", [this](const std::vector<std::string>& a) -> engine::NameTable::OpResult {
    if (a.size() != 1) return {false, "MissionTriggerEvent takes an event name"};
    MissionTriggerEvent(a[0]);
    return {};
  });
  in.op("FailAdPanelActive", this, &MissionManager::FailAdPanelActive);
  in.op("GameOverContinue", this, &MissionManager::GameOverContinue);
  in.op("ContinueByAds", this, &MissionManager::ContinueByAds);
  in.op("ContinueTimeOut", this, &MissionManager::ContinueTimeOut);
  in.op("CompleteMissionUI", this, &MissionManager::CompleteMissionUI);
  in.op("DoubleRewards", this, &MissionManager::DoubleRewards);
  in.op("UpdateCoin", this, &MissionManager::UpdateCoin);
  in.op("CompAdPanelActive", this, &MissionManager::CompAdPanelActive);
  in.op("NextLevel", this, &MissionManager::NextLevel);
  in.op("EngineActive", this, &MissionManager::EngineActive);
  in.op("VehicleActive", this, &MissionManager::VehicleActive);
  in.op("SeatActive", this, &MissionManager::SeatActive);
  in.op("GearDriveActive", [this](const std::vector<std::string>& a) -> engine::NameTable::OpResult {
    bool on = false;
    if (a.empty()) {
      GearDriveActive();
    } else if (a.size() == 1 && engine::parseArg(a[0], on)) {
      GearDriveActive(on);
    } else {
      return {false, "GearDriveActive takes nothing or true/false"};
    }
    return {};
  });
  in.op("StartRacePrompt", this, &MissionManager::StartRacePrompt);
  in.op("EngineTutorial", this, &MissionManager::EngineTutorial);
  in.op("MusicTutorial", this, &MissionManager::MusicTutorial);
  in.op("resetInput", this, &MissionManager::resetInput);
}
