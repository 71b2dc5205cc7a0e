#pragma once
// The play scene's mission controller: the level's start, its clock and the driving screen's
// texts; the stops and the delivery; the hazards, the failure panel and the continue; the reward
// and the completion panel; and the cabin buttons a drive needs (engine, hand brake, seat belt,
// gear, the not-ready prompts and the engine tutorial).
//
// The operations are spread over several files by concern: mission_manager.cpp (start sequence,
// level clock, timer routine, frame rate, reload), mission_manager_stops.cpp (stops reached,
// delivery bar, finish), mission_manager_failure.cpp (named events, failure panel, continue),
// mission_manager_rewards.cpp (payment, completion panel, doubling, next level),
// mission_manager_cabin.cpp (cabin buttons and tutorial), mission_manager_radio.cpp (radio,
// banner, reversing beep, door sound, announcements), mission_manager_names.cpp (names).
//
// Widgets and scene objects are looked up by the play scene's builder; a missing one stays null
// and every operation skips it.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/vec3.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"

namespace engine {
class Animator;
class AudioSource;
struct AudioClip;
class DrivingButtons;
class Image;
class RigidBody;
class Slider;
class Text;
class Transform;
}  // namespace engine
class MissionInfo;
class PartManager;

class MissionManager : public engine::Component {
  ENGINE_COMPONENT(MissionManager)
 public:
  using Objects = std::vector<engine::GameObject*>;
  using Poses = std::vector<engine::Transform*>;

  MissionManager();
  ~MissionManager() override;

  // The live controller of the play scene, or null.
  static MissionManager* instance;

  // --- Level tables, indexed by level number L ---
  std::vector<int> LevelPick;                  // pick-up stops of level L, 0 to 3
  Poses StartPos;                              // start pose of the vehicle; its length is the number of levels
  Poses DropPos2;                              // the finish of level L
  Poses DropPos3, DropPos4, DropPos5;          // first, second and third pick-up stop of level L
  Objects MapRoute;                            // route drawing of level L; only the current one is shown
  std::vector<float> MissionTimeList;          // time limit of level L, seconds
  std::vector<int> MissionCoinList;            // base coins of level L, career and extreme mode
  std::vector<int> MissionTCoinList;           // base coins of level L, random mode

  // --- Settings ---
  bool UseLevelSystem = true;     // false: no stops and no timer routine
  bool UseThrowable = true;       // the one-second timer routine is started
  bool IsTimeActive = true;       // the timer routine keeps running while true
  bool IsTimeInUse = true;        // the level clock moves and can time out
  bool UseStartPos = true;        // the vehicle is placed at StartPos[L]
  bool finishSignActive = false;  // the finish stop has been created
  float FreeModeTime = 300;       // seconds on the clock at the start of a free drive
  float FireHealthMax = 100;      // full health
  MissionInfo* missionInfo = nullptr;     // the stop template cloned for every stop
  Objects RandomeModeObject;              // objects switched together by RandomeHideObj
  engine::GameObject* TaskObjectBse = nullptr;  // part of the driving screen that free mode hides
  engine::Text* TimeText = nullptr;       // the clock, "mm:ss"
  engine::Text* SpeedText = nullptr;      // speed units, one decimal
  engine::Text* MissionText = nullptr;    // stops reached, "n/m" ("n" in free mode)
  engine::Text* FPSText = nullptr;        // "16.7 ms (60 fps)"
  engine::Text* PauseLevelText = nullptr; // the pause panel's level line, written by the shell
  engine::Slider* FireSlider = nullptr;   // the health bar, 0 to FireHealthMax
  engine::Text* HealthPercentText = nullptr;    // health, "{0}%"
  engine::GameObject* MirrorCamera = nullptr;   // the rear-view mirror camera
  engine::Transform* PlayerCheckPoint = nullptr;  // the respawn pose

