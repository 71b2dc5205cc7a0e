/*
 * Tests derive from ShellTest, set stored preferences or fixture fields, then call startScene.
 * That loads a scene through the build callback, where buildShell creates the objects, wires their
 * pointers into the components and keeps raw pointers to the main ones for the test. The creation
 * helpers all go through s(), which picks the scene under construction while buildShell runs and
 * the active scene afterwards. Operations are then run by name through run, and results are read
 * from the widgets, the preferences or the values recorded by the hooks.
 */
#pragma once
// A small stand-in for the Home (or play) scene: a GameManager with every panel, prompt, list and
// garage widget it drives, a VehicleUpgrader, a CameraTransition and a QualityManual, so the
// shell's operations can be run headless without the full menu. Scene 1 is an empty scene to load.

#include <string>
#include <vector>

#include "engine/render/camera.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/tween.hpp"
#include "shell/camera_transition.hpp"
#include "shell/game_manager.hpp"
#include "shell/quality_manual.hpp"
#include "shell/vehicle_upgrader.hpp"
#include "tests/engine/scene/test_scene.hpp"

namespace test {

constexpr float kTol = 1e-4f;

class ShellTest : public engine::test::SceneTest {
 protected:
  static constexpr int kLevels = 20;
  static constexpr int kVehicles = 4;

  // Only registers and stores callbacks; no shell exists yet. A test can therefore still change
  // preferences or vehiclePrices before startScene, and gm and the other pointers stay null until
  // then.
  void SetUp() override {
    SceneTest::SetUp();
    engine.scenes().registerScene(1, "Next", [](engine::Scene& s) { s.createObject("NextSceneMarker"); });
    build = [this](engine::Scene& s) { buildShell(s); };
  }

  // Loads the stand-in scene and runs its first frame (start-up).
  void startScene(GameScene which = GameScene::Home) {
    // Must come before load, because buildShell copies sceneKind into the manager's SceneName
    // while the scene is being built.
    sceneKind = which;
    // Read before load, so that it tells whether an older scene was live. In that case one extra
    // frame is needed to swap the scenes before the new one gets its first frame.
    const bool replacing = engine.activeScene() != nullptr;
    load();
    if (replacing) frames(1);  // a live scene is replaced at the end of a frame
    frames(1);
  }

  // The scene being built, else the active one.
  engine::Scene& s() { return building ? *building : scene(); }
  engine::GameObject& obj(const std::string& name, engine::GameObject* parent = nullptr) {
    return s().createObject(name, parent);
  }
  // Gives panels and prompts a short real fade of 0.2 s, so a test has to run frames or complete
  // the tween before the animation is over.
  engine::Tween* tweenOn(engine::GameObject& o) {
    auto& t = o.addComponent<engine::Tween>();
    t.kind = engine::Tween::Kind::Fade;
    t.duration = 0.2f;
    return &t;
  }
  engine::Text* text(const std::string& name) { return &obj(name).addComponent<engine::Text>(); }
  engine::Image* image(const std::string& name) { return &obj(name).addComponent<engine::Image>(); }

