// The bus's own sounds: every clip sounds (no silent stretch in a track), has a title a player
// can read, and the tracks, announcements and horns differ from one another.
#include "scenes/radio_sounds.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/assets/synth.hpp"

namespace test {
namespace {

using engine::AudioClip;
using scenes::RadioSounds;

// Zero crossings per second: high for bright, buzzy sound, low for soft, deep sound.
double crossings(const AudioClip& c) {
  std::size_t n = 0;
  for (std::size_t i = 1; i < c.samples.size(); ++i) n += (c.samples[i - 1] < 0) != (c.samples[i] < 0);
  return static_cast<double>(n) / c.length();
}

// How alike two clips' loudness curves are (correlation of their 50 ms RMS over the first 10 s).
double rhythmLikeness(const AudioClip& a, const AudioClip& b) {
  std::vector<double> x, y;
  for (double t = 0; t < 10; t += 0.05) {
    x.push_back(engine::synth::rms(a, t, 0.05));
    y.push_back(engine::synth::rms(b, t, 0.05));
  }
  auto mean = [](const std::vector<double>& v) {
    double s = 0;
    for (double e : v) s += e;
    return s / static_cast<double>(v.size());
  };
  const double mx = mean(x), my = mean(y);
  double sxy = 0, sxx = 0, syy = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    sxy += (x[i] - mx) * (y[i] - my);
    sxx += (x[i] - mx) * (x[i] - mx);
    syy += (y[i] - my) * (y[i] - my);
  }
  return sxy / std::sqrt(sxx * syy);
}

const RadioSounds& sounds() { return RadioSounds::standard(); }

TEST(RadioSounds, EveryClipSoundsAndHasATitle) {
  std::set<std::string> names;
  auto check = [&names](const RadioSounds::Clip& c, double minSeconds, double maxSeconds) {
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->name.empty());
    names.insert(c->name);
    EXPECT_GE(c->length(), minSeconds) << c->name;
    EXPECT_LE(c->length(), maxSeconds) << c->name;
    EXPECT_GT(engine::synth::rms(*c), 0.02f) << c->name;
    for (float v : c->samples) ASSERT_LE(std::fabs(v), 1.0f) << c->name;
  };
  ASSERT_GE(sounds().tracks.size(), 4u);
  ASSERT_GE(sounds().announcements.size(), 3u);
  ASSERT_GE(sounds().horns.size(), 2u);
  for (const auto& t : sounds().tracks) {
    check(t, 20, 40);
    // No gap on the air: every two seconds of a track carry sound.
    for (double at = 0; at + 2 <= t->length(); at += 2)
      EXPECT_GT(engine::synth::rms(*t, at, 2), 0.02f) << t->name << " at " << at;
  }
  for (const auto& a : sounds().announcements) {
    check(a, 2, 8);
    EXPECT_GT(engine::synth::rms(*a, 0, 0.5), 0.02f) << a->name << ": the chime";
    EXPECT_GT(engine::synth::rms(*a, 2.2, 0.5), 0.02f) << a->name << ": the voice";
  }
  for (const auto& h : sounds().horns) check(h, 0.3, 2);
  check(sounds().door, 0.5, 3);
  check(sounds().reversing, 0.9, 1.1);
  const std::size_t clips = sounds().tracks.size() + sounds().announcements.size() + sounds().horns.size() + 2;
  EXPECT_EQ(names.size(), clips) << "every clip has its own name";
}

TEST(RadioSounds, TheTracksDifferInRhythmAndColour) {
  const auto& t = sounds().tracks;
  for (std::size_t i = 0; i < t.size(); ++i)
    for (std::size_t j = i + 1; j < t.size(); ++j) {
      EXPECT_LT(rhythmLikeness(*t[i], *t[j]), 0.6) << t[i]->name << " and " << t[j]->name;
      EXPECT_GT(std::fabs(crossings(*t[i]) - crossings(*t[j])), 50) << t[i]->name << " and " << t[j]->name;
    }
  // The calm piano is the softest in colour of them all.
  for (std::size_t i = 0; i < t.size(); ++i)
    if (i != 1) {
      EXPECT_LT(crossings(*t[1]), crossings(*t[i])) << t[i]->name;
    }
}

TEST(RadioSounds, TheReversingBeepIsABeepThenAPause) {
  const AudioClip& beep = *sounds().reversing;
  EXPECT_GT(engine::synth::rms(beep, 0.05, 0.35), 0.2f);
  EXPECT_LT(engine::synth::rms(beep, 0.55, 0.4), 1e-4f);
}

TEST(RadioSounds, MadeTheSameEveryRun) {
  const RadioSounds again = RadioSounds::make();
  ASSERT_EQ(again.tracks.size(), sounds().tracks.size());
  for (std::size_t i = 0; i < again.tracks.size(); ++i)
    EXPECT_EQ(again.tracks[i]->samples, sounds().tracks[i]->samples);
  EXPECT_EQ(again.horns[1]->samples, sounds().horns[1]->samples);
}

}  // namespace
}  // namespace test