  // --- The player's vehicle, filled by the vehicle set-up ---
  engine::Transform* PlayerIns = nullptr;      // the vehicle's pose holder
  engine::RigidBody* PlayerRB = nullptr;       // the vehicle's rigid body
  engine::Transform* MirrorCamObj = nullptr;   // the mirror mount on the vehicle
  engine::GameObject* LeftLight = nullptr;     // left indicator lamp
  engine::GameObject* RightLight = nullptr;    // right indicator lamp
  engine::GameObject* HeadLight1 = nullptr;    // headlights
  engine::GameObject* HeadLight2 = nullptr;
  engine::GameObject* DriverModel = nullptr;   // the driver figure

  // --- Run-time state ---
  bool IsFreeMode = false;               // "freemode" 1
  bool IsTimeMode = false;               // "freemode" 2 (random mode)
  int LvlNumver = 0;                     // the level number L
  std::vector<MissionInfo*> missionList; // the stops in creation order, finish first
  int MissionCount = 0;                  // stops created
  int MissionNum = 0;                    // stops reached
  float MissionTime = 0;                 // seconds left (free mode: seconds driven)
  float GameTimer = 0;                   // seconds driven in the level
  bool MissionComplete = false;          // the level's last stop has been reached
  std::vector<int> usedValues;           // spawn slots taken

  // --- Stops and delivery ---
  MissionInfo* mInfo = nullptr;              // the last stop reached
  int MissionTaskIndex = 0;                  // its index in missionList
  int CurrentStopId = 0;                     // its mid
  int CurrentPassCount = 0;                  // its PassangerTotal
  engine::GameObject* HideControls = nullptr;   // the driving controls, hidden during a delivery
  engine::GameObject* DelieverPanel = nullptr;  // the delivery panel
  engine::Image* DelieverProgressImage = nullptr;  // the delivery bar, fill 0 to 1
  engine::Text* DelieverProgressText = nullptr;    // the bar's percentage
  float DelieverTimeStep = 0.1f;             // seconds between two bar steps
  float ImageFillAmount = 0.1f;              // fill added per step
  engine::Text* PickText = nullptr;          // passengers counted at the current stop
  Poses DoorIndex;                           // [0] the sliding door, [1] open pose, [2] closed pose
  bool IsDoorOpen = false;                   // the door slides towards the open pose
  bool DoorActiveCal = false;                // the door slide runs
  float DoorSpeed = 1;                       // metres per second

  // --- Hazards, failure and continue ---
  float ContinueTime = 60;                   // seconds given by a continue after a time-out
  engine::Text* FailedTitleText = nullptr;   // the failure panel's title
  engine::Text* FailedTitleText2 = nullptr;  // a copy of the title
  engine::Text* FailedLineText = nullptr;    // first line of explanation
  engine::Text* FailedLineText2 = nullptr;   // second line
  engine::Text* FailedLevelText = nullptr;   // "LEVEL n"
  engine::Text* FailedTimerText = nullptr;   // the time left
  engine::GameObject* TimeOutBse = nullptr;  // the time-out sign
  engine::GameObject* CrashedBse = nullptr;  // the crash sign
  std::string TimeOutString = "You ran out of time.";          // time-out, first line
  std::string TimeOutString2 = "Drive faster between the stops.";
  std::string HealthOutString = "Your bus is wrecked.";         // crash, first line
  std::string HealthOutString2 = "Drive carefully and avoid collisions.";
  std::string FallString = "Your bus fell off the road.";      // fall, first line
  std::string FallString2 = "Keep away from the edges.";
  engine::GameObject* LevelFailAdPanel = nullptr;  // the continue offer

  // --- Completion and rewards ---
  int FreeModeCoin = 300;                    // base coins of a free drive
  float HealthBonusCoin = 4;                 // coins per point of health left
  engine::Text* CompleteHeadText = nullptr;  // panel heading
  engine::Text* CompleteLevelText = nullptr;
  engine::Text* CompleteCoinText = nullptr;
  engine::Text* CompleteTimeText = nullptr;
  engine::Text* CompleteBonusText = nullptr;   // time bonus
  engine::Text* CompleteHealthText = nullptr;  // health bonus
  engine::Text* CompleteTotalText = nullptr;
  engine::Text* CompleteTotalRewardText = nullptr;  // a second copy of the total
  std::string CompleteHeadString = "LEVEL COMPLETE";  // heading, career, random and extreme mode
  std::string CompleteChHeadString = "FREE RIDE OVER";  // heading, free mode
  std::string CompleteLevelString, CompleteCoinString, CompleteTimeString;  // the last lines written
  engine::GameObject* LevelCompAdPanel = nullptr;  // the double-reward offer
  engine::GameObject* DoubleRewBtn = nullptr;      // the double-reward button (its Button's interactable)

