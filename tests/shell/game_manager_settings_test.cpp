// Sound, controls, quality, the rating prompt, feedback mail and links.
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "tests/shell/shell_fixture.hpp"

namespace test {
namespace {

// The slider stores any value in between, but a start turns the stored value into plain on or off.
// Since 0.3 is not above one half, the second start writes 0 and mutes the sound.
TEST_F(ShellTest, SliderSetsTheVolumeUntilTheNextStart) {
  startScene();
  gm->SoundSlider->setValue(0.3f);
  EXPECT_NEAR(engine.audio().masterVolume(), 0.3f, kTol);
  EXPECT_NEAR(engine.prefs().getFloat("sound"), 0.3f, kTol);
  EXPECT_TRUE(gm->soundOn->enabled());  // the switch marks are not looked at
  startScene();
  EXPECT_FALSE(gm->soundOn->enabled());
  EXPECT_FLOAT_EQ(engine.prefs().getFloat("sound"), 0.0f);
  EXPECT_FLOAT_EQ(engine.audio().masterVolume(), 0.0f);
}

TEST_F(ShellTest, ControlSchemesShowTheirMark) {
  startScene();
  struct Case {
    int num;
    bool steer, keys, tilt;
  };
  // Each scheme from 1 to 3 shows one mark. The numbers 0 and 4 are stored like the others but
  // leave all three marks off.
  for (const Case c : {Case{1, true, false, false}, Case{2, false, true, false}, Case{3, false, false, true},
                       Case{0, false, false, false}, Case{4, false, false, false}}) {
    run("SetControls", {std::to_string(c.num)});
    EXPECT_EQ(pref("controls"), c.num);
    EXPECT_EQ(gm->SteerControlImage->enabled(), c.steer) << c.num;
    EXPECT_EQ(gm->KeyControlImage->enabled(), c.keys) << c.num;
    EXPECT_EQ(gm->AccelControlImage->enabled(), c.tilt) << c.num;
  }
}

TEST_F(ShellTest, QualitySetsTheEngineLevelTheViewDistanceAndTheMark) {
  startScene();
  // On an empty save the start applies quality 2, with its view distance of 400 and its mark.
  EXPECT_EQ(engine.quality().level(), 2);
  EXPECT_FLOAT_EQ(camera->farClipPlane, 400.0f);
  EXPECT_EQ(gm->QualtiyImage[2]->sprite, "q_on");
  struct Case {
    int level;
    float far;
    int engineLevel;
  };
  // The view distance does not simply grow with the level: 2 sees less far than 1. Level 7 is
  // stored as 7, but the engine stays at its top level 5 and no mark is lit, because no picture
  // has index 7.
  for (const Case c : {Case{0, 300, 0}, Case{1, 450, 1}, Case{2, 400, 2}, Case{3, 450, 3}, Case{4, 750, 4},
                       Case{5, 750, 5}, Case{7, 750, 5}}) {
    // SetQuality belongs to a component of its own, so it is called directly and not through run,
    // which addresses the manager.
    auto r = call(*quality, "SetQuality", {std::to_string(c.level)});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(pref("quality"), c.level);
    EXPECT_FLOAT_EQ(camera->farClipPlane, c.far) << c.level;
    EXPECT_EQ(engine.quality().level(), c.engineLevel);
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(gm->QualtiyImage[static_cast<std::size_t>(i)]->sprite, i == c.level ? "q_on" : "q_off");
  }
  // Compares the two ends of the scale: the lowest level renders at a smaller resolution scale
  // than the highest.
  EXPECT_LT(engine.quality().at(0).resolutionScale, engine.quality().at(5).resolutionScale);
}

TEST_F(ShellTest, StoredQualityIsAppliedAtStart) {
  engine.prefs().setInt("quality", 4);
  startScene();
  EXPECT_EQ(engine.quality().level(), 4);
  EXPECT_FLOAT_EQ(camera->farClipPlane, 750.0f);
}

TEST_F(ShellTest, StarsUpToTheChoiceAreSelected) {
  startScene();
  EXPECT_FALSE(gm->RatingBtn->interactable);
  // Choosing five stars first and then two makes sure that the later choice switches stars off
  // again, not just on.
  run("RateStarActive", {"5"});
  run("RateStarActive", {"2"});
  EXPECT_EQ(pref("ratestar"), 2);
  EXPECT_TRUE(gm->RatingBtn->interactable);
  // Two stars light indexes 0 and 1; indexes 2 to 4 return to the off picture.
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(gm->RateStar[static_cast<std::size_t>(i)]->sprite, i < 2 ? "star_on" : "star_off");
}

TEST_F(ShellTest, SubmittingWithoutAStarKeepsThePromptButNeverOffersItAgain) {
  // A finished profile and a count of 2 are what the start needs to offer the prompt by itself.
  engine.prefs().setInt("regdone", 1);
  engine.prefs().setInt("ratestarcount", 2);
  startScene();
  ASSERT_TRUE(shown(gm->RatingPrompt));
  run("RatePrompt", {"false"});
  EXPECT_EQ(pref("ratingdone"), 1);
  EXPECT_TRUE(shown(gm->RatingPrompt));
  EXPECT_EQ(engine.app().lastOpenedUrl(), "");
  // A count of 4 would be enough for another offer, so the stored "ratingdone" alone keeps the
  // prompt away.
  engine.prefs().setInt("ratestarcount", 4);
  startScene();
  EXPECT_FALSE(shown(gm->RatingPrompt));
}

// The border lies between 3 and 4 stars: 3 opens the mail with a thank-you prompt, 4 opens the
// store page without one.
TEST_F(ShellTest, LowRatingsOpenTheFeedbackMailAndHighOnesTheStore) {
  startScene();
  run("RatePrompt", {"true"});
  run("RateStarActive", {"3"});
  run("RatePrompt", {"false"});
  EXPECT_TRUE(shown(gm->RatingThankPrompt));
  EXPECT_FALSE(shown(gm->RatingPrompt));
  EXPECT_EQ(gm->subjectMsg, "User Feedback on 3 Star");
  EXPECT_EQ(gm->subject, "User%20Feedback%20on%203%20Star");
  EXPECT_EQ(engine.app().lastOpenedUrl(),
            "mailto:feedback@busrun.example?subject=User%20Feedback%20on%203%20Star&body=");

  // Hidden by hand, since it is still open from the first rating and would spoil the check that
  // four stars leave it closed.
  gm->RatingThankPrompt->setActive(false);
  run("RatePrompt", {"true"});
  run("RateStarActive", {"4"});
  run("RatePrompt", {"false"});
  EXPECT_FALSE(shown(gm->RatingThankPrompt));
  EXPECT_EQ(engine.app().lastOpenedUrl(), "market://details?id=" + engine.app().packageId());
}

TEST_F(ShellTest, EscapingForMailLinks) {
  struct Case {
    const char* in;
    const char* out;
  };
  // Escaping works on the bytes of the text, so é, which is two bytes in UTF-8, becomes two
  // groups. A space becomes %20 and not a plus sign, and a literal plus is escaped so that it
  // survives.
  for (const Case c : {Case{"User Feedback on 3 Star", "User%20Feedback%20on%203%20Star"}, Case{"a+b", "a%2Bb"},
                       Case{"", ""}, Case{"50% & more?", "50%25%20%26%20more%3F"}, Case{"é", "%C3%A9"}}) {
    EXPECT_EQ(GameManager::MyEscapeURL(c.in), c.out) << c.in;
  }
}

TEST_F(ShellTest, FixedLinksOpenTheirTargets) {
  startScene();
  run("MoreGames");
  EXPECT_EQ(engine.app().lastOpenedUrl(), gm->MoreGameUrl);
  run("PrivacyInfo");
  EXPECT_EQ(engine.app().lastOpenedUrl(), gm->PrivacyUrl);
  run("ExitAds");
  EXPECT_EQ(engine.app().lastOpenedUrl(), gm->ExitAdUrl);
  // The text reaches the application unchanged: the space and the semicolon are neither escaped
  // nor cut off.
  run("OpenUrl", {"https://busrun.example/x?a=1;rm -rf"});
  EXPECT_EQ(engine.app().lastOpenedUrl(), "https://busrun.example/x?a=1;rm -rf");
}

}  // namespace
}  // namespace test
