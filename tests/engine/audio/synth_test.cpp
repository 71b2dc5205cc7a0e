// The synthesiser: scores render to the length their tempo gives, at the pitch their notes ask,
// loop without a seam, and the formant voice's vowels sound apart.
#include "engine/assets/synth.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::test {
namespace {

using synth::Instrument;
using synth::Score;
using synth::Wave;

constexpr double kRate = AudioClip::kSampleRate;

// The strength of frequency `hz` in samples [from, from + n) (Goertzel), per sample.
double strength(const AudioClip& c, double hz, std::size_t from, std::size_t n) {
  const double w = 2 * 3.14159265358979 * hz / kRate, k = 2 * std::cos(w);
  double s1 = 0, s2 = 0;
  for (std::size_t i = from; i < from + n && i < c.samples.size(); ++i) {
    const double s = c.samples[i] + k * s1 - s2;
    s2 = s1;
    s1 = s;
  }
  return std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - k * s1 * s2)) / static_cast<double>(n);
}

float peak(const AudioClip& c) {
  float p = 0;
  for (float v : c.samples) p = std::max(p, std::fabs(v));
  return p;
}

TEST(Synth, MidiPitchesFollowEqualTemperament) {
  struct Case {
    double midi;
    float hz;
  };
  for (const Case& c : {Case{69, 440}, Case{57, 220}, Case{81, 880}, Case{60, 261.63f}, Case{69.5, 452.89f}})
    EXPECT_NEAR(synth::midiToHz(c.midi), c.hz, 0.01f) << c.midi;
}

TEST(Synth, AScoreRendersItsBeatsAtItsTempoAndPeak) {
  Score s;
  s.bpm = 90;
  s.lengthBeats = 6;  // 4 s
  s.play(s.add({Wave::Square, {}, 1}), 0, 2, 60);
  auto clip = s.render("test", 0.4f);
  EXPECT_EQ(clip->name, "test");
  EXPECT_NEAR(clip->length(), 4.0, 1e-3);
  EXPECT_NEAR(peak(*clip), 0.4f, 1e-4f);
  EXPECT_GT(synth::rms(*clip, 0.2, 1), 0.1f);
  EXPECT_EQ(synth::rms(*clip, 2, 2), 0.0f) << "silent once the note and its release are over";
  // Nothing to render: no tempo, no length, or a note of an unknown instrument.
  Score none = s;
  none.bpm = 0;
  EXPECT_TRUE(none.render("x")->samples.empty());
  Score unknown;
  unknown.play(3, 0, 1, 60);
  auto silent = unknown.render("x");
  EXPECT_FALSE(silent->samples.empty());
  EXPECT_EQ(peak(*silent), 0.0f);
}

TEST(Synth, NotesSoundAtTheirPitchForEveryPitchedWave) {
  for (Wave w : {Wave::Sine, Wave::Square, Wave::Saw, Wave::Triangle, Wave::Piano}) {
    Score s;
    s.bpm = 60;
    s.lengthBeats = 1;
    s.play(s.add({w, {0.005f, 0.1f, 1, 0.05f}, 1}), 0, 0.8, 69);
    auto clip = s.render("a");
    const std::size_t from = 2000, n = 8820;
    const double at = strength(*clip, 440, from, n);
    EXPECT_GT(at, 4 * strength(*clip, 415, from, n)) << static_cast<int>(w);
    EXPECT_GT(at, 4 * strength(*clip, 466, from, n)) << static_cast<int>(w);
  }
}

TEST(Synth, ANoteRingingPastTheEndWrapsRoundToTheStart) {
  Score s;
  s.bpm = 60;
  s.lengthBeats = 2;
  s.play(s.add({Wave::Sine, {0.01f, 0.1f, 1, 0.01f}, 1}), 1.5, 1, 69);  // 1.5 s to 2.5 s
  auto clip = s.render("loop");
  EXPECT_GT(synth::rms(*clip, 0.1, 0.3), 0.2f) << "the tail sounds at the start";
  EXPECT_EQ(synth::rms(*clip, 0.6, 0.8), 0.0f);
  EXPECT_GT(synth::rms(*clip, 1.6, 0.3), 0.2f);
}

TEST(Synth, DrumsAreShortHitsOfTheirOwnColour) {
  auto hit = [](Wave w) {
    Score s;
    s.bpm = 60;
    s.lengthBeats = 1;
    s.play(s.add({w, {}, 1}), 0, 0.1, 60);
    return s.render("drum");
  };
  auto kick = hit(Wave::Kick), snare = hit(Wave::Snare), hat = hit(Wave::HiHat);
  for (const auto& c : {kick, snare, hat}) {
    EXPECT_GT(synth::rms(*c, 0, 0.05), 0.05f);
    EXPECT_EQ(synth::rms(*c, 0.5, 0.5), 0.0f) << "over within half a second";
  }
  // The kick is low, the hi-hat bright.
  EXPECT_GT(strength(*kick, 60, 0, 4410), strength(*kick, 5000, 0, 4410) * 5);
  EXPECT_GT(strength(*hat, 8000, 0, 2000), strength(*hat, 60, 0, 2000) * 2);
}

TEST(Synth, TheVoiceSingsVowelsThatSoundApart) {
  // An "ee" has a high second formant, an "oo" a low one.
  auto ee = synth::formantVoice("ee", {{'i', 57, 0.5}});
  auto oo = synth::formantVoice("oo", {{'u', 57, 0.5}});
  EXPECT_NEAR(ee->length(), 0.5, 1e-3);
  EXPECT_NEAR(peak(*ee), 0.6f, 1e-4f);
  const std::size_t from = 4410, n = 8820;
  // The nearest harmonics of 220 Hz to each vowel's second formant: 2200 Hz and 880 Hz.
  EXPECT_GT(strength(*ee, 2200, from, n) / strength(*ee, 880, from, n),
            4 * strength(*oo, 2200, from, n) / strength(*oo, 880, from, n));
  // Syllables follow one another.
  auto line = synth::formantVoice("line", {{'a', 60, 0.2}, {'o', 64, 0.3}});
  EXPECT_NEAR(line->length(), 0.5, 1e-3);
  EXPECT_TRUE(synth::formantVoice("none", {})->samples.empty());
}

TEST(Synth, OverlayConcatAndRms) {
  auto a = AudioClip::tone("a", 440, 0.5);
  AudioClip dst = *a;
  synth::overlay(dst, *a, 0.25, 0.5f);  // runs 0.25 s past the end
  EXPECT_NEAR(dst.length(), 0.75, 1e-3);
  EXPECT_NEAR(dst.samples[30000], a->samples[30000 - 11025] * 0.5f, 1e-6f);
  auto both = synth::concat("ab", *a, *a, 1);
  EXPECT_NEAR(both->length(), 2.0, 1e-3);
  EXPECT_EQ(synth::rms(*both, 0.6, 0.8), 0.0f);
  EXPECT_NEAR(synth::rms(*a, 0.1, 0.3), 0.5f / std::sqrt(2.0f), 0.01f);
  EXPECT_EQ(synth::rms(*a, 5, 1), 0.0f);
}

}  // namespace
}  // namespace engine::test
