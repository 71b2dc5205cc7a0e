#include "scenes/radio_sounds.hpp"

#include <future>
#include <initializer_list>

#include "engine/assets/synth.hpp"

namespace scenes {

namespace {
using engine::synth::Envelope;
using engine::synth::Instrument;
using engine::synth::Score;
using engine::synth::Syllable;
using engine::synth::Wave;
using Clip = RadioSounds::Clip;

// MIDI pitches of the chords the tracks walk through (root position).
using Chord = std::initializer_list<int>;

Instrument drum(Wave w, float gain) {
  Instrument i;
  i.wave = w;
  i.gain = gain;
  return i;
}

// A four-beat drum bar: kick on the beats listed, snare on 2 and 4, hats every `hatStep` beats.
void drumBar(Score& s, double bar, int kick, int snare, int hat, std::initializer_list<double> kicks, double hatStep,
             float hatVelocity = 0.6f) {
  const double b = bar * 4;
  for (double k : kicks) s.play(kick, b + k, 0.1, 36);
  s.play(snare, b + 1, 0.1, 38);
  s.play(snare, b + 3, 0.1, 38);
  for (double h = 0; h < 4; h += hatStep) s.play(hat, b + h, 0.1, 42, h - static_cast<int>(h) > 0 ? hatVelocity : 0.8f);
}

// Bright, cheerful pop: I-V-vi-IV in C with a whistled square lead.
Clip sunnySide() {
  Score s;
  s.bpm = 112;
  s.lengthBeats = 48;
  const int kick = s.add(drum(Wave::Kick, 0.9f)), snare = s.add(drum(Wave::Snare, 0.55f)),
            hat = s.add(drum(Wave::HiHat, 0.35f));
  const int bass = s.add({Wave::Saw, {0.005f, 0.15f, 0.6f, 0.05f}, 0.55f, 0, 500});
  const int keys = s.add({Wave::Square, {0.01f, 0.2f, 0.4f, 0.15f}, 0.16f, 6, 1800});
  const int lead = s.add({Wave::Square, {0.02f, 0.1f, 0.8f, 0.12f}, 0.28f, 0, 3000, 5.5f, 18});
  const Chord chords[] = {{60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60}};
  const int tune[4][8] = {{76, 76, 74, 72, 74, 76, 79, 0},
                          {74, 74, 71, 67, 71, 74, 0, 0},
                          {72, 72, 76, 79, 81, 79, 76, 0},
                          {77, 76, 74, 72, 74, 72, 0, 0}};
  for (int bar = 0; bar < 12; ++bar) {
    const Chord& c = chords[bar % 4];
    drumBar(s, bar, kick, snare, hat, {0, 2, 2.5}, 0.5);
    const int root = *c.begin() - 24;
    for (int e = 0; e < 8; ++e)
      s.play(bass, bar * 4 + e * 0.5, 0.4, e % 4 == 3 ? root + 12 : root, e % 2 ? 0.7f : 1.0f);
    for (int hit = 0; hit < 4; ++hit)
      for (int n : c) s.play(keys, bar * 4 + hit + 0.5, 0.35, n + 12, 0.8f);
    if (bar >= 4)  // the tune comes in after an intro of four bars
      for (int e = 0; e < 8; ++e)
        if (tune[bar % 4][e]) s.play(lead, bar * 4 + e * 0.5, e == 6 ? 1.0 : 0.45, tune[bar % 4][e]);
  }
  return s.render("Sunny Side Route");
}

// Calm and slow: a piano arpeggio over Am-F-C-G with a soft melody on top.
Clip quietDepot() {
  Score s;
  s.bpm = 72;
  s.lengthBeats = 32;
  const int piano = s.add({Wave::Piano, {0.004f, 1.5f, 0.0f, 0.8f}, 0.5f});
  const int melody = s.add({Wave::Piano, {0.004f, 2.0f, 0.0f, 1.0f}, 0.7f});
  const int pad = s.add({Wave::Sine, {0.6f, 0.5f, 0.8f, 1.2f}, 0.18f});
  const Chord chords[] = {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}};
  const int tune[8][2] = {{76, 72}, {77, 72}, {79, 76}, {74, 71}, {72, 76}, {69, 72}, {67, 72}, {71, 74}};
  for (int bar = 0; bar < 8; ++bar) {
    const Chord& c = chords[bar % 4];
    const int notes[] = {*c.begin() - 12, *c.begin(),       *(c.begin() + 1), *(c.begin() + 2),
                         *c.begin() + 12, *(c.begin() + 2), *(c.begin() + 1), *c.begin()};
    for (int e = 0; e < 8; ++e) s.play(piano, bar * 4 + e * 0.5, 0.5, notes[e], e == 0 ? 0.9f : 0.55f);
    s.play(pad, bar * 4, 4, *c.begin() - 12, 0.8f);
    s.play(melody, bar * 4, 2, tune[bar][0], 0.8f);
    s.play(melody, bar * 4 + 2, 2, tune[bar][1], 0.7f);
  }
  return s.render("Quiet Depot Piano");
}

// Driving rock: chugging power chords in E minor, a busy kick and a loud snare.
Clip gravelRoad() {
  Score s;
  s.bpm = 132;
  s.lengthBeats = 64;
  const int kick = s.add(drum(Wave::Kick, 1.0f)), snare = s.add(drum(Wave::Snare, 0.8f)),
            hat = s.add(drum(Wave::HiHat, 0.3f));
  const int guitar = s.add({Wave::Saw, {0.003f, 0.08f, 0.75f, 0.06f}, 0.22f, 14, 2200});
  const int bass = s.add({Wave::Square, {0.004f, 0.1f, 0.7f, 0.05f}, 0.4f, 0, 600});
  const int lead = s.add({Wave::Saw, {0.01f, 0.1f, 0.85f, 0.2f}, 0.22f, 8, 3200, 6, 30});
  const int roots[] = {40, 40, 43, 45, 40, 40, 48, 50};  // E E G A E E C D
  const int riff[] = {71, 74, 76, 74, 71, 69, 67, 69};
  for (int bar = 0; bar < 16; ++bar) {
    const int root = roots[bar % 8];
    drumBar(s, bar, kick, snare, hat, {0, 0.5, 2, 2.5}, 0.5, 0.7f);
    for (int e = 0; e < 8; ++e) {
      const float accent = e % 2 ? 0.7f : 1.0f;
      for (int n : {root + 12, root + 19, root + 24}) s.play(guitar, bar * 4 + e * 0.5, 0.4, n, accent);
      s.play(bass, bar * 4 + e * 0.5, 0.45, root, accent);
    }
    if (bar >= 8)  // a lead line over the second half
      for (int e = 0; e < 8; ++e) s.play(lead, bar * 4 + e * 0.5, 0.45, riff[(e + bar) % 8]);
  }
  return s.render("Gravel Road Rock");
}

// Electronic: four on the floor, off-beat hats, a rolling octave bass and a sixteenth arpeggio.
Clip neonNight() {
  Score s;
  s.bpm = 124;
  s.lengthBeats = 64;
  const int kick = s.add(drum(Wave::Kick, 1.0f)), hat = s.add(drum(Wave::HiHat, 0.45f)),
            clap = s.add(drum(Wave::Snare, 0.45f));
  const int bass = s.add({Wave::Saw, {0.002f, 0.12f, 0.3f, 0.04f}, 0.5f, 10, 900});
  const int arp = s.add({Wave::Square, {0.002f, 0.09f, 0.2f, 0.06f}, 0.2f, 0, 4000});
  const int pad = s.add({Wave::Saw, {0.8f, 1.0f, 0.7f, 1.5f}, 0.12f, 18, 1400});
  const Chord chords[] = {{53, 56, 60}, {49, 53, 56}, {56, 60, 63}, {51, 55, 58}};  // Fm Db Ab Eb
  for (int bar = 0; bar < 16; ++bar) {
    const Chord& c = chords[(bar / 2) % 4];
    for (int beat = 0; beat < 4; ++beat) {
      s.play(kick, bar * 4 + beat, 0.1, 36);
      s.play(hat, bar * 4 + beat + 0.5, 0.1, 42);
    }
    s.play(clap, bar * 4 + 1, 0.1, 39);
    s.play(clap, bar * 4 + 3, 0.1, 39);
    const int root = *c.begin() - 24;
    for (int q = 0; q < 16; ++q) {
      s.play(bass, bar * 4 + q * 0.25, 0.2, q % 2 ? root + 12 : root, q % 4 == 0 ? 1.0f : 0.75f);
      if (bar >= 2) {
        const int n = *(c.begin() + q % 3) + (q / 3 % 2) * 12 + 12;
        s.play(arp, bar * 4 + q * 0.25, 0.2, n, q % 4 == 0 ? 1.0f : 0.7f);
      }
    }
    if (bar % 2 == 0)
      for (int n : c) s.play(pad, bar * 4, 8, n, 0.8f);
  }
  return s.render("Neon Night Line");
}

// The station chime: three bell tones falling or rising.
engine::AudioClip chime(std::initializer_list<int> notes) {
  Score s;
  s.bpm = 100;
  s.lengthBeats = static_cast<double>(notes.size()) + 3;
  const int bell = s.add({Wave::Piano, {0.002f, 1.2f, 0.0f, 1.2f}, 0.8f});
  const int shine = s.add({Wave::Sine, {0.002f, 0.8f, 0.0f, 0.8f}, 0.25f});
  double beat = 0;
  for (int n : notes) {
    s.play(bell, beat, 1, n);
    s.play(shine, beat, 1, n + 24);
    beat += 1;
  }
  return *s.render("chime", 0.5f);
}

// A chime, then a sung voice line whose vowels follow the words.
Clip announcement(const char* name, std::initializer_list<int> chimeNotes, const std::vector<Syllable>& voice) {
  auto clip = std::make_shared<engine::AudioClip>(chime(chimeNotes));
  clip->name = name;
  engine::synth::overlay(*clip, *engine::synth::formantVoice("voice", voice, 0.5f), 1.9);
  return clip;
}

Clip reversingBeep() {
  Score s;
  s.bpm = 60;
  s.lengthBeats = 1;  // one second: a beep and its pause, looped while reversing
  s.play(s.add({Wave::Square, {0.004f, 0.05f, 0.9f, 0.02f}, 1, 0, 3500}), 0, 0.45, 83);  // about 988 Hz
  return s.render("Reversing beep", 0.5f);
}

Clip doorSound() {
  // The air valve's hiss, rising then dying away, and the door's thud as it comes to rest.
  auto clip = engine::AudioClip::noise("Door", 1.4, 0.35f, 99);
  const std::size_t n = clip->samples.size();
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / n;
    clip->samples[i] *= static_cast<float>(t < 0.08 ? t / 0.08 : 1.0 - 0.8 * (t - 0.08) / 0.92);
  }
  Score thud;
  thud.bpm = 60;
  thud.lengthBeats = 0.5;
  thud.play(thud.add(drum(Wave::Kick, 1)), 0, 0.1, 36);
  engine::synth::overlay(*clip, *thud.render("thud", 0.5f), 1.1);
  return clip;
}

