/*
 * Plays clips through sources in a small scene and checks their state, position and mixed samples.
 * The fixture loads the scene before each test, and its helper puts each source on an object of
 * its own. Time then moves with engine.advance, or with engine.frame where the mixed samples are
 * wanted. The clips made by code are checked at the end without an engine.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.hpp"
#include "tests/engine/scene/test_scene.hpp"

namespace engine::test {
namespace {

// A clip of constant samples, so mixed values are easy to predict.
std::shared_ptr<AudioClip> constantClip(double seconds, float value) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = "dc";
  // The count is cut to whole samples: 0.01 s at 44100 a second gives 441.
  clip->samples.assign(static_cast<std::size_t>(seconds * AudioMixer::kSampleRate), value);
  return clip;
}

class AudioTest : public test::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    load();
  }
  // The scene owns the source, so the reference is good only until its object is destroyed.
  AudioSource& source(std::shared_ptr<AudioClip> clip, bool loop = false) {
    auto& s = scene().createObject("Speaker").addComponent<AudioSource>();
    s.clip = std::move(clip);
    s.loop = loop;
    return s;
  }
};

TEST_F(AudioTest, OneShotStopsAfterItsLength) {
  struct Case {
    double clipSeconds;
    double played;
    bool stillPlaying;
  };
  const Case cases[] = {
      {1.0, 0.5, true},
      {1.0, 1.0, false},  // exactly its length: over
      {0.5, 1.0, false},
      {0.01, 1.0 / 60, false},  // shorter than a frame
  };
  for (const Case& c : cases) {
    AudioSource& s = source(constantClip(c.clipSeconds, 0.1f));
    s.play();
    engine.advance(c.played);
    EXPECT_EQ(s.isPlaying(), c.stillPlaying) << c.clipSeconds << " s clip after " << c.played << " s";
    scene().destroy(s.gameObject());
  }
}

TEST_F(AudioTest, LoopKeepsPlayingAndWraps) {
  AudioSource& s = source(constantClip(0.5, 0.1f), true);
  s.play();
  engine.advance(1.25);
  EXPECT_TRUE(s.isPlaying());
  // 1.25 s is two rounds of 0.5 s and 0.25 s of a third; the tolerance is one frame.
  EXPECT_NEAR(s.time(), 0.25, 1.0 / 60);
}

TEST_F(AudioTest, MasterVolumeScalesTheMix) {
  AudioSource& a = source(constantClip(1, 0.2f));
  AudioSource& b = source(constantClip(1, 0.1f));
  b.volume = 0.5f;
  a.play();
  b.play();
  struct Case {
    float master;
    float expected;  // every sample: 0.2 + 0.1 x 0.5, times the master volume
  };
  // The volume 3 is cut to 1 and so mixes like the first case. It comes last, so the checks after
  // the loop run at full volume.
  for (const Case& c : {Case{1, 0.25f}, Case{0.5f, 0.125f}, Case{0, 0}, Case{3, 0.25f}}) {
    engine.audio().setMasterVolume(c.master);
    std::vector<float> out;
    // Each pass plays 0.1 s, or 4410 samples. All five frames of this test use half of the 1 s
    // clips, so neither source runs out.
    engine.frame(0.1, &out);
    ASSERT_EQ(out.size(), 4410u);
    EXPECT_NEAR(out.front(), c.expected, 1e-6f) << c.master;
    EXPECT_NEAR(out.back(), c.expected, 1e-6f) << c.master;
  }
  EXPECT_FLOAT_EQ(engine.audio().masterVolume(), 1.0f);  // kept in [0, 1]
  a.mute = true;
  std::vector<float> out;
  engine.frame(0.1, &out);
  // Only `b` is left: 0.1 x 0.5.
  EXPECT_NEAR(out.front(), 0.05f, 1e-6f);
}

TEST_F(AudioTest, PauseKeepsThePosition) {
  AudioSource& s = source(constantClip(1, 0.1f));
  s.play();
  engine.advance(0.25);
  s.pause();
  EXPECT_FALSE(s.isPlaying());
  const double at = s.time();
  EXPECT_NEAR(at, 0.25, 1e-3);
  engine.advance(0.5);
  EXPECT_DOUBLE_EQ(s.time(), at);
  s.unPause();
  engine.advance(0.5);
  // 0.25 s before the pause and 0.5 s after it; the half second in between does not count.
  EXPECT_NEAR(s.time(), 0.75, 1e-3);
  EXPECT_TRUE(s.isPlaying());
  s.stop();
  EXPECT_DOUBLE_EQ(s.time(), 0.0);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, PlayOnAwakeAndDisabling) {
  auto& s = scene().createObject("Horn").addComponent<AudioSource>();
  s.clip = constantClip(1, 0.1f);
  s.playOnAwake = true;
  s.gameObject().setActive(false);
  // The clip and the flag were set after the component was added, so the object is switched off
  // and on to enable the source with both in place.
  s.gameObject().setActive(true);
  EXPECT_TRUE(s.isPlaying());
  s.setEnabled(false);  // a disabled source is silent
  EXPECT_FALSE(s.isPlaying());
  std::vector<float> out;
  engine.frame(0.01, &out);
  for (float v : out) ASSERT_EQ(v, 0.0f);
}

TEST_F(AudioTest, SourcesThatNeverEnabledAreForgottenWithTheirObject) {
  // Awake but disabled: it never got onEnable, so never onDisable either.
  build = [](Scene& s) {
    auto& quiet = s.createObject("Quiet").addComponent<AudioSource>();
    quiet.setEnabled(false);
  };
  engine.scenes().loadScene(0);
  frames(1);  // the scene is replaced at the end of this frame
  std::vector<float> out;
  engine.frame(0.01, &out);  // the mixer must not reach the freed source
  EXPECT_EQ(out.size(), 441u);
  GameObject* quiet = scene().find("Quiet");
  ASSERT_NE(quiet, nullptr);
  scene().destroy(*quiet);
  frames(2);
  EXPECT_TRUE(engine.audio().sources().empty());
}

TEST(AudioClip, MadeByCode) {
  auto tone = AudioClip::tone("beep", 440, 0.5);
  EXPECT_NEAR(tone->length(), 0.5, 1e-9);
  EXPECT_EQ(tone->samples.front(), 0.0f);  // faded in: no click
  float peak = 0;
  for (float v : tone->samples) peak = std::max(peak, std::fabs(v));
  EXPECT_NEAR(peak, 0.5f, 0.01f);
  auto a = AudioClip::noise("door", 0.2, 0.3f, 7);
  auto b = AudioClip::noise("door", 0.2, 0.3f, 7);
  EXPECT_EQ(a->samples, b->samples);  // repeatable from its seed
  // A negative length gives an empty clip.
  EXPECT_TRUE(AudioClip::tone("none", 440, -1)->samples.empty());
}

}  // namespace
}  // namespace engine::test
