// MissionManager's fields and operations by name, for the console and the scene's buttons.
#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/minimap/minimap_item.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/services/services.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/vehicles/driving_buttons.hpp"
#include "mission/mission_info.hpp"
#include "mission/mission_manager.hpp"

// Builds the lookup that lets text reach a MissionManager: names tied straight to members, names
// whose text is worked out on reading, and operations called with text arguments. The computed
// names take only a reading function, so state behind them changes through the operations instead.
// Operations with their own lambda parse and check their arguments first and return a failure
// message without touching the manager. Each name is the member's spelling, so renaming a member
// also changes what the console and scene must ask for.
ENGINE_NAMES(MissionManager) {
  ENGINE_FIELD(LevelPick);
  ENGINE_FIELD(StartPos);
  ENGINE_FIELD(DropPos2);
  ENGINE_FIELD(DropPos3);
  ENGINE_FIELD(DropPos4);
  ENGINE_FIELD(DropPos5);
  ENGINE_FIELD(MapRoute);
  ENGINE_FIELD(MissionTimeList);
  ENGINE_FIELD(MissionCoinList);
  ENGINE_FIELD(MissionTCoinList);
  ENGINE_FIELD(UseLevelSystem);
  ENGINE_FIELD(UseThrowable);
  ENGINE_FIELD(IsTimeActive);
  ENGINE_FIELD(IsTimeInUse);
  ENGINE_FIELD(UseStartPos);
  ENGINE_FIELD(finishSignActive);
  ENGINE_FIELD(FreeModeTime);
  ENGINE_FIELD(FireHealthMax);
  ENGINE_FIELD(missionInfo);
  ENGINE_FIELD(RandomeModeObject);
  ENGINE_FIELD(TaskObjectBse);
  ENGINE_FIELD(TimeText);
  ENGINE_FIELD(SpeedText);
  ENGINE_FIELD(MissionText);
  ENGINE_FIELD(FPSText);
  ENGINE_FIELD(PauseLevelText);
  ENGINE_FIELD(FireSlider);
  ENGINE_FIELD(HealthPercentText);
  ENGINE_FIELD(MirrorCamera);
  ENGINE_FIELD(PlayerCheckPoint);
  ENGINE_FIELD(PlayerIns);
  ENGINE_FIELD(PlayerRB);
  ENGINE_FIELD(MirrorCamObj);
  ENGINE_FIELD(LeftLight);
  ENGINE_FIELD(RightLight);
  ENGINE_FIELD(HeadLight1);
  ENGINE_FIELD(HeadLight2);
  ENGINE_FIELD(DriverModel);
  ENGINE_FIELD(IsFreeMode);
  ENGINE_FIELD(IsTimeMode);
  ENGINE_FIELD(LvlNumver);
  ENGINE_FIELD(missionList);
  ENGINE_FIELD(MissionCount);
  ENGINE_FIELD(MissionNum);
  ENGINE_FIELD(MissionTime);
  ENGINE_FIELD(GameTimer);
  ENGINE_FIELD(MissionComplete);
  ENGINE_FIELD(usedValues);
  ENGINE_FIELD(mInfo);
  ENGINE_FIELD(MissionTaskIndex);
  ENGINE_FIELD(CurrentStopId);
  ENGINE_FIELD(CurrentPassCount);
  ENGINE_FIELD(HideControls);
  ENGINE_FIELD(DelieverPanel);
  ENGINE_FIELD(DelieverProgressImage);
  ENGINE_FIELD(DelieverProgressText);
  ENGINE_FIELD(DelieverTimeStep);
  ENGINE_FIELD(ImageFillAmount);
  ENGINE_FIELD(PickText);
  // Order matters: entry 0 is the door itself, entry 1 its open pose, entry 2 its closed pose.
  // moveDoor does nothing with fewer than three entries, or when the door or the chosen pose is
  // null.
  ENGINE_FIELD(DoorIndex);
  ENGINE_FIELD(IsDoorOpen);
  // Gates the slide: while this is false moveDoor returns at once, so changing IsDoorOpen alone
  // moves nothing.
  ENGINE_FIELD(DoorActiveCal);
  // Distance per second, since moveDoor multiplies it by the step time: 2 with a step of 0.02
  // moves the door at most 0.04.
  ENGINE_FIELD(DoorSpeed);
  ENGINE_FIELD(ContinueTime);
  ENGINE_FIELD(FailedTitleText);
  ENGINE_FIELD(FailedTitleText2);
  ENGINE_FIELD(FailedLineText);
  ENGINE_FIELD(FailedLineText2);
  ENGINE_FIELD(FailedLevelText);
  ENGINE_FIELD(FailedTimerText);
  ENGINE_FIELD(TimeOutBse);
  ENGINE_FIELD(CrashedBse);
  ENGINE_FIELD(TimeOutString);
  ENGINE_FIELD(TimeOutString2);
  ENGINE_FIELD(HealthOutString);
  ENGINE_FIELD(HealthOutString2);
  ENGINE_FIELD(FallString);
  ENGINE_FIELD(FallString2);
  ENGINE_FIELD(LevelFailAdPanel);
  ENGINE_FIELD(FreeModeCoin);
  ENGINE_FIELD(HealthBonusCoin);
  ENGINE_FIELD(CompleteHeadText);
  ENGINE_FIELD(CompleteLevelText);
  ENGINE_FIELD(CompleteCoinText);
  ENGINE_FIELD(CompleteTimeText);
  ENGINE_FIELD(CompleteBonusText);
  ENGINE_FIELD(CompleteHealthText);
  ENGINE_FIELD(CompleteTotalText);
  ENGINE_FIELD(CompleteTotalRewardText);
  ENGINE_FIELD(CompleteHeadString);
  ENGINE_FIELD(CompleteChHeadString);
  ENGINE_FIELD(CompleteLevelString);
  ENGINE_FIELD(CompleteCoinString);
  ENGINE_FIELD(CompleteTimeString);
  ENGINE_FIELD(LevelCompAdPanel);
  ENGINE_FIELD(DoubleRewBtn);
  ENGINE_FIELD(EngineOnImage);
  ENGINE_FIELD(HandBreakImage);
  ENGINE_FIELD(SeatOnImage);
  ENGINE_FIELD(SeatAnimateOn);
  ENGINE_FIELD(RaceButtonOn);
  ENGINE_FIELD(RaceUI);
  ENGINE_FIELD(GearDriveUI);
  ENGINE_FIELD(BrakeUI);
  ENGINE_FIELD(GearBackUI);
  ENGINE_FIELD(RacePrompt);
  ENGINE_FIELD(HandBrackPrompt);
  ENGINE_FIELD(SeatPrompt);
  ENGINE_FIELD(UIButtons);
  ENGINE_FIELD(TutorialPrompt);
  ENGINE_FIELD(TutTurnOnIcon);
  ENGINE_FIELD(EngineIcon);
  ENGINE_FIELD(MusicIcon);
  ENGINE_FIELD(tutText);
  ENGINE_FIELD(EngineString);
  ENGINE_FIELD(MusicString);
  ENGINE_FIELD(EngineBtnObj);
  ENGINE_FIELD(MusicBtnObj);
  // Radio and announcements
  ENGINE_FIELD(RadioSource);
  ENGINE_FIELD(anouncementSource);
  ENGINE_FIELD(MusicOnObject);
  ENGINE_FIELD(MusicOnImage);
  ENGINE_FIELD(RadioPlayImage);
  ENGINE_FIELD(musicText);
  // Rows are matched by index across PlayObj, musicText, musicSelectImage, musicSelAnimator and
  // RadioList, so a track keeps the same position in all five.
  ENGINE_FIELD(PlayObj);
  ENGINE_FIELD(musicSelectImage);
  ENGINE_FIELD(musicSelAnimator);
  ENGINE_FIELD(musicPlayAnimator);
  ENGINE_FIELD(musicSelectSprite);
  ENGINE_FIELD(musicUnselectSprite);
  ENGINE_FIELD(PlayImage);
  ENGINE_FIELD(PauseImage);
  ENGINE_FIELD(isRadioPause);
  ENGINE_FIELD(AnouncementText);
  ENGINE_FIELD(MusicTitleText);
  // Lead-ins for the banner, one drawn at random for each line. With an empty list the clip name
  // follows an empty lead-in.
  ENGINE_FIELD(AnouncTextlist);
  // Clips read as their names, lists as the names joined by "; ".
  auto names = [](const std::vector<MissionManager::Clip>& list) {
    std::string s;
    for (const auto& c : list) {
      // Written before every entry once there is text, so no separator trails: clips A, null and B
      // read "A; none; B", and an empty list reads as empty text.
      if (!s.empty()) s += "; ";
      s += c ? c->name : std::string("none");
    }
    return s;
  };
  // The helper is captured by copy because the getter runs later, when this function's locals are
  // gone.
  bind.computed("RadioList", [names](MissionManager& self) { return names(self.RadioList); });
  bind.computed("anouncementList", [names](MissionManager& self) { return names(self.anouncementList); });
  bind.computed("ReversingClip", [](MissionManager& self) { return self.ReversingClip ? self.ReversingClip->name : "none"; });
  bind.computed("DoorOpneClip", [](MissionManager& self) { return self.DoorOpneClip ? self.DoorOpneClip->name : "none"; });
  // Reading only: MusicActive flips the flag together with the panel, its icons and the time
  // scale, which have to change as one.
  bind.computed("isMusicActive", [](MissionManager& self) { return engine::toText(self.isMusicActive); });
  // RadioPlayClip stores a number here only after checking it against RadioList, and RadioPause
  // hands it back to RadioPlayClip.
  bind.computed("currentClipNum", [](MissionManager& self) { return engine::toText(self.currentClipNum); });
  // What the radio's two sources do, and what the rows show, for the console.
  auto sourceState = [](const engine::AudioSource* s) {
    // Tells a missing source, "none", from a source without a clip, which reads "stopped nothing"
    // when idle.
    if (!s) return std::string("none");
    return std::string(s->isPlaying() ? "playing " : "stopped ") + (s->clip ? s->clip->name : "nothing") +
           (s->loop ? " looping" : "");
  };
  bind.computed("radioState", [sourceState](MissionManager& self) { return sourceState(self.RadioSource); });
  // The beep, the door sound and the announcements each put their clip on this one source, so the
  // name shown is the last one given to it.
  bind.computed("anouncementState", [sourceState](MissionManager& self) { return sourceState(self.anouncementSource); });
  bind.computed("rowState", [](MissionManager& self) {
    // Per row: its button image, its background and whether its animation runs.
    std::string s;
    // PlayObj sets the number of rows. The other two lists may be shorter; their missing entries
    // become null and read as "none" and "off" instead of being indexed past the end.
    for (std::size_t i = 0; i < self.PlayObj.size(); ++i) {
      const engine::Image* b = self.PlayObj[i];
      const engine::Image* bg = i < self.musicSelectImage.size() ? self.musicSelectImage[i] : nullptr;
      const engine::Animator* an = i < self.musicSelAnimator.size() ? self.musicSelAnimator[i] : nullptr;
      // The brackets are needed because + binds tighter than ?:. Two rows, the second without a
      // background or animator, could read "A B on; C none off".
      s += (i ? "; " : "") + (b ? b->sprite : "none") + " " + (bg ? bg->sprite : "none") + (an && an->enabled() ? " on" : " off");
    }
    return s;
  });
  // Read from the engine's clock, not from a member: MusicActive sets it to 0 as the panel opens
  // and to 1 as it closes.
  bind.computed("timeScale", [](MissionManager& self) { return engine::toText(self.engine().time().timeScale()); });
  // Cabin: indicators, headlights, mirror and horn
  ENGINE_FIELD(IndecatorOn);
  ENGINE_FIELD(IsTurnLeft);
  ENGINE_FIELD(IsTurnBoth);
  ENGINE_FIELD(LeftLightUI);
  ENGINE_FIELD(RightLightUI);
  ENGINE_FIELD(PassImage);
  ENGINE_FIELD(MirrorOnImage);
  ENGINE_FIELD(MirrorOnObject);
  ENGINE_FIELD(HornSource);
  bind.computed("IsGameInitialize", [](MissionManager& self) { return engine::toText(self.IsGameInitialize); });
  bind.computed("fpsString", [](MissionManager& self) { return self.fpsString; });
  bind.computed("IsReload", [](MissionManager& self) { return engine::toText(self.IsReload); });
  bind.computed("spwanLimit", [](MissionManager& self) { return engine::toText(self.spwanLimit); });

  // The number is checked against DropPos2 only to choose the stop. With three entries, 2 passes
  // DropPos2[2], while 3 or -1 still calls MissionInit with that number and a null stop.
  bind.op("MissionInit", {1}, [](MissionManager& self, const engine::NameTable::Args& a) -> engine::NameTable::OpResult {
    int num = 0;
    // The count is tested first, so a[0] is never read from an empty list.
    if (a.size() != 1 || !engine::parseArg(a[0], num)) return {false, "MissionInit takes a level number"};
    // From the console the stop stands at the level's finish pose.
    self.MissionInit(num, num >= 0 && num < static_cast<int>(self.DropPos2.size()) ? self.DropPos2[static_cast<std::size_t>(num)] : nullptr);
    return {};
  });
  ENGINE_OP(UniqueRandomInt);
  // Needs no manager object, hence the unnamed parameter; ConvertSecToMin has to stay static for
  // this call to compile.
  bind.op("ConvertSecToMin", {1}, [](MissionManager&, const engine::NameTable::Args& a) -> engine::NameTable::OpResult {
    float s = 0;
    if (a.size() != 1 || !engine::parseArg(a[0], s)) return {false, "ConvertSecToMin takes seconds"};
    // Here the second value carries the answer, where in a failure it carries the message.
    return {true, ConvertSecToMin(s)};
  });
  ENGINE_OP(MissionNumberCounter);
  ENGINE_OP(Reload);
  ENGINE_OP(Reset);
  ENGINE_OP(RandomeHideObj);
  ENGINE_OP(AllCompleteTask);
  ENGINE_OP(DeliverPanelAnimate);
  ENGINE_OP(DeliverPanelOff);
  // Only the argument count is checked. The event name goes on as typed, and the result is the
  // same whether or not the mission knows it.
  bind.op("MissionTriggerEvent", {1}, [](MissionManager& self, const engine::NameTable::Args& a) -> engine::NameTable::OpResult {
    if (a.size() != 1) return {false, "MissionTriggerEvent takes an event name"};
    self.MissionTriggerEvent(a[0]);
    return {};
  });
  ENGINE_OP(FailAdPanelActive);
  ENGINE_OP(GameOverContinue);
  ENGINE_OP(ContinueByAds);
  ENGINE_OP(ContinueTimeOut);
  ENGINE_OP(CompleteMissionUI);
  ENGINE_OP(DoubleRewards);
  ENGINE_OP(UpdateCoin);
  ENGINE_OP(CompAdPanelActive);
  ENGINE_OP(NextLevel);
  ENGINE_OP(EngineActive);
  ENGINE_OP(VehicleActive);
  ENGINE_OP(SeatActive);
  // Accepts two call forms: no argument calls GearDriveActive(), and one argument is parsed as a
  // bool and passed on.
  bind.op("GearDriveActive", {0, 1}, [](MissionManager& self, const engine::NameTable::Args& a) -> engine::NameTable::OpResult {
    bool on = false;
    if (a.empty()) {
      self.GearDriveActive();
    } else if (a.size() == 1 && engine::parseArg(a[0], on)) {
      self.GearDriveActive(on);
    } else {
      // Reached by too many arguments and also by a single one that does not parse as a bool;
      // neither changes the gear state.
      return {false, "GearDriveActive takes nothing or true/false"};
    }
    return {};
  });
  ENGINE_OP(StartRacePrompt);
  ENGINE_OP(EngineTutorial);
  ENGINE_OP(MusicTutorial);
  ENGINE_OP(resetInput);
  // Radio and announcements
  ENGINE_OP(MusicActive);
  // Picking the track that is already playing stops it; a different or stopped track starts. A
  // number outside RadioList is ignored, leaving currentClipNum as it was.
  ENGINE_OP(RadioPlayClip);
  // Works through RadioPlayClip with the current number, so it stops or starts the track, and it
  // sets the flag and icons from the state before that switch.
  ENGINE_OP(RadioPause);
  ENGINE_OP(RevercePlayClip);
  ENGINE_OP(DoorPlayClip);
  // Unlike RadioPlayClip this passes active as true each time, so repeating a number plays the
  // clip again instead of stopping it.
  ENGINE_OP(AnouncePlayClip);
  // Cabin: indicators, headlights, mirror and horn
  ENGINE_OP(IndecatorTurn);
  ENGINE_OP(PassActive);
  ENGINE_OP(MirrorActive);
  ENGINE_OP(PlaySound);
}