Clip horn(const char* name, std::initializer_list<int> notes, double seconds, float lowpass) {
  Score s;
  s.bpm = 60;
  s.lengthBeats = seconds + 0.2;
  const int voice = s.add({Wave::Saw, {0.03f, 0.1f, 0.85f, 0.12f}, 0.5f, 9, lowpass, 4, 6});
  for (int n : notes) s.play(voice, 0, seconds, n);
  return s.render(name, 0.7f);
}
}  // namespace

RadioSounds RadioSounds::make() {
  RadioSounds r;
  // The tracks are the long ones: each renders on its own thread, each from its own score, so the
  // result does not depend on the order they finish in.
  std::vector<std::future<Clip>> tracks;
  for (Clip (*make)() : {sunnySide, quietDepot, gravelRoad, neonNight})
    tracks.push_back(std::async(std::launch::async, make));
  r.announcements = {
      announcement("Welcome aboard", {72, 76, 79}, {{'e', 67, 0.22}, {'u', 64, 0.22}, {'a', 67, 0.18}, {'o', 72, 0.5}}),
      announcement("Next stop ahead", {79, 76, 72},
                   {{'e', 69, 0.25}, {'o', 67, 0.35}, {'a', 65, 0.2}, {'e', 64, 0.45}}),
      announcement("Please mind the doors", {76, 72, 76},
                   {{'i', 69, 0.3}, {'a', 67, 0.25}, {'e', 65, 0.15}, {'o', 64, 0.55}}),
  };
  r.reversing = reversingBeep();
  r.door = doorSound();
  r.horns = {horn("City horn", {67, 71}, 0.7, 2600), horn("Air horn", {48, 52, 55}, 1.2, 1300)};
  for (auto& t : tracks) r.tracks.push_back(t.get());
  return r;
}

const RadioSounds& RadioSounds::standard() {
  static const RadioSounds sounds = make();
  return sounds;
}

}  // namespace scenes
