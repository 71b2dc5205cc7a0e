#pragma once
// The controller of the game's screens, one per scene: in the Home scene the menus, garage, mode
// and level lists, settings and exit; in the play scene the overlay panels around the driving view
// (pause, failure, level complete, level lists) and the small prompts the mission raises.
// `SceneName` tells the two apart. Progress and settings live in the saved preferences only.
//
// The operations are spread over several files: game_manager.cpp (start-up, panels, prompts,
// pause), game_manager_levels.cpp (modes, levels, scene loading), game_manager_garage.cpp (coins and
// garage), game_manager_settings.cpp (sound, controls, quality marks, rating, links).

#include <string>
#include <vector>

#include "engine/core/vec3.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"
#include "shell/shell_hooks.hpp"

namespace engine {
class Button;
class Image;
class Slider;
class Text;
class Tween;
}  // namespace engine

// The shell's two scenes, by scene index.
enum class GameScene { Home = 0, play = 1 };

class GameManager : public engine::Component {
  ENGINE_COMPONENT(GameManager)
 public:
  using Objects = std::vector<engine::GameObject*>;
  using Tweens = std::vector<engine::Tween*>;

  GameManager();
  ~GameManager() override;

  // The live controller of the active scene, or null.
  static GameManager* instance;

  // --- Screens, prompts and pause ---
  GameScene SceneName = GameScene::Home;  // which scene this controller runs
  Objects GamePanel;                      // full-screen panels by index; exactly one active after SetPanel
  Objects PromptPanel;                    // prompts over the panels (Home: 0 coins, 1 info, 3 privacy, 4 upgrade)
  // Tween arrays of panels 0 to 8.
  Tweens HomeAimate, GarageAimate, ModeAimate, LevelAimate, LevelTimeAimate, PanelFiveAnimate, ExitAnimate,
      SettingAnimate, FreeModeAnimate;
  // Tween arrays of the prompts (Home) and of the play scene's mission prompts.
  Tweens InfoAnimate, PrivacyAnimate, UpgradeAnimate, BuyVehicleAnimate;
  Tweens StartTutAnimate, DelieverTutAnimate, RacePopAnimate, BrakePopAnimate, SeatPopAnimate, DelieverAnimate,
      MusicAnimate, AnounceAnimate;
  engine::GameObject* DelieverPrompt = nullptr;  // shown with the delivery prompts (play)
  engine::GameObject* MinimapObj = nullptr;      // active exactly while panel 0 is (play)
  engine::Text* VersionText = nullptr;           // "Version {0}"
  engine::Text* CurrentLevelText = nullptr;      // "Lvl. {0}" on the Home screen
  engine::Image* CurrentLevelBar = nullptr;      // filled to the level / 20
  engine::Image* ProfileImage = nullptr;         // the driver's picture on the Home screen
  // Play-scene pause buttons and level-complete variants, chosen by the mode.
  engine::GameObject* PauseLevelBtn = nullptr;
  engine::GameObject* PauseLeaveBtn = nullptr;
  engine::GameObject* PauseRandomBtn = nullptr;
  engine::GameObject* CompleteLevelObj = nullptr;
  engine::GameObject* CompleteFreeObj = nullptr;
  engine::GameObject* CompleteRandomObj = nullptr;
  int backnum = 0;              // panel to return to from a play-scene level list (1, 2 or 3)
  bool GamePauseState = false;  // true while paused
  bool issceneloading = false;  // a scene load has been started

  // --- Modes, levels and loading ---
  int LvlNumber = 0;                                             // level index picked in a list
  bool isTimeMode = false;                                       // the pick came from the time-level list
  engine::GameObject* FreeCointPrompt = nullptr;                 // coins-for-video offer before a level
  std::vector<engine::Text*> LevelText;                          // career list numbers, one per level
  Objects LevelLockedImage, LevelPlayImage, LevelCompleteImage;  // marks per level
  std::vector<engine::Image*> LevelButtomImage;                  // button backgrounds per level
  std::string LevelBtnUnLock, LevelBtnLock;                      // background sprites, open and locked
  engine::Color LevelLockedColor{0.55f, 0.55f, 0.6f, 1};
  engine::Color LevelUnLockedColor{1, 1, 1, 1};
  engine::GameObject* LoadingPanel = nullptr;
  engine::Text* ModeText = nullptr;
  engine::Text* ModeMidText = nullptr;
  engine::Text* LevelNumText = nullptr;
  engine::Text* LevelNumMidText = nullptr;
  engine::GameObject* CareerTxtGameObject = nullptr;
  engine::GameObject* CareerTxtMidGameObject = nullptr;
  engine::Text* m_Text = nullptr;        // loading percentage
  engine::Image* LoadingFill = nullptr;  // loading progress [0, 1]
  int scenenum = 0;                      // scene to load: 0 Home, 1 play