  // Order matters here: components are created before others point at them, and the prompts exist
  // before tweens are attached to two of them. Everything made here belongs to the scene passed
  // in.
  void buildShell(engine::Scene& sc) {
    building = &sc;
    // The scene can be built more than once in a test. Without this, tweens of the earlier scene
    // would stay in front and shift the indices.
    panelTweens.clear();
    engine::GameObject& root = obj("GameManager");
    gm = &root.addComponent<GameManager>();
    gm->SceneName = sceneKind;
    // Panel i and panelTweens[i] share an index, and the nine animation lists below each take one
    // of these tweens. All panels start inactive, so activePanel gives -1 until the shell opens
    // one.
    for (int i = 0; i < 9; ++i) {
      engine::GameObject& p = obj("Panel" + std::to_string(i));
      p.setActive(false);
      gm->GamePanel.push_back(&p);
      panelTweens.push_back(tweenOn(p));
    }
    gm->HomeAimate = {panelTweens[0]};
    gm->GarageAimate = {panelTweens[1]};
    gm->ModeAimate = {panelTweens[2]};
    gm->LevelAimate = {panelTweens[3]};
    gm->LevelTimeAimate = {panelTweens[4]};
    gm->PanelFiveAnimate = {panelTweens[5]};
    gm->ExitAnimate = {panelTweens[6]};
    gm->SettingAnimate = {panelTweens[7]};
    gm->FreeModeAnimate = {panelTweens[8]};
    for (int i = 0; i < 5; ++i) {
      engine::GameObject& p = obj("Prompt" + std::to_string(i));
      p.setActive(false);
      gm->PromptPanel.push_back(&p);
    }
    // Only prompts 4 and 1 get a tween; the other three have no animation attached.
    gm->UpgradeAnimate = {tweenOn(*gm->PromptPanel[4])};
    gm->InfoAnimate = {tweenOn(*gm->PromptPanel[1])};
    gm->VersionText = text("VersionText");
    gm->CurrentLevelText = text("CurrentLevelText");
    gm->CurrentLevelBar = image("CurrentLevelBar");
    gm->ProfileImage = image("ProfileImage");
    gm->CoinText = text("CoinText");
    gm->WorthCoinText = text("WorthCoinText");
    gm->FreeCointPrompt = &obj("FreeCointPrompt");
    gm->FreeCointPrompt->setActive(false);
    gm->LevelBtnLock = "btn_locked";
    gm->LevelBtnUnLock = "btn_open";
    // The five per-level lists grow together, so index i means the same level button in each.
    // Names end in the index, as in Lock0 to Lock19, which lets a test find them by name.
    for (int i = 0; i < kLevels; ++i) {
      const std::string n = std::to_string(i);
      gm->LevelText.push_back(text("LevelText" + n));
      gm->LevelLockedImage.push_back(&obj("Lock" + n));
      gm->LevelPlayImage.push_back(&obj("Play" + n));
      gm->LevelCompleteImage.push_back(&obj("Done" + n));
      gm->LevelButtomImage.push_back(image("LevelBack" + n));
    }
    gm->LoadingPanel = &obj("LoadingPanel");
    gm->LoadingPanel->setActive(false);
    gm->ModeText = text("ModeText");
    gm->ModeMidText = text("ModeMidText");
    gm->LevelNumText = text("LevelNumText");
    gm->LevelNumMidText = text("LevelNumMidText");
    gm->CareerTxtGameObject = &obj("CareerTxt");
    gm->CareerTxtMidGameObject = &obj("CareerTxtMid");
    gm->m_Text = text("LoadingPercent");
    gm->LoadingFill = image("LoadingFill");
    // Garage
    gm->VehiclesCoin = vehiclePrices;
    // The number of vehicles matches the four prices, and the upgrader and camera loops below use
    // the same count, so one vehicle index is valid in all of them.
    for (int i = 0; i < kVehicles; ++i) gm->Vehicles.push_back(&obj("Vehicle" + std::to_string(i)));
    gm->VehicleBuyText = text("VehicleBuyText");
    gm->VehicleBuyButton = &obj("BuyButton");
    gm->VehicleLockImage = &obj("LockImage");
    gm->VehiclePanelNextButton = &obj("ContinueButton");
    gm->GNextBtn = &obj("NextArrow");
    gm->GPrevBtn = &obj("PrevArrow");
    gm->buyVehicleTut = &obj("BuyTut");
    gm->buyVehicleTut->setActive(false);
    // Settings
    engine::GameObject& slider = obj("SoundSlider");
    gm->SoundSlider = &slider.addComponent<engine::Slider>();
    // Wires the slider to the operation by name, as a scene file would, so moving the slider in a
    // test reaches the manager.
    gm->SoundSlider->onValueChanged.push_back(engine::Binding{gm, "SetSound", {"slider"}});
    gm->soundOn = image("SoundOn");
    gm->soundOff = image("SoundOff");
    gm->SteerControlImage = image("SteerMark");
    gm->KeyControlImage = image("KeyMark");
    gm->AccelControlImage = image("TiltMark");
    for (int i = 0; i < 6; ++i) gm->QualtiyImage.push_back(image("Quality" + std::to_string(i)));
    gm->QualtiyOnImage = "q_on";
    gm->QualtiyOffImage = "q_off";
    gm->RatingPrompt = &obj("RatingPrompt");
    gm->RatingPrompt->setActive(false);
    gm->RatingThankPrompt = &obj("RatingThankPrompt");
    gm->RatingThankPrompt->setActive(false);
    gm->RatingBtn = &obj("RatingBtn").addComponent<engine::Button>();
    // Starts disabled, so a test can see whether the shell enables it.
    gm->RatingBtn->interactable = false;
    for (int i = 0; i < 5; ++i) gm->RateStar.push_back(image("Star" + std::to_string(i)));
    gm->selectedStar = "star_on";
    gm->unselectStar = "star_off";
    gm->email = "feedback@busrun.example";
    gm->MoreGameUrl = "https://busrun.example/games";
    gm->PrivacyUrl = "https://busrun.example/privacy";
    gm->ExitAdUrl = "https://busrun.example/truck";
    // Play-scene pieces
    gm->PauseLevelBtn = &obj("PauseLevelBtn");
    gm->PauseLeaveBtn = &obj("PauseLeaveBtn");
    gm->PauseRandomBtn = &obj("PauseRandomBtn");
    gm->CompleteLevelObj = &obj("CompleteLevel");
    gm->CompleteFreeObj = &obj("CompleteFree");
    gm->CompleteRandomObj = &obj("CompleteRandom");
    gm->MinimapObj = &obj("Minimap");
    // The hooks record what the shell asks for instead of showing anything. They capture the
    // fixture, which must outlive the manager's use of them.
    gm->hooks.buttonIndexShow = [this](int i) { videoRequests.push_back(i); };
    gm->hooks.setPauseLevelText = [this](const std::string& t) { pauseText = t; };
    // Upgrades
    engine::GameObject& up = obj("VehicleUpgrader");
    upgrader = &up.addComponent<VehicleUpgrader>();
    // Indexed by the current level: 800 buys the first step, 1600 the second and 3200 the third.
    // The last entry belongs to the finished level 3, which has nothing left to buy.
    upgrader->caseMoney = {800, 1600, 3200, 0};
    // Engine, steering and brake values, in that order. Torque differs per vehicle (4000, 4500,
    // 5000, 5500), so reading the wrong vehicle's entry shows up in a test.
    for (int i = 0; i < kVehicles; ++i) {
      upgrader->VehicleConfig.push_back({4000 + 500 * i, 12, 6000});
      upgrader->VehiclePercent.push_back({40, 30, 50});
      upgrader->Vehicle.push_back({});
    }
    upgrader->EngineMoneyText = text("EngineMoney");
    upgrader->SteerMoneyText = text("SteerMoney");
    upgrader->BrakeMoneyText = text("BrakeMoney");
    upgrader->EnginePercentText = text("EnginePercent");
    upgrader->SteerPercentText = text("SteerPercent");
    upgrader->BrakePercentText = text("BrakePercent");
    upgrader->EngineImage = image("EngineBar");
    upgrader->SteerImage = image("SteerBar");
    upgrader->BrakeImage = image("BrakeBar");
    // Camera flight
    engine::GameObject& cam = obj("GarageCamera");
    camera = &cam.addComponent<engine::Camera>();
    engine::GameObject& flight = obj("CameraTransition");
    transition = &flight.addComponent<CameraTransition>();
    transition->CamRef = &cam.transform();
    transition->StartPos = &obj("StartPos").transform();
    // Each vehicle gets a forward and a reverse point, and each point object carries its own
    // half-second path tween. Both directions use the same coordinates: vehicle 2 flies from (20,
    // 2, -8) to (22, 2, -6) either way.
    for (int i = 0; i < kVehicles; ++i) {
      for (bool rev : {false, true}) {
        engine::GameObject& point = obj((rev ? "RevPoint" : "Point") + std::to_string(i));
        auto& path = point.addComponent<engine::Tween>();
        path.kind = engine::Tween::Kind::Path;
        path.duration = 0.5f;
        path.path = {{float(i) * 10, 2, -8}, {float(i) * 10 + 2, 2, -6}};
        (rev ? transition->RevCameraPoints : transition->CameraPoints).push_back(&point.transform());
        (rev ? transition->RevCameraPaths : transition->CameraPaths).push_back(&path);
      }
    }
    engine::GameObject& q = obj("QualityManual");
    quality = &q.addComponent<QualityManual>();
    quality->MyCam = camera;
    // From here on s() falls back to the active scene, so a test can create more objects with the
    // same helpers.
    building = nullptr;
  }

