// Start-up of the ad services and the consent prompt: first launch, the answers, a relaunch with
// the answer stored, and the application key kept out of the log.
#include "ads/my_app_start.hpp"

#include <gtest/gtest.h>

#include "engine/ads/mediation_network.hpp"
#include "tests/engine/scene/test_scene.hpp"

namespace test {

namespace {

class MyAppStartTest : public engine::test::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    MyAppStart::appKey = "9d8c7b6a";
    build = [this](engine::Scene& s) {
      prompt = withPrompt ? &s.createObject("ConsentPrompt") : nullptr;
      if (prompt) prompt->setActive(false);
      start = &s.createObject("MyAppStart").addComponent<MyAppStart>();
      start->concentPromptObj = prompt;
    };
  }
  void TearDown() override { MyAppStart::appKey.clear(); }
  // A launch: the scene is built afresh and runs its first frame.
  void launch() {
    const bool replacing = engine.activeScene() != nullptr;
    load();
    if (replacing) frames(1);  // a live scene is replaced at the end of a frame
    frames(1);
  }
  engine::MediationNetwork& mediation() { return engine.ads().mediation(); }

  bool withPrompt = true;
  engine::GameObject* prompt = nullptr;
  MyAppStart* start = nullptr;
};

TEST_F(MyAppStartTest, FirstLaunchAsksAndStartsTheNetworkWithConsentGiven) {
  launch();
  EXPECT_TRUE(prompt->activeSelf());
  EXPECT_EQ(start->value, 0);
  EXPECT_TRUE(mediation().clientSideCallbacks());
  EXPECT_EQ(mediation().userId(), mediation().advertiserId());
  EXPECT_TRUE(mediation().consentGiven());
  EXPECT_EQ(mediation().initCalls(), 1);
  EXPECT_TRUE(mediation().initialised());
  EXPECT_FALSE(engine.prefs().hasKey("myconcent"));
  EXPECT_TRUE(engine.log().contains("integration check"));
}

TEST_F(MyAppStartTest, AnAnswerIsStoredPassedOnAndRemembered) {
  struct Case {
    int answer;  // the button's value
    int stored;  // "myconcent" afterwards
    bool given;  // consent passed to the network
  };
  for (const Case& c : {Case{0, 1, true}, Case{1, 1, true}, Case{2, 2, false}, Case{7, 2, false}}) {
    SCOPED_TRACE(c.answer);
    engine.prefs().deleteAll();
    launch();
    const int inits = mediation().initCalls();
    ASSERT_TRUE(call(*start, "SetGameConsent", {std::to_string(c.answer)}).ok);
    EXPECT_EQ(engine.prefs().getInt("myconcent"), c.stored);
    EXPECT_EQ(mediation().consentGiven(), c.given);
    EXPECT_EQ(mediation().initCalls(), inits + 1);

    launch();  // the next launch: no prompt, the stored answer passed on
    EXPECT_FALSE(prompt->activeSelf());
    EXPECT_EQ(start->value, c.stored);
    EXPECT_EQ(mediation().consentGiven(), c.given);
  }
}

TEST_F(MyAppStartTest, LaunchWithRefusalStoredOrWithoutAPromptAsksNothing) {
  engine.prefs().setInt("myconcent", 2);
  launch();
  EXPECT_FALSE(prompt->activeSelf());
  EXPECT_FALSE(mediation().consentGiven());
  EXPECT_TRUE(mediation().initialised());

  engine.prefs().deleteAll();
  withPrompt = false;
  launch();  // no prompt in the scene: consent counts as given, the network starts
  EXPECT_TRUE(mediation().consentGiven());
  EXPECT_TRUE(mediation().initialised());
}

TEST_F(MyAppStartTest, TheKeyNeverReachesTheLogAndABadOneLeavesTheNetworkWithoutVideos) {
  launch();
  EXPECT_FALSE(engine.log().contains("9d8c7b6a"));
  EXPECT_TRUE(engine.log().contains("******6a"));
  MyAppStart::appKey = "not-hex!";
  launch();
  EXPECT_FALSE(mediation().initialised());
  engine.ads().settings().mediationAvailable = true;
  EXPECT_FALSE(mediation().isRewardedVideoAvailable());
}

TEST_F(MyAppStartTest, PauseAndResumeAreForwarded) {
  launch();
  engine.setApplicationPaused(true);
  EXPECT_TRUE(mediation().paused());
  engine.setApplicationPaused(false);
  EXPECT_FALSE(mediation().paused());
  EXPECT_TRUE(engine.log().contains("ads: application paused"));
}

}  // namespace

}  // namespace test