  // --- Cabin ---
  engine::Image* EngineOnImage = nullptr;    // shown while the engine runs
  engine::Image* HandBreakImage = nullptr;   // shown while the hand brake holds the bus
  engine::Image* SeatOnImage = nullptr;      // shown while the seat belt is fastened
  bool SeatAnimateOn = false;                // the seat-belt reminder is on
  bool RaceButtonOn = true;                  // drive gear (false: reverse)
  engine::Image* RaceUI = nullptr;           // shown in drive gear
  engine::Image* GearDriveUI = nullptr;
  engine::Image* BrakeUI = nullptr;          // shown in reverse gear
  engine::Image* GearBackUI = nullptr;
  engine::GameObject* RacePrompt = nullptr;       // "start the engine"
  engine::GameObject* HandBrackPrompt = nullptr;  // "release the hand brake"
  engine::GameObject* SeatPrompt = nullptr;       // "fasten the seat belt"
  engine::DrivingButtons* UIButtons = nullptr;    // the on-screen driving buttons
  engine::GameObject* TutorialPrompt = nullptr;   // the tutorial panel
  engine::Image* TutTurnOnIcon = nullptr;         // the tutorial's icon
  std::string EngineIcon = "ui_engine";           // sprite of the engine tutorial
  std::string MusicIcon = "ui_music";             // sprite of the music tutorial
  engine::Text* tutText = nullptr;                // the tutorial's text
  std::string EngineString = "Press the engine button to start the engine";
  std::string MusicString = "Press the radio button to play music";
  engine::GameObject* EngineBtnObj = nullptr;     // the engine button inside the tutorial
  engine::GameObject* MusicBtnObj = nullptr;      // the music button inside the tutorial
  // Cabin: indicators, headlights, mirror and horn
  bool IndecatorOn = false;                  // an indicator or the hazard lights are switched on
  bool IsTurnLeft = false;                   // the indicator blinks left (else right)
  bool IsTurnBoth = false;                   // hazard lights: both sides blink
  engine::Image* LeftLightUI = nullptr;      // the dashboard's left arrow
  engine::Image* RightLightUI = nullptr;     // the dashboard's right arrow
  engine::Image* PassImage = nullptr;        // shown while the headlights are on
  engine::Image* MirrorOnImage = nullptr;    // shown while the mirror is on
  engine::GameObject* MirrorOnObject = nullptr;  // the mirror view on the screen
  engine::AudioSource* HornSource = nullptr;     // plays the horn
  std::vector<std::shared_ptr<engine::AudioClip>> HornClip;  // horn sounds, by horn button number

  // --- Radio and announcements ---
  using Clip = std::shared_ptr<engine::AudioClip>;
  engine::AudioSource* RadioSource = nullptr;        // plays the radio
  std::vector<Clip> RadioList;                       // the tracks in row order; a track's name is its clip's name
  engine::AudioSource* anouncementSource = nullptr;  // plays the reversing beep, the door sound and announcements
  std::vector<Clip> anouncementList;                 // the announcements
  Clip ReversingClip;                                // the reversing beep, looped while reversing
  Clip DoorOpneClip;                                 // the door sound
  engine::GameObject* MusicOnObject = nullptr;       // the radio panel
  engine::Image* MusicOnImage = nullptr;             // radio icon: panel open, or closed while the radio plays
  engine::Image* RadioPlayImage = nullptr;           // shown while the radio plays
  std::vector<engine::Text*> musicText;              // one name line per track row
  std::vector<engine::Image*> PlayObj;               // one play/pause button image per track row
  std::vector<engine::Image*> musicSelectImage;      // one row background per track row
  std::vector<engine::Animator*> musicSelAnimator;   // one row animation per track row, on while it plays
  engine::Animator* musicPlayAnimator = nullptr;     // the panel's playing animation
  std::string musicSelectSprite = "radio_row_on";    // row background, selected
  std::string musicUnselectSprite = "radio_row_off"; // row background, not selected
  std::string PlayImage = "ui_play";                 // row button while the row is not playing
  std::string PauseImage = "ui_pause";               // row button while it plays
  bool isRadioPause = false;                         // the pause button found the radio stopped
  engine::Text* AnouncementText = nullptr;           // the banner line
  engine::Text* MusicTitleText = nullptr;            // a copy of the banner line on the radio panel
  std::vector<std::string> AnouncTextlist;           // lead-in texts for the banner; not empty

