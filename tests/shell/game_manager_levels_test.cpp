// Modes, the level lists and their lock rule, and loading the next scene.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/engine.hpp"
#include "tests/shell/shell_fixture.hpp"

namespace test {
namespace {

// Records a text widget's text at the end of every frame (after the routines ran).
class TextProbe : public engine::Component {
  ENGINE_COMPONENT(TextProbe)
 public:
  // Asks for the late update, the phase in which this probe takes its sample.
  TextProbe() { setHooks(kLateUpdate); }
  // Both pointers are borrowed and set by the test after the component is added. Frames before
  // that record nothing, and both targets must outlive the recording.
  engine::Text* watched = nullptr;
  std::vector<std::string>* seen = nullptr;
  void lateUpdate() override {
    if (watched && seen) seen->push_back(watched->text);
  }
};

// Adds two helpers for level tests: one steps frames until a load has finished, the other reads a
// level's lock from the screen.
class LevelsTest : public ShellTest {
 protected:
  // Runs frames until the scene changes (at most `limit`); true when it did.
  bool framesUntilSceneChanges(int limit = 30) {
    // Only the address is kept and compared. The old scene is not read again, as it may be gone
    // once another one is active.
    const engine::Scene* before = engine.activeScene();
    for (int i = 0; i < limit; ++i) {
      frames(1);
      if (engine.activeScene() != before) return true;
    }
    return false;
  }
  // Reads the lock image and not the save, so the level list must have been filled before this is
  // asked. The level is a zero-based index.
  bool open(int level) const { return !gm->LevelLockedImage[static_cast<std::size_t>(level)]->activeSelf(); }
};

// The lock rule is that a level is open when its index is at most "levellock" + 1. With an empty
// save that is 0 + 1, so indexes 0 and 1 are open and 2 is the first locked one.
TEST_F(LevelsTest, EmptySaveOpensTheFirstTwoCareerLevels) {
  startScene();
  run("LevelPanel");
  EXPECT_EQ(activePanel(), 3);
  // Labels show the index plus one, padded to two digits: index 8 reads "09" and index 9 reads
  // "10".
  EXPECT_EQ(gm->LevelText[0]->text, "01");
  EXPECT_EQ(gm->LevelText[8]->text, "09");
  EXPECT_EQ(gm->LevelText[9]->text, "10");
  EXPECT_EQ(gm->LevelText[19]->text, "20");
  EXPECT_TRUE(open(0));
  EXPECT_TRUE(open(1));
  EXPECT_FALSE(open(2));
  // A locked level loses its play mark as well as gaining the lock, and its button picture and
  // text color change with it.
  EXPECT_FALSE(gm->LevelPlayImage[2]->activeSelf());
  EXPECT_EQ(gm->LevelButtomImage[1]->sprite, "btn_open");
  EXPECT_EQ(gm->LevelButtomImage[2]->sprite, "btn_locked");
  EXPECT_EQ(gm->LevelText[2]->color, gm->LevelLockedColor);
  EXPECT_EQ(gm->LevelText[1]->color, gm->LevelUnLockedColor);
}

TEST_F(LevelsTest, CompletedLevelsShowTheCompletedMarkInsteadOfPlay) {
  // With 5 stored, the last open index is 5 + 1 = 6, so 7 is the first locked one.
  engine.prefs().setInt("levellock", 5);
  engine.prefs().setInt("lvlcomplete3", 1);
  engine.prefs().setInt("lvlcomplete12", 1);  // completed but locked: the mark still shows
  engine.prefs().setInt("lvlcomplete01", 1);  // not a key of level 1 (no leading zeros)
  startScene();
  run("LevelPanel");
  for (int i = 0; i <= 6; ++i) EXPECT_TRUE(open(i)) << i;
  EXPECT_FALSE(open(7));
  EXPECT_TRUE(gm->LevelCompleteImage[3]->activeSelf());
  EXPECT_FALSE(gm->LevelPlayImage[3]->activeSelf());
  // The padded entry "lvlcomplete01" must not mark index 1; the name is built from the plain
  // index.
  EXPECT_FALSE(gm->LevelCompleteImage[1]->activeSelf());
  EXPECT_TRUE(gm->LevelPlayImage[1]->activeSelf());
  EXPECT_TRUE(gm->LevelCompleteImage[12]->activeSelf());
  // The neighbor of index 12 stays unmarked, so the entry uses the zero-based index and not the
  // number on the button.
  EXPECT_FALSE(gm->LevelCompleteImage[11]->activeSelf());
}

TEST_F(LevelsTest, RandomModeLeavesTheListAlone) {
  engine.prefs().setInt("freemode", 2);
  startScene();
  run("UpdateLevel");
  // The label keeps the empty text it had after the start, which shows that the update leaves
  // before writing any entry.
  EXPECT_EQ(gm->LevelText[0]->text, "");
}

TEST_F(LevelsTest, PickingALevelInHomeOffersCoinsOnlyForAnOpenLevel) {
  // In the Home scene the lock holds in every mode, random mode included.
  for (int mode : {0, 2}) {
    engine.prefs().setInt("freemode", mode);
    // Opens indexes up to 5 + 1 = 6. Level 7 is refused without a prompt, and level 6 is accepted.
    engine.prefs().setInt("levellock", 5);
    startScene();
    run("SetLevel", {"7"});
    EXPECT_FALSE(shown(gm->FreeCointPrompt)) << mode;
    EXPECT_FALSE(gm->issceneloading) << mode;
    run("SetLevel", {"6"});
    EXPECT_TRUE(shown(gm->FreeCointPrompt)) << mode;
    // The choice is held in LvlNumber while the prompt is open, and nothing loads until the player
    // has answered.
    EXPECT_EQ(gm->LvlNumber, 6);
    EXPECT_FALSE(gm->isTimeMode);
  }
}

TEST_F(LevelsTest, WatchingForCoinsWaitsForTheRewardAndDecliningStartsAtOnce) {
  startScene();
  run("SetLevel", {"1"});
  // Accepting the offer sends request 5 to the ad hook and closes the prompt. The level is not
  // even stored at this point.
  run("FeeCointPromptActive", {"true"});
  EXPECT_EQ(videoRequests, std::vector<int>{5});
  EXPECT_FALSE(shown(gm->FreeCointPrompt));
  EXPECT_FALSE(shown(gm->LoadingPanel));  // no reward yet: nothing starts
  EXPECT_FALSE(engine.prefs().hasKey("levelnumber"));

  // The level is picked again because the first answer closed the prompt. Declining now stores the
  // level and starts the load, and the coins stay at the initial 10500.
  run("SetLevel", {"1"});
  run("FeeCointPromptActive", {"false"});
  EXPECT_EQ(pref("levelnumber"), 1);
  EXPECT_EQ(pref("money"), 10500);
  EXPECT_TRUE(shown(gm->LoadingPanel));
  EXPECT_TRUE(gm->issceneloading);
  // The load takes several frames, so the test steps until the active scene changes and gives up
  // after 30.
  EXPECT_TRUE(framesUntilSceneChanges());
  EXPECT_EQ(engine.activeScene()->name(), "Next");
}

TEST_F(LevelsTest, WithoutAnAdServiceAVideoRequestDoesNothing) {
  startScene();
  // Cleared after the start, on the manager that is running. The request must then end quietly,
  // with no load and no coins paid.
  gm->hooks.buttonIndexShow = nullptr;
  run("SetLevel", {"0"});
  run("FeeCointPromptActive", {"true"});
  EXPECT_FALSE(shown(gm->LoadingPanel));
  EXPECT_EQ(pref("money"), 10500);
}

// Unlike the Home scene, the play scene offers no coins first: an accepted level is stored and
// loading begins within the same call.
TEST_F(LevelsTest, PlaySceneStartsAnOpenLevelAtOnceAndRandomModeSkipsTheLock) {
  engine.prefs().setInt("freemode", 0);
  startScene(GameScene::play);
  run("SetLevel", {"5"});  // locked: nothing
  EXPECT_FALSE(gm->issceneloading);
  run("SetLevel", {"1"});
  EXPECT_TRUE(gm->issceneloading);
  EXPECT_EQ(pref("levelnumber"), 1);

  // In mode 2 index 12 is accepted although the lock still stands at its initial value, where mode
  // 0 refused index 5.
  engine.prefs().setInt("freemode", 2);
  startScene(GameScene::play);
  run("SetLevel", {"12"});
  EXPECT_EQ(pref("levelnumber"), 12);
  EXPECT_TRUE(gm->issceneloading);
}

TEST_F(LevelsTest, TimeLevelsCheckTheTimeLockAndPlayARandomOne) {
  // The time list follows the same rule with its own entry: 2 + 1 = 3 is the last open index, and
  // 4 is refused.
  engine.prefs().setInt("leveltimelock", 2);
  engine.prefs().setInt("freemode", 7);
  startScene();
  run("SetTimeLevel", {"4"});
  EXPECT_FALSE(shown(gm->FreeCointPrompt));
  run("SetTimeLevel", {"3"});
  EXPECT_TRUE(shown(gm->FreeCointPrompt));
  EXPECT_TRUE(gm->isTimeMode);
  run("FeeCointPromptActive", {"false"});
  // The picked level 3 only passes the lock. What is played is drawn from 0 to 8, so the test can
  // check the range but no exact number.
  EXPECT_GE(pref("levelnumber"), 0);
  EXPECT_LE(pref("levelnumber"), 8);
  EXPECT_EQ(pref("freemode"), 7);  // the stored mode is kept
  EXPECT_TRUE(gm->issceneloading);
}

// Each mode leads somewhere else: 1 opens panel 8 and requests a video, 0 and 3 open the level
// list, and 2 draws a level and loads at once.
TEST_F(LevelsTest, ModesStoreTheCodeAndGoOn) {
  startScene();
  run("SetMode", {"1"});
  EXPECT_EQ(pref("freemode"), 1);
  EXPECT_EQ(activePanel(), 8);
  EXPECT_EQ(videoRequests, std::vector<int>{0});
  run("SetMode", {"3"});
  EXPECT_EQ(activePanel(), 3);
  run("SetMode", {"0"});
  EXPECT_EQ(activePanel(), 3);
  // Has to be checked before mode 2 is chosen, since that call sets the loading flag.
  EXPECT_FALSE(gm->issceneloading);
  run("SetMode", {"2"});
  EXPECT_EQ(pref("freemode"), 2);
  EXPECT_GE(pref("levelnumber"), 0);
  EXPECT_LE(pref("levelnumber"), 18);
  EXPECT_EQ(gm->ModeText->text, "RANDOM MODE");
  EXPECT_TRUE(gm->issceneloading);
}

TEST_F(LevelsTest, RandomDrawsCoverZeroToEighteen) {
  startScene();
  std::vector<int> seen(19, 0);
  // With even draws, the chance that any of the 19 numbers fails to turn up in 400 tries is below
  // one in a hundred million, so the check at the end is practically stable.
  for (int i = 0; i < 400; ++i) {
    gm->issceneloading = true;  // keep the draws from loading anything
    run("SetMode", {"2"});
    const int level = pref("levelnumber");
    // These stop the test before the number is used as an index; a draw outside 0 to 18 would
    // write beyond the 19 counters.
    ASSERT_GE(level, 0);
    ASSERT_LE(level, 18);
    ++seen[static_cast<std::size_t>(level)];
  }
  for (int i = 0; i < 19; ++i) EXPECT_GT(seen[static_cast<std::size_t>(i)], 0) << i;
}

TEST_F(LevelsTest, FreeModeLevelsAreZeroOrThree) {
  // Pick 0 gives level 0, and every other pick tried here, the negative one included, gives level
  // 3.
  for (auto [pick, level] : {std::pair{0, 0}, std::pair{1, 3}, std::pair{2, 3}, std::pair{-1, 3}}) {
    startScene();
    run("SetFreeModeLevel", {std::to_string(pick)});
    EXPECT_EQ(pref("levelnumber"), level) << pick;
    EXPECT_EQ(pref("freemode"), 1);
    EXPECT_EQ(gm->ModeText->text, "FREE MODE");
    EXPECT_FALSE(gm->CareerTxtGameObject->activeSelf());
  }
}

// Mode 0 raises "levellock", mode 2 raises "leveltimelock", and modes 1 and 3 change neither.
TEST_F(LevelsTest, UnlockRaisesOnlyTheKeyOfTheCurrentMode) {
  struct Case {
    int mode, before, num;
    int lock, timeLock;  // keys after UnlockLevel(num)
  };
  // A stored 5 is not lowered by 3, an equal 3 stays, and 4 replaces 3. In mode 2 the 6 goes to
  // the time entry while "levellock" keeps its 0.
  for (const Case c : {Case{0, 5, 3, 5, 0}, Case{0, 3, 3, 3, 0}, Case{0, 3, 4, 4, 0}, Case{2, 0, 6, 0, 6},
                       Case{1, 2, 9, 2, 0}, Case{3, 2, 9, 2, 0}}) {
    // Clears the 6 that the mode 2 case leaves in "leveltimelock", which the following cases
    // expect to be 0.
    engine.prefs().deleteAll();
    engine.prefs().setInt("freemode", c.mode);
    engine.prefs().setInt("levellock", c.before);
    startScene(GameScene::play);
    run("UnlockLevel", {std::to_string(c.num)});
    EXPECT_EQ(pref("levellock"), c.lock) << c.mode << " " << c.num;
    EXPECT_EQ(pref("leveltimelock"), c.timeLock) << c.mode << " " << c.num;
  }
}

TEST_F(LevelsTest, LoadingScreenNamesTheModeAndLevel) {
  struct Case {
    int mode, level;
    const char* modeText;
    const char* levelText;  // null: the career groups stay hidden
  };
  // The career text shows the stored index plus one in two digits, so 8 becomes "Lvl. 09". Mode 5
  // has no name of its own and is shown as career, while modes 2 and 3 hide the level groups.
  for (const Case c : {Case{0, 8, "CAREER MODE", "Lvl. 09"}, Case{0, 9, "CAREER MODE", "Lvl. 10"},
                       Case{5, 0, "CAREER MODE", "Lvl. 01"}, Case{3, 4, "EXTREME MODE", nullptr},
                       Case{2, 4, "RANDOM MODE", nullptr}}) {
    engine.prefs().setInt("freemode", c.mode);
    engine.prefs().setInt("levelnumber", c.level);
    startScene();
    run("LoadScene", {"1"});
    EXPECT_EQ(gm->ModeText->text, c.modeText);
    EXPECT_EQ(gm->ModeMidText->text, c.modeText);
    EXPECT_EQ(gm->CareerTxtGameObject->activeSelf(), c.levelText != nullptr);
    EXPECT_EQ(gm->CareerTxtMidGameObject->activeSelf(), c.levelText != nullptr);
    if (c.levelText) {
      EXPECT_EQ(gm->LevelNumText->text, c.levelText);
      EXPECT_EQ(gm->LevelNumMidText->text, c.levelText);
    }
  }
}

TEST_F(LevelsTest, LoadingProgressRunsToNinetyNineAndASecondLoadChangesNothing) {
  startScene();
  run("LoadScene", {"1"});
  std::vector<std::string> texts;
  auto& probe = obj("Probe").addComponent<TextProbe>();
  probe.watched = gm->m_Text;
  probe.seen = &texts;
  const engine::Scene* before = engine.activeScene();
  // Stops as soon as the scene changes, so the last entry in texts is the last one recorded from
  // the old scene.
  for (int i = 0; i < 30 && engine.activeScene() == before; ++i) {
    // By the third pass the first load is under way. The mode is changed as well, so a second load
    // that ran in full would show up as a different mode text.
    if (i == 2) {
      engine.prefs().setInt("freemode", 1);
      run("LoadScene", {"0"});  // during a load: only the panel is shown again
      EXPECT_EQ(gm->ModeText->text, "CAREER MODE");
    }
    frames(1);
  }
  ASSERT_NE(engine.activeScene(), before);
  EXPECT_EQ(engine.activeScene()->name(), "Next");  // scenenum 0 of the second call did not load
  // back() is undefined on an empty vector, so the test ends here if nothing was recorded.
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back(), "99%");
  // Intermediate values must have been on screen at the end of some frame, not just the final 99.
  EXPECT_NE(std::find(texts.begin(), texts.end(), "0%"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "15%"), texts.end());
}

}  // namespace
}  // namespace test