  // Checks the whole parent chain, so an active child of a hidden panel does not count as shown. A
  // null pointer also gives false.
  bool shown(engine::GameObject* o) const { return o && o->activeInHierarchy(); }
  // Index of the only active panel, -1 when none or several are active.
  int activePanel() const {
    int found = -1;
    for (std::size_t i = 0; i < gm->GamePanel.size(); ++i) {
      // Looks at the panel's own flag, not at its parents.
      if (!gm->GamePanel[i]->activeSelf()) continue;
      if (found >= 0) return -1;
      found = static_cast<int>(i);
    }
    return found;
  }
  int pref(const std::string& key) { return engine.prefs().getInt(key); }
  // A failed ASSERT leaves only this helper, not the calling test, which goes on with its next
  // line.
  void run(const std::string& op, const std::vector<std::string>& args = {}) {
    auto r = call(*gm, op, args);
    ASSERT_TRUE(r.ok) << r.text;
  }

  engine::Scene* building = nullptr;
  GameScene sceneKind = GameScene::Home;
  // Copied into the manager during the build, so a test that wants other prices sets them before
  // startScene.
  std::vector<int> vehiclePrices{5000, 9000, 14000, 20000};
  GameManager* gm = nullptr;
  VehicleUpgrader* upgrader = nullptr;
  CameraTransition* transition = nullptr;
  QualityManual* quality = nullptr;
  engine::Camera* camera = nullptr;
  std::vector<engine::Tween*> panelTweens;
  // Not cleared by a rebuild: requests add up across several startScene calls in one test.
  std::vector<int> videoRequests;
  std::string pauseText;
};

}  // namespace test