  // --- Lifecycle and clock (mission_manager.cpp) ---
  // Creates one stop of level `num` at `pos` (the first one becomes the finish).
  void MissionInit(int num, engine::Transform* pos);
  // A random integer in [min, max) not in usedValues; the range must keep one value free.
  int UniqueRandomInt(int min, int max);
  // Seconds as "mm:ss" (minutes unbounded, "0" before minutes under ten).
  static std::string ConvertSecToMin(float totalSeconds);
  // Rewrites the stop counter: "n/m", or "n" in free mode.
  void MissionNumberCounter();
  // Reloads the play scene, once however often it is pressed.
  void Reload();
  // Full health and the level's starting clock again.
  void Reset();
  // Shows or hides every random-mode object.
  void RandomeHideObj(bool active);
  // Level data faults found before the start; a level with a fault does not start.
  const std::string& levelError() const { return m_levelError; }

  // --- Stops and delivery (mission_manager_stops.cpp) ---
  // A stop has been reached (a standstill with every wheel inside).
  void ActivityObject(MissionInfo* mi);
  // The finish has been reached: completes the level when every stop is done.
  void AllCompleteTask();
  // Opens (and starts filling) or closes the delivery panel.
  void DeliverPanelAnimate(bool active);
  // Hides the shell's delivery prompt.
  void DeliverPanelOff();

  // --- Failure and continue (mission_manager_failure.cpp) ---
  // Handles a named event: "fall", "health", "ground", "passanger", "timeout", "checkpoint".
  void MissionTriggerEvent(const std::string& name);
  // A checkpoint volume passed: the respawn point moves to it, facing the way the bus drove in.
  void MissionTriggerEvent(engine::GameObject* obj);
  // Shows or hides the continue offer.
  void FailAdPanelActive(bool active);
  // The continue button: asks for a rewarded video for the stored failure reason.
  void GameOverContinue();
  // The continue video paid out: revives the level in the way its failure needs.
  void ContinueByAds();
  // ContinueTime on the clock and driving again.
  void ContinueTimeOut();

  // --- Rewards (mission_manager_rewards.cpp) ---
  // Pays the level's reward, marks it completed and fills the completion panel.
  void CompleteMissionUI();
  // The doubling video paid out: the reward once more, the panel's lines with "X2".
  void DoubleRewards();
  // Stores `num` as the coins held.
  void UpdateCoin(int num);
  // Shows or hides the double-reward offer.
  void CompAdPanelActive(bool active);
  // The completion panel's next-level button (nothing in free mode or after the last level).
  void NextLevel();

  // --- Cabin (mission_manager_cabin.cpp) ---
  // The engine button: starts a stopped engine, stops a running one.
  void EngineActive();
  // The hand-brake button: freezes or releases the bus.
  void VehicleActive();
  // The seat-belt button.
  void SeatActive();
  // The gear button: drive and reverse in turn.
  void GearDriveActive();
  // Shows the drive (true) or the reverse (false) icons.
  void GearDriveActive(bool active);
  // A pedal pressed: the prompt for the first thing missing (engine, hand brake, seat belt).
  void StartRacePrompt();
  // Opens or closes the engine tutorial (closing starts the engine).
  void EngineTutorial(bool active);
  // Opens or closes the music tutorial.
  void MusicTutorial(bool active);
  // Releases every driving input and on-screen pedal.
  void resetInput();
  // Cabin: indicators, headlights, mirror and horn
  // The indicator button: 0 all off, 1 left, 2 right, 3 hazard; a press while one runs switches it off.
  void IndecatorTurn(int num);
  // The headlight button: both headlights follow PassImage.
  void PassActive();
  // The mirror button: the mirror view and its camera follow MirrorOnImage.
  void MirrorActive();
  // The horn button: plays HornClip[num] from its start (num must be a valid index).
  void PlaySound(int num);
  // Fills PlayerIns, PlayerRB and the vehicle's parts (the vehicle set-up's call).
  void setPlayerVehicle(engine::Transform* ins, engine::RigidBody* rb, PartManager* parts);
  // The hand brake holds the bus (its body frozen).
  bool handBrakeOn() const;
  // The seat belt is fastened.
  bool seatOn() const;
  // The selected vehicle's engine runs.
  bool engineOn() const;

