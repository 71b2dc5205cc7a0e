// The bus radio in the real play scene: the rows the level starts with, choosing and toggling
// tracks, the pause button, the banner and its lead-in texts, and the panel that stops the game
// but not the music.
#include <set>

#include "engine/anim/animator.hpp"
#include "engine/assets/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/ui/tween.hpp"
#include "tests/mission/mission_fixture.hpp"

namespace test {
namespace {

class RadioTest : public MissionTest {
 protected:
  void SetUp() override {
    MissionTest::SetUp();
    load(0);
  }
  // A row as the player sees it: its button image, its background, its animation.
  struct Row {
    std::string button, background;
    bool animating;
    bool operator==(const Row&) const = default;
  };
  Row row(std::size_t i) const {
    return {mm->PlayObj[i]->sprite, mm->musicSelectImage[i]->sprite, mm->musicSelAnimator[i]->enabled()};
  }
  Row playingRow() const { return {mm->PauseImage, mm->musicSelectSprite, true}; }
  Row idleRow() const { return {mm->PlayImage, mm->musicUnselectSprite, false}; }
  bool radioPlays() const { return mm->RadioSource->isPlaying(); }
  const std::string& trackOnAir() const { return mm->RadioSource->clip->name; }
  std::string track(int i) const { return mm->RadioList[static_cast<std::size_t>(i)]->name; }
  bool bannerShown() const { return !gm->AnounceAnimate.front()->playingBackwards(); }
};

TEST_F(RadioTest, TheLevelStartsWithEveryTrackListedAndNoneSelected) {
  ASSERT_GE(mm->RadioList.size(), 4u);
  ASSERT_EQ(mm->musicText.size(), mm->RadioList.size());
  std::set<std::string> names;
  for (std::size_t i = 0; i < mm->musicText.size(); ++i) {
    EXPECT_EQ(mm->musicText[i]->text, mm->RadioList[i]->name);
    EXPECT_EQ(row(i), idleRow()) << i;
    names.insert(mm->RadioList[i]->name);
  }
  EXPECT_EQ(names.size(), mm->RadioList.size());  // every row has its own title
  EXPECT_FALSE(radioPlays());
  EXPECT_FALSE(mm->musicPlayAnimator->enabled());
  EXPECT_FALSE(mm->musicActive());
  EXPECT_EQ(mm->currentClip(), 0);
}

TEST_F(RadioTest, TheStartSequenceRedrawsRowsTheSceneLeftSelected) {
  // A scene whose rows were saved looking selected still starts with every row idle.
  load(0, 0, [](MissionManager& m) {
    for (engine::Image* b : m.PlayObj) b->sprite = m.PauseImage;
    m.musicSelectImage[2]->sprite = m.musicSelectSprite;
    m.musicSelAnimator[2]->setEnabled(true);
    m.musicText[1]->text = "stale";
  });
  for (std::size_t i = 0; i < mm->musicText.size(); ++i) EXPECT_EQ(row(i), idleRow()) << i;
  EXPECT_EQ(mm->musicText[1]->text, track(1));
}

TEST_F(RadioTest, ChoosingRowsStartsStopsAndSwitchesTracks) {
  struct Step {
    int row;     // the row chosen
    bool plays;  // the radio plays afterwards
    int lit;     // the row drawn as playing, -1 for none
  };
  const Step steps[] = {
      {2, true, 2},    // nothing on: row 2 starts
      {2, false, -1},  // row 2 chosen while it plays: it stops and every row is idle
      {2, true, 2},    // and starts again from its beginning
      {1, true, 1},    // another row while row 2 plays: row 1 takes over
      {3, true, 3},
  };
  for (const Step& s : steps) {
    seconds(0.5);
    mm->RadioPlayClip(s.row);
    ticks(1);
    EXPECT_EQ(radioPlays(), s.plays) << "row " << s.row;
    EXPECT_EQ(trackOnAir(), track(s.row));
    EXPECT_EQ(mm->currentClip(), s.row);
    if (s.plays) {
      EXPECT_LT(mm->RadioSource->time(), 0.1) << "starts from its beginning";
    }
    for (std::size_t i = 0; i < mm->PlayObj.size(); ++i)
      EXPECT_EQ(row(i), static_cast<int>(i) == s.lit ? playingRow() : idleRow()) << "row " << i << " after " << s.row;
    EXPECT_EQ(mm->musicPlayAnimator->enabled(), s.plays);
    EXPECT_EQ(bannerShown(), s.plays);
  }
}

TEST_F(RadioTest, TheBannerNamesTheClipAfterARandomLeadIn) {
  mm->AnouncTextlist = {"Now:", "Next:"};
  std::set<std::string> lines;
  for (int i = 0; i < 40; ++i) {
    mm->AnouncePlayClip(2);
    const std::string& line = mm->AnouncementText->text;
    EXPECT_TRUE(line == "Now: " + mm->anouncementList[2]->name || line == "Next: " + mm->anouncementList[2]->name)
        << line;
    EXPECT_EQ(mm->MusicTitleText->text, line);
    EXPECT_TRUE(bannerShown());
    lines.insert(line);
  }
  EXPECT_EQ(lines.size(), 2u) << "both lead-ins are drawn";
  // A track stopped hides the banner, with a freshly written line.
  mm->RadioPlayClip(0);
  mm->RadioPlayClip(0);
  EXPECT_FALSE(bannerShown());
  EXPECT_NE(mm->AnouncementText->text.find(track(0)), std::string::npos);
}

TEST_F(RadioTest, ThePauseButtonStartsTheCurrentTrackThenStopsIt) {
  // At the very first press the source holds no track of the list: the current one starts.
  mm->RadioPause();
  EXPECT_TRUE(mm->isRadioPause);
  EXPECT_TRUE(radioPlays());
  EXPECT_EQ(trackOnAir(), track(0));
  EXPECT_TRUE(mm->RadioPlayImage->enabled());
  EXPECT_TRUE(mm->MusicOnImage->enabled());
  mm->RadioPlayClip(3);
  mm->RadioPause();
  EXPECT_FALSE(mm->isRadioPause);
  EXPECT_FALSE(radioPlays());
  EXPECT_EQ(row(3), idleRow());
  EXPECT_FALSE(mm->RadioPlayImage->enabled());
  mm->RadioPause();
  EXPECT_TRUE(radioPlays());
  EXPECT_EQ(trackOnAir(), track(3)) << "the current track is the last row chosen";
  EXPECT_EQ(row(3), playingRow());
}

TEST_F(RadioTest, ThePanelStopsTheGameButNotTheMusic) {
  mm->MusicActive();
  EXPECT_TRUE(mm->musicActive());
  EXPECT_TRUE(mm->MusicOnObject->activeSelf());
  EXPECT_TRUE(mm->MusicOnImage->enabled());
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.0f);
  mm->RadioPlayClip(1);
  const float clock = mm->MissionTime;
  const double before = mm->RadioSource->time();
  seconds(2);
  EXPECT_FLOAT_EQ(mm->MissionTime, clock) << "the level clock waits";
  EXPECT_NEAR(mm->RadioSource->time() - before, 2.0, 0.1) << "the music goes on";
  // Closed while the radio plays: the icons stay lit and the game runs again.
  mm->MusicActive();
  EXPECT_FALSE(mm->MusicOnObject->activeSelf());
  EXPECT_TRUE(mm->MusicOnImage->enabled());
  EXPECT_TRUE(mm->RadioPlayImage->enabled());
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
  seconds(1);
  EXPECT_LT(mm->MissionTime, clock);
  // Closed with the radio off: no icon.
  mm->MusicActive();
  mm->RadioPlayClip(1);
  mm->MusicActive();
  EXPECT_FALSE(mm->MusicOnImage->enabled());
  EXPECT_FALSE(mm->RadioPlayImage->enabled());
}

TEST_F(RadioTest, NumbersOutsideTheListsChangeNothing) {
  mm->RadioPlayClip(1);
  const std::string line = mm->AnouncementText->text;
  for (int n : {-1, 4, 99}) {
    mm->RadioPlayClip(n);
    mm->AnouncePlayClip(n);
  }
  EXPECT_TRUE(radioPlays());
  EXPECT_EQ(trackOnAir(), track(1));
  EXPECT_EQ(mm->currentClip(), 1);
  EXPECT_EQ(mm->AnouncementText->text, line);
  EXPECT_FALSE(mm->anouncementSource->isPlaying());
}

}  // namespace
}  // namespace test
