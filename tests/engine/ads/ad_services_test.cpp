// The simulated ad services: their settings, the two networks' reports (when and how often), the
// video's real-time countdown, closing, pausing, and the muted sound while a video shows.
#include "engine/ads/ad_services.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "tests/engine/scene/test_scene.hpp"

namespace engine::test {

namespace {

// Sixty of these steps make one second, so the frame counts below read as times: 60 is 1 s and 300
// is a whole video of the default 5 s.
constexpr double kFrame = 1.0 / 60.0;

class AdServicesTest : public ::testing::Test {
 protected:
  void frames(int n) {
    for (int i = 0; i < n; ++i) ads.advance(kFrame);
  }
  // Listens to every mediation event, writing its name.
  void listen() {
    // The callbacks append to one vector, so a comparison checks the order of events as well as
    // their number. The handle from addListener is kept because removeListener needs it.
    MediationListener l;
    l.onAdOpened = [this] { events.push_back("opened"); };
    l.onAdStarted = [this] { events.push_back("started"); };
    l.onAdEnded = [this] { events.push_back("ended"); };
    l.onAdClosed = [this] { events.push_back("closed"); };
    l.onAdRewarded = [this](const AdPlacement&) { events.push_back("rewarded"); };
    l.onAdShowFailed = [this](const std::string&) { events.push_back("failed"); };
    listener = ads.mediation().addListener(l);
  }
  // Eight hexadecimal digits, the form that validKey accepts.
  static constexpr const char* kKey = "0a1b2c3d";

  // Must stay above `ads`, which is built from it: members are constructed in declaration order
  // and destroyed in reverse.
  Log log;
  AdServices ads{log};
  std::vector<std::string> events;
  int listener = 0;
};

TEST(AdSettingsTest, ConsoleAndEnvironmentFormsSetEachValueAndRejectBadOnes) {
  AdSettings s;
  EXPECT_EQ(s.describe(), "mediation unavailable, video finished, duplicate-reward off, seconds 5");
  std::string error;
  // Commas and spaces both separate the items, and one list may mix them.
  ASSERT_TRUE(s.applyList("mediation=available,video=skipped duplicate-reward=on,seconds=2.5", error)) << error;
  EXPECT_EQ(s.describe(), "mediation available, video skipped, duplicate-reward on, seconds 2.5");
  // The one `video` setting drives two fields: `unavailable` clears videoReady, while an outcome
  // such as `failed` sets it again and stores the result to report.
  ASSERT_TRUE(s.apply("video", "unavailable", error));
  EXPECT_FALSE(s.videoReady);
  ASSERT_TRUE(s.apply("video", "failed", error));
  EXPECT_TRUE(s.videoReady);
  EXPECT_EQ(s.videoResult, AdResult::Failed);

  struct Bad {
    const char* name;
    const char* value;
  };
  for (const Bad& b :
       {Bad{"mediation", "maybe"}, Bad{"video", "paused"}, Bad{"duplicate-reward", "1"}, Bad{"seconds", "0"},
        Bad{"seconds", "121"}, Bad{"seconds", "nan"}, Bad{"seconds", "3s"}, Bad{"volume", "on"}}) {
    // The whole description is compared, so a refused value must leave the other settings alone
    // too, not just the one it names.
    const std::string before = s.describe();
    error.clear();
    EXPECT_FALSE(s.apply(b.name, b.value, error)) << b.name << " " << b.value;
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(s.describe(), before);
  }
  EXPECT_FALSE(s.applyList("mediation", error));
  EXPECT_NE(error.find("name=value"), std::string::npos);
}

TEST_F(AdServicesTest, VideoNetworkReportsOnceAfterTheVideoEndedNeverInsideTheRequest) {
  struct Case {
    const char* setting;  // `video` setting
    int framesToReport;   // frames until the report arrives (5 s videos)
    AdResult result;
    int shown;  // videos counted as shown
  };
  for (const Case& c : {Case{"finished", 300, AdResult::Finished, 1}, Case{"skipped", 300, AdResult::Skipped, 1},
                        Case{"failed", 1, AdResult::Failed, 0}, Case{"unavailable", 1, AdResult::Failed, 0}}) {
    SCOPED_TRACE(c.setting);
    Log caseLog;
    // New services for each case, so that videosShown() counts this case's video alone.
    AdServices fresh(caseLog);
    std::string error;
    ASSERT_TRUE(fresh.settings().apply("video", c.setting, error));
    EXPECT_EQ(fresh.video().isReady(VideoAdNetwork::kRewardedPlacement), std::string(c.setting) != "unavailable");
    EXPECT_FALSE(fresh.video().isReady("interstitial"));
    std::vector<AdResult> results;
    fresh.video().show(VideoAdNetwork::kRewardedPlacement, [&](AdResult r) { results.push_back(r); });
    // Nothing may arrive inside show() itself; even a failure waits for the next advance.
    EXPECT_TRUE(results.empty());
    // Stops one frame short of the report: 299 frames for a 5 s video (300 x 1/60 s), and none at
    // all for the failing cases, which report on the first advance.
    for (int i = 0; i < c.framesToReport - 1; ++i) fresh.advance(kFrame);
    EXPECT_TRUE(results.empty());
    fresh.advance(kFrame);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], c.result);
    // One more second, to catch a report that comes twice.
    for (int i = 0; i < 60; ++i) fresh.advance(kFrame);
    EXPECT_EQ(results.size(), 1u);
    EXPECT_EQ(fresh.videosShown(), c.shown);
    EXPECT_FALSE(fresh.showing());
  }
}

