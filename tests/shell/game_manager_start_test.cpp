// Start-up of both scenes, panels, prompts and pause.
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "tests/shell/shell_fixture.hpp"

namespace test {
namespace {

using engine::Tween;

// With nothing stored, the start has to fill in coins, controls, sound and quality by itself and
// show the same values on screen.
TEST_F(ShellTest, FirstStartWritesTheDefaultsAndShowsTheMainMenu) {
  startScene();
  EXPECT_EQ(GameManager::instance, gm);
  EXPECT_EQ(pref("money"), 10500);
  EXPECT_EQ(gm->CoinText->text, "10500");
  EXPECT_EQ(gm->WorthCoinText->text, "10500");
  EXPECT_EQ(gm->CurrentLevelText->text, "Lvl. 0");
  EXPECT_NEAR(gm->CurrentLevelBar->fillAmount(), 0.0f, kTol);
  // Scheme 2 is the key controls, so that mark is on and the steering mark is off.
  EXPECT_EQ(pref("controls"), 2);
  EXPECT_TRUE(gm->KeyControlImage->enabled());
  EXPECT_FALSE(gm->SteerControlImage->enabled());
  EXPECT_FLOAT_EQ(engine.prefs().getFloat("sound"), 1.0f);
  EXPECT_TRUE(gm->soundOn->enabled());
  EXPECT_FALSE(gm->soundOff->enabled());
  EXPECT_EQ(pref("quality"), 2);
  EXPECT_EQ(activePanel(), 0);
  EXPECT_EQ(gm->VersionText->text, "Version " + engine.app().version());
  EXPECT_TRUE(engine.app().keepScreenOn());
  EXPECT_FALSE(gm->GamePauseState);
  EXPECT_FALSE(shown(gm->RatingPrompt));
}

TEST_F(ShellTest, StoredProgressIsShownAtStart) {
  engine.prefs().setInt("money", 321);
  // The bar counts twenty levels: 7 / 20 = 0.35. The text here shows the stored index as it is,
  // while the loading screen adds one.
  engine.prefs().setInt("levelnumber", 7);
  engine.prefs().setInt("controls", 3);
  startScene();
  EXPECT_EQ(gm->coinval, 321);
  EXPECT_EQ(gm->CoinText->text, "321");
  EXPECT_EQ(gm->CurrentLevelText->text, "Lvl. 7");
  EXPECT_NEAR(gm->CurrentLevelBar->fillAmount(), 0.35f, kTol);
  EXPECT_TRUE(gm->AccelControlImage->enabled());
  EXPECT_FALSE(gm->KeyControlImage->enabled());
}

TEST_F(ShellTest, StoredSoundBecomesASwitchAtStart) {
  struct Case {
    float stored;   // "sound" before the start
    bool on;        // switch after the start
    float written;  // "sound" after the start
  };
  // The switch is on only above one half: exactly 0.5 turns off and is rewritten as 0, and 0.51
  // turns on and is rewritten as 1.
  for (const Case c :
       {Case{0.5f, false, 0.0f}, Case{0.51f, true, 1.0f}, Case{0.3f, false, 0.0f}, Case{1.0f, true, 1.0f}}) {
    engine.prefs().setFloat("sound", c.stored);
    startScene();
    EXPECT_EQ(gm->soundOn->enabled(), c.on) << c.stored;
    EXPECT_FLOAT_EQ(engine.prefs().getFloat("sound"), c.written) << c.stored;
    EXPECT_NEAR(engine.audio().masterVolume(), c.on ? 1.0f : 0.0f, kTol) << c.stored;
  }
}

TEST_F(ShellTest, RatingPromptIsOfferedOnlyToACompleteUnansweredProfile) {
  struct Case {
    bool regdone, ratingdone;
    int count;
    bool offered;
  };
  // An offer needs a finished profile, no earlier answer and a count of at least 2. Each of the
  // last three cases breaks one of these conditions.
  for (const Case c : {Case{true, false, 2, true}, Case{true, false, 5, true}, Case{true, false, 1, false},
                       Case{false, false, 3, false}, Case{true, true, 3, false}}) {
    engine.prefs().deleteAll();
    if (c.regdone) engine.prefs().setInt("regdone", 1);
    if (c.ratingdone) engine.prefs().setInt("ratingdone", 1);
    engine.prefs().setInt("ratestarcount", c.count);
    startScene();
    EXPECT_EQ(shown(gm->RatingPrompt), c.offered) << c.count;
    // Making the offer sets the count back to 1, so it has to grow again before the next one.
    // Without an offer the count is untouched.
    EXPECT_EQ(pref("ratestarcount"), c.offered ? 1 : c.count);
  }
}

TEST_F(ShellTest, SetPanelShowsExactlyOnePanelAndPlaysItsTweens) {
  startScene();
  // Gives the tweens begun by the start time to run out, so that they are not mistaken for those
  // of the panels opened below.
  frames(30);
  for (int n : {3, 7, 0, 8}) {
    run("SetPanel", {std::to_string(n)});
    EXPECT_EQ(activePanel(), n);
    // The tweens need a few frames to get going before their state can be judged.
    frames(2);
    for (int i = 0; i < 9; ++i) {
      const Tween* t = panelTweens[static_cast<std::size_t>(i)];
      if (i == n) {
        EXPECT_TRUE(t->isPlaying() && !t->playingBackwards()) << i;
      } else {
        // A panel that is not shown may still be rewinding its tween, so backward play is allowed
        // and only forward play counts as wrong.
        EXPECT_TRUE(!t->isPlaying() || t->playingBackwards()) << i;
      }
    }
  }
  // The panels are numbered 0 to 8, and activePanel reports -1 when none of them is shown.
  run("SetPanel", {"12"});  // no such panel: every panel hides
  EXPECT_EQ(activePanel(), -1);
}

TEST_F(ShellTest, PromptsShowOneAtATime) {
  startScene();
  run("SetPrompt", {"0"});
  EXPECT_TRUE(shown(gm->PromptPanel[0]));
  // The named prompt methods work on fixed places in the same array: InfoPrompt on 1,
  // PricacyPrompt on 3 and UpgradePrompt on 4.
  run("InfoPrompt", {"true"});
  EXPECT_TRUE(shown(gm->PromptPanel[1]));
  // SetPrompt has to close whatever the earlier calls left open, not just the prompt opened last.
  run("SetPrompt", {"3"});
  EXPECT_FALSE(shown(gm->PromptPanel[0]));
  EXPECT_FALSE(shown(gm->PromptPanel[1]));
  EXPECT_TRUE(shown(gm->PromptPanel[3]));
  run("PricacyPrompt", {"false"});
  EXPECT_FALSE(shown(gm->PromptPanel[3]));
  // With an argument the call sets the flag and also opens the prompt.
  run("UpgradePrompt", {"true"});
  EXPECT_TRUE(gm->isUpgradeOn);
  EXPECT_TRUE(shown(gm->PromptPanel[4]));
}

// Pausing silences the engine without touching the stored "sound", and resuming takes the volume
// from that entry. A fixed volume of 1 on resume would unmute a muted game.
TEST_F(ShellTest, PauseStopsTimeAndSoundAndResumeKeepsAMutedGameMuted) {
  startScene();
  run("GamePause", {"true"});
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.0f);
  EXPECT_FLOAT_EQ(engine.audio().masterVolume(), 0.0f);
  EXPECT_TRUE(gm->GamePauseState);
  run("SetSound", {"true"});  // switched on while paused: stored, but silent until resumed
  EXPECT_FLOAT_EQ(engine.prefs().getFloat("sound"), 1.0f);
  EXPECT_FLOAT_EQ(engine.audio().masterVolume(), 0.0f);
  run("GamePause", {"false"});
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(engine.audio().masterVolume(), 1.0f);
  // The second round starts with the sound switched off, so resuming has to arrive at 0 again.
  run("SetSound", {"false"});
  run("GamePause", {"true"});
  run("GamePause", {"false"});
  EXPECT_FLOAT_EQ(engine.audio().masterVolume(), 0.0f);
  EXPECT_FALSE(gm->GamePauseState);
}

TEST_F(ShellTest, ResetAllErasesEveryEntryAndTheNextStartIsAFirstStart) {
  auto& prefs = engine.prefs();
  // The values for coins, controls, quality and sound all differ from the first-start ones, so a
  // leftover entry cannot pass for a fresh default below.
  prefs.setInt("money", 321);
  prefs.setInt("vehicle0", 1);
  prefs.setInt("levellock", 4);
  prefs.setInt("lvlcomplete3", 1);
  prefs.setInt("regdone", 1);
  prefs.setInt("myconcent", 2);
  prefs.setInt("controls", 3);
  prefs.setInt("quality", 5);
  prefs.setFloat("sound", 0.0f);
  prefs.setString("comname", "Blue Line");
  startScene();
  run("ResetAll");
  // Must run before the next frame: the restarted scene writes its defaults again, and "money" or
  // "sound" would then exist once more.
  for (const char* key : {"money", "vehicle0", "levellock", "lvlcomplete3", "regdone", "myconcent", "controls",
                          "quality", "sound", "comname"})
    EXPECT_FALSE(prefs.hasKey(key)) << key;
  frames(2);  // the Home scene starts again on the empty save
  EXPECT_EQ(pref("money"), 10500);
  EXPECT_EQ(gm->CoinText->text, "10500");
  EXPECT_EQ(pref("controls"), 2);
  EXPECT_FLOAT_EQ(prefs.getFloat("sound"), 1.0f);
  EXPECT_EQ(pref("quality"), 2);
  // These two have no first-start default, so they stay absent after the restart as well.
  EXPECT_FALSE(prefs.hasKey("myconcent"));
  EXPECT_FALSE(prefs.hasKey("vehicle0"));
}

TEST_F(ShellTest, QuitGameAsksTheApplicationToEnd) {
  startScene();
  // Quitting is a request that the application records, so the test can go on and read it.
  run("QuitGame");
  EXPECT_TRUE(engine.app().quitRequested());
}

TEST_F(ShellTest, PlaySceneShowsThePauseButtonsAndCompletionVariantOfTheMode) {
  struct Case {
    int mode;
    bool level, leave, random;  // pause buttons; the completion variants follow the same pattern
  };
  // Mode 1 has the leave button and mode 2 the random one. Every other mode tried, the unknown 9
  // included, falls back to the level button.
  for (const Case c : {Case{0, true, false, false}, Case{1, false, true, false}, Case{2, false, false, true},
                       Case{3, true, false, false}, Case{9, true, false, false}}) {
    engine.prefs().setInt("freemode", c.mode);
    startScene(GameScene::play);
    EXPECT_EQ(shown(gm->PauseLevelBtn), c.level) << c.mode;
    EXPECT_EQ(shown(gm->PauseLeaveBtn), c.leave) << c.mode;
    EXPECT_EQ(shown(gm->PauseRandomBtn), c.random) << c.mode;
    EXPECT_EQ(shown(gm->CompleteLevelObj), c.level) << c.mode;
    EXPECT_EQ(shown(gm->CompleteFreeObj), c.leave) << c.mode;
    EXPECT_EQ(shown(gm->CompleteRandomObj), c.random) << c.mode;
  }
}

TEST_F(ShellTest, PlaySceneMinimapFollowsTheDrivingPanelAndPauseNamesTheLevel) {
  startScene(GameScene::play);
  EXPECT_TRUE(shown(gm->MinimapObj));
  // Opening panel 1 hides the minimap and fills in the pause text. The level is counted from 1
  // there, so index 0 reads as 1.
  run("SetPanel", {"1"});
  EXPECT_FALSE(shown(gm->MinimapObj));
  EXPECT_EQ(pauseText, "<color=white>LEVEL:</color> 1");
  run("SetPanel", {"0"});
  EXPECT_TRUE(shown(gm->MinimapObj));
}

TEST_F(ShellTest, PlaySceneLevelListRemembersWhereItWasOpened) {
  struct Case {
    int from;     // panel open when the list is asked for
    int mode;     // "freemode"
    int list;     // panel shown by PlayLevelPanel (the opening panel when unchanged)
    int backnum;  // remembered panel
  };
  // Mode 0 opens list 4 and mode 2 opens list 5, and the panel left behind is remembered. In mode
  // 1 no list opens, so panel 1 stays and going back shows it again.
  for (const Case c : {Case{1, 0, 4, 1}, Case{2, 0, 4, 2}, Case{3, 2, 5, 3}, Case{1, 1, 1, 1}}) {
    engine.prefs().setInt("freemode", c.mode);
    startScene(GameScene::play);
    run("SetPanel", {std::to_string(c.from)});
    run("PlayLevelPanel");
    EXPECT_EQ(activePanel(), c.list) << c.from << " " << c.mode;
    EXPECT_EQ(gm->backnum, c.backnum);
    // Going back must reach the panel the list was opened from, whichever list it was.
    run("BackFromLevelPlay");
    EXPECT_EQ(activePanel(), c.from);
  }
}

TEST_F(ShellTest, MissionPromptsPlayTheirArrays) {
  startScene(GameScene::play);
  engine::GameObject& prompt = obj("DeliverPrompt");
  // The prompt and its tween are attached after the start, so the call has to read both fields at
  // the moment it runs.
  gm->DelieverPrompt = &prompt;
  gm->DelieverAnimate = {tweenOn(prompt)};
  run("DeliverPanelAnimate", {"true"});
  // Lets the tween get under way before its state is read.
  frames(2);
  EXPECT_TRUE(prompt.activeSelf());
  EXPECT_TRUE(gm->DelieverAnimate[0]->isPlaying());
  run("DeliverPanelAnimate", {"false"});
  EXPECT_FALSE(prompt.activeSelf());
}

}  // namespace
}  // namespace test