  // --- Radio and announcements (mission_manager_radio.cpp) ---
  // The radio button: opens the radio panel (game paused, music on) or closes it.
  void MusicActive();
  // A track row's button: selects track `clipNum` of RadioList, or toggles it when it is loaded.
  void RadioPlayClip(int clipNum);
  // The panel's pause button: plays or stops the current track.
  void RadioPause();
  // The reverse pedal pressed (true) or released (false): the looping reversing beep.
  void RevercePlayClip(bool active);
  // The door sound on or off.
  void DoorPlayClip(bool active);
  // Plays announcement `clipNum` of anouncementList with its banner.
  void AnouncePlayClip(int clipNum);
  // The radio panel is open.
  bool musicActive() const { return isMusicActive; }
  // The current track's index in RadioList.
  int currentClip() const { return currentClipNum; }

  void awake() override;
  void start() override;
  void update() override;
  void fixedUpdate() override;
  ENGINE_NAMED(MissionManager);

 private:
  bool checkLevelData();
  void modeSetUp();
  void buildLevel();
  void drawPassengers(MissionInfo& stop);
  void placeVehicle(int num);
  void GameOverCase();
  engine::Routine TimerCheck();
  void seatReminder();
  void FPSRate();
  void showSpeed(float speed);  // SpeedText, km/h with one decimal
  void moveDoor(float dt);  // the vehicle door slide (mission_manager_doors.cpp)
  // Stops: marking one as reached, and the delivery bar.
  void markReached(MissionInfo& mi);
  engine::Routine DelieverProgress();
  // Failure: the panel and the vehicle.
  void openFailurePanel();
  void freezeVehicle();
  void unfreeze();
  void resetPlayerPos();
  void failWith(int index, const std::string& title, const std::string& line1, const std::string& line2, bool freeze,
                engine::GameObject* sign);
  void takeDamage();
  void writeHealthText();
  void writeFailureLines();
  // Rewards: the quantities of the formula.
  int baseCoins() const;
  int healthBonus() const;
  int timeBonus() const;
  int totalReward() const;
  bool rewardEarned() const;
  void setDoubleButtonUsable(bool usable);
  void CheckMissionComplete();
  // Cabin.
  void StartTutorial(int tutnum, bool active);
  void setHandBrake(bool on);
  engine::Routine firstView();
  // Radio.
  void RadioPlayEvent(int num, bool active);
  void RadioPlay(bool isplay);
  void AnouncemnetPlay(bool isplay);
  void AudioPlayClip(engine::AudioSource* source, const std::vector<Clip>& list, int n);
  void AudioPlayClip(engine::AudioSource* source, const std::vector<Clip>& list, int n, bool active);
  void AudioPlayClip(engine::AudioSource* source, const Clip& clip, bool active);
  engine::Routine TurnIndecator();
  void setIndicatorLamps(bool left, bool right, bool on);

  bool IsGameInitialize = false;
  float deltaTime = 0;
  float msec = 0;
  float fps = 0;
  std::string fpsString;
  std::string m_fpsFormatted;    // fpsString as last written from msec and fps
  double m_speedTenths = 0;      // the speed's tenths SpeedText was last written from (engine::fixedUnits)
  std::string m_speedText;       // and what was written
  bool IsReload = false;
  int spwanLimit = 0;
  bool m_seatOn = false;         // the belt, while the scene has no seat-belt icon
  std::string m_levelError;
  bool isMusicActive = false;
  int currentClipNum = 0;
};