TEST_F(AdServicesTest, ClosingAVideoSkipsItAndASecondShowMeanwhileIsRefused) {
  std::vector<AdResult> results;
  ads.video().show(VideoAdNetwork::kRewardedPlacement, [&](AdResult r) { results.push_back(r); });
  frames(60);
  EXPECT_TRUE(ads.showing());
  EXPECT_NEAR(ads.secondsLeft(), 4.0, 1e-6);
  EXPECT_FALSE(ads.video().isReady(VideoAdNetwork::kRewardedPlacement));
  // The refusal is an exception at the call, not a Failed report, and the first video goes on
  // undisturbed: its callback has still heard nothing further down.
  EXPECT_THROW(ads.video().show(VideoAdNetwork::kRewardedPlacement, nullptr), AdError);
  ads.closeVideo();
  EXPECT_TRUE(results.empty());  // reported at the next delivery
  frames(1);
  EXPECT_EQ(results, std::vector<AdResult>{AdResult::Skipped});
  ads.closeVideo();  // nothing is showing: nothing happens
  frames(1);
  EXPECT_EQ(results.size(), 1u);
}

TEST_F(AdServicesTest, MediationShowsOnlyOnceStartedAndReportsTheRewardOnceOrTwice) {
  listen();
  ads.settings().mediationAvailable = true;
  // Availability needs both the setting and a successful init; with the setting alone, showing
  // throws.
  EXPECT_FALSE(ads.mediation().isRewardedVideoAvailable());
  EXPECT_THROW(ads.mediation().showRewardedVideo(), AdError);
  ads.mediation().init(kKey);
  EXPECT_TRUE(ads.mediation().isRewardedVideoAvailable());

  // Both rounds use the same network, so the second also proves that it is ready again after a
  // closed video.
  for (bool twice : {false, true}) {
    SCOPED_TRACE(twice ? "duplicate reward" : "single reward");
    events.clear();
    ads.settings().duplicateReward = twice;
    ads.mediation().showRewardedVideo();
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(ads.mediation().isRewardedVideoAvailable());
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "started"}));
    // With the frame above this makes 300, the full 5 s. The reward comes after `ended` and before
    // `closed`, and is doubled there when duplicateReward is on.
    frames(299);
    std::vector<std::string> want{"opened", "started", "ended", "rewarded"};
    if (twice) want.push_back("rewarded");
    want.push_back("closed");
    EXPECT_EQ(events, want);
    EXPECT_TRUE(ads.mediation().isRewardedVideoAvailable());
  }

  // A video closed early still reports its end and its closing, but no reward. duplicateReward is
  // still on from the last round, so a reward given by mistake would appear twice.
  events.clear();
  ads.mediation().showRewardedVideo();
  frames(10);
  ads.closeVideo();
  frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"opened", "started", "ended", "closed"}));

  // Once initialised, a network that is unavailable answers with a posted `failed` event, where
  // the uninitialised one threw.
  events.clear();
  ads.settings().mediationAvailable = false;
  ads.mediation().showRewardedVideo();
  frames(1);
  EXPECT_EQ(events, std::vector<std::string>{"failed"});
}