  // --- Garage and coins ---
  int coinval = 10500;  // coins held in memory, kept equal to "money"
  engine::Text* CoinText = nullptr;
  engine::Text* WorthCoinText = nullptr;
  Objects Vehicles;               // garage vehicle objects by vehicle index
  int currentVehicle = 0;         // vehicle shown in the garage
  std::vector<int> VehiclesCoin;  // coin price per vehicle
  engine::Text* VehicleBuyText = nullptr;
  engine::GameObject* VehicleBuyButton = nullptr;
  engine::GameObject* VehicleLockImage = nullptr;
  engine::GameObject* VehiclePanelNextButton = nullptr;
  engine::GameObject* GNextBtn = nullptr;
  engine::GameObject* GPrevBtn = nullptr;
  engine::GameObject* buyVehicleTut = nullptr;
  bool isUpgradeOn = false;  // prompt 4 open

  // --- Settings, rating and feedback ---
  engine::Slider* SoundSlider = nullptr;
  engine::Image* soundOn = nullptr;  // enabled: sound switched on
  engine::Image* soundOff = nullptr;
  engine::Image* SteerControlImage = nullptr;   // controls 1
  engine::Image* KeyControlImage = nullptr;     // controls 2
  engine::Image* AccelControlImage = nullptr;   // controls 3
  std::vector<engine::Image*> QualtiyImage;     // one button per quality level
  std::string QualtiyOnImage, QualtiyOffImage;  // sprites of the chosen and the other buttons
  engine::GameObject* RatingPrompt = nullptr;
  engine::GameObject* RatingThankPrompt = nullptr;
  engine::Button* RatingBtn = nullptr;
  std::vector<engine::Image*> RateStar;
  std::string selectedStar, unselectStar;  // star sprites
  std::string email;                       // feedback address
  std::string subject, body, subjectMsg;   // parts of the last feedback mail
  std::string ExitAdUrl, MoreGameUrl, PrivacyUrl;

  // Calls into later parts of the game; empty slots do nothing.
  ShellHooks hooks;

  // --- Operations: screens, prompts, pause (game_manager.cpp) ---
  void SetPanel(int num);
  void AnimatePanelCall(int num);
  void DoAnimate(const Tweens& array, bool forward);
  void DoReset();
  void SetPrompt(int num);
  void AnimatePrompt(bool active, const Tweens& array);
  void InfoPrompt(bool active);
  void PricacyPrompt(bool active);
  void UpgradePrompt(bool active);
  void GamePause(bool active);
  void PlayLevelPanel();
  void BackFromLevelPlay();
  void LeavePanel();
  void QuitGame();
  void StartTutPrompt(bool active);
  void RaceTutPrompt(bool active);
  void BrakeTutPrompt(bool active);
  void SeatTutPrompt(bool active);
  void DeliverTutPrompt(bool active);
  void DeliverPanelAnimate(bool active);
  void MusicAnimation();
  void AnounceAnimation(bool active);

  // --- Modes, levels, loading (game_manager_levels.cpp) ---
  void SetMode(int num);
  void LevelPanel();
  void TimeLevelPanel();
  void FreeModePanel();
  void SetFreeModeLevel(int num);
  void SetLevel(int num);
  void SetTimeLevel(int num);
  void FeeCointPromptActive(bool active);
  void OnAdCompleteLevel();
  void OnSetLevel();
  void OnSetTimeLevel();
  void UnlockLevel(int num);
  void UpdateLevel();
  void LoadScene(int num);
  engine::Routine LoadSceneM3();

  // --- Coins and garage (game_manager_garage.cpp) ---
  void UpdateCoin(int num);
  void AddCoins(int num);
  void VehiclePanel();
  void SetVehicle(int num);
  void NextVehicle();
  void PrevVehicle();
  void OffVehicle();
  void CheckSavedVehcile();
  void BuyVehicle(int num);
  void BuyVehicle();
  void BuyVehicleTutActive(bool active);
  void UpgradePrompt();

  // --- Settings, rating, links (game_manager_settings.cpp) ---
  void SetSound(bool on);
  void SetSound();
  void SetControls(int num);
  void GetControlUI(int num);
  void QualityImageActive(int num);
  void RatePrompt(bool active);
  void RateStarActive(int star);
  void SendEmail();
  static std::string MyEscapeURL(const std::string& text);
  void MoreGames();
  void PrivacyInfo();
  void ExitAds();
  void OpenUrl(const std::string& url);
  // Erases every saved entry and starts the Home scene afresh, as on a first start.
  void ResetAll();

  void awake() override;
  void start() override;
  ENGINE_NAMED(GameManager);

 private:
  void startHome();
  void startPlay();
  bool panelActive(int num) const;
  // The tween array of panel 0 to 8, or null for any other index.
  const Tweens* panelTweens(int num) const;
  // Requests a rewarded video through the hook (nothing while no ad service is wired).
  void requestVideo(int index);
  // Garage: whether vehicle `num` is owned; on leaving the garage on a vehicle not owned,
  // "vehiclenumber" goes back to the last owned one selected (or the first owned one).
  bool ownsVehicle(int num) const;
  int firstOwnedVehicle() const;  // -1: none owned
  void keepOwnedVehicle();

  int m_lastOwnedVehicle = -1;  // the last owned vehicle the garage selected; -1: none yet
};