TEST_F(AdServicesTest, ARemovedListenerHearsNothingAlreadyPosted) {
  listen();
  ads.settings().mediationAvailable = true;
  ads.mediation().init(kKey);
  ads.mediation().showRewardedVideo();
  ads.mediation().removeListener(listener);
  // Longer than the 300 frames of the video, so the events of its end are covered as well as those
  // of its start.
  frames(400);
  EXPECT_TRUE(events.empty());
}

TEST_F(AdServicesTest, ApplicationPauseHoldsAMediationVideo) {
  ads.settings().mediationAvailable = true;
  ads.mediation().init(kKey);
  ads.mediation().showRewardedVideo();
  frames(60);
  ads.mediation().onApplicationPause(true);
  // Ten seconds, twice the video's length: without the hold it would be long over. The 4 s left
  // after the first 60 frames are then used up by the 240 after the pause.
  frames(600);
  EXPECT_NEAR(ads.secondsLeft(), 4.0, 1e-6);
  ads.mediation().onApplicationPause(false);
  frames(240);
  EXPECT_FALSE(ads.showing());
}

TEST_F(AdServicesTest, TheKeyIsCheckedAndNeverLoggedInFull) {
  struct Case {
    const char* key;
    bool valid;
  };
  for (const Case& c : {Case{"0a1B2c3D", true}, Case{"0a1b2c3", false}, Case{"0a1b2c3d4", false},
                        Case{"0a1b2c3g", false}, Case{"", false}}) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(MediationNetwork::validKey(c.key), c.valid);
    ads.mediation().init(c.key);
    // The cases share one network, so the second also shows that a bad key undoes an earlier good
    // init.
    EXPECT_EQ(ads.mediation().initialised(), c.valid);
    // The mask leaves the last two characters readable, so a key no longer than that could not be
    // hidden by it.
    if (std::string(c.key).size() > 2) {
      EXPECT_FALSE(log.contains(c.key));
    }
  }
  EXPECT_EQ(MediationNetwork::maskedKey("0a1b2c3d"), "******3d");
  // The masked key keeps the letter case of the key given to init, hence the capital D of the
  // first case.
  EXPECT_TRUE(log.contains("******3D"));
}

// A video plays in real time while the game is paused, and the sound is muted only meanwhile.
class AdEngineTest : public SceneTest {};

TEST_F(AdEngineTest, AVideoCountsDownInRealTimeWithTheGamePausedAndMutesTheSound) {
  load();
  // Game time stands still from here on, so a countdown tied to it would never end.
  engine.time().setTimeScale(0);
  engine.audio().setMasterVolume(0.7f);
  std::vector<AdResult> results;
  engine.ads().video().show(VideoAdNetwork::kRewardedPlacement, [&](AdResult r) { results.push_back(r); });
  frames(1);
  EXPECT_TRUE(engine.audio().muted());
  // With the first frame about 4.92 s have passed, just under the video's 5 s; the 0.1 s that
  // follows takes it past the end.
  engine.advance(4.9);
  EXPECT_TRUE(results.empty());
  EXPECT_TRUE(engine.audio().muted());
  engine.advance(0.1);
  EXPECT_EQ(results, std::vector<AdResult>{AdResult::Finished});
  EXPECT_FALSE(engine.audio().muted());
  // Muting is kept apart from the volume, so the player's 0.7 is still there afterwards.
  EXPECT_FLOAT_EQ(engine.audio().masterVolume(), 0.7f);
}

}  // namespace

}  // namespace engine::test
