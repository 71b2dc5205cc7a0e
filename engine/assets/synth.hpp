#pragma once
// A small synthesiser that turns a score of notes into an AudioClip: wavetable oscillators, an
// additive piano-like voice, drums, envelopes and a one-pole low-pass, plus a formant voice that
// sings vowels. Everything is computed, so the game ships no recorded sound.
//
// A score loops seamlessly: a note that rings past the end of the clip wraps round to its start.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/audio_clip.hpp"

namespace engine::synth {

// How an instrument makes its tone.
enum class Wave {
  Sine,
  Square,    // hollow, bright
  Saw,       // buzzy: leads, horns, basses
  Triangle,  // soft
  Piano,     // harmonics that fade faster the higher they are
  Kick,      // a falling sine thump (pitch ignored)
  Snare,     // a tone and a burst of noise (pitch ignored)
  HiHat,     // a short bright tick of noise (pitch ignored)
};

// Attack, decay and release in seconds; sustain as a level in [0, 1].
struct Envelope {
  float attack = 0.01f;
  float decay = 0.1f;
  float sustain = 0.7f;
  float release = 0.1f;
};

// One sound of the score.
struct Instrument {
  Wave wave = Wave::Sine;
  Envelope env;
  float gain = 1;          // [0, 1] loudness of this instrument in the mix
  float detuneCents = 0;   // a second oscillator this many cents sharp (0: one oscillator)
  float lowpassHz = 0;     // one-pole low-pass cut-off in hertz (0: none)
  float vibratoHz = 0;     // pitch wobble rate in hertz (0: none)
  float vibratoCents = 0;  // pitch wobble depth in cents
};

// One note: when it starts and how long it is held (beats), its pitch and loudness.
struct Note {
  double beat = 0;     // start, beats from the clip's start
  double beats = 1;    // held for this many beats (the release rings on after)
  int midi = 60;       // MIDI pitch, 69 = A 440 Hz
  float velocity = 1;  // [0, 1]
  int instrument = 0;  // index into Score::instruments
};

// Hertz of MIDI pitch `midi` (equal temperament, A4 = 69 = 440 Hz).
float midiToHz(double midi);

// Instruments, notes and a tempo, rendered to a clip of a fixed number of beats.
struct Score {
  double bpm = 120;         // beats per minute, > 0
  double lengthBeats = 16;  // the clip's length in beats, > 0
  std::vector<Instrument> instruments;
  std::vector<Note> notes;

  // Adds an instrument and returns its index.
  int add(const Instrument& i);
  // Adds a note.
  void play(int instrument, double beat, double beats, int midi, float velocity = 1);
  // Seconds per beat.
  double beatSeconds() const { return 60.0 / bpm; }
  // The mix, peak-normalised to `peak` (0 to 1); notes of an unknown instrument are skipped.
  std::shared_ptr<AudioClip> render(std::string name, float peak = 0.6f) const;
};

// A sung vowel: the vowel ('a', 'e', 'i', 'o', 'u'; anything else hums), its pitch and length.
struct Syllable {
  char vowel = 'a';
  double midi = 60;
  double seconds = 0.2;
};

// A voice-like tone through vowel formants, gliding from syllable to syllable, peak `peak`.
std::shared_ptr<AudioClip> formantVoice(std::string name, const std::vector<Syllable>& syllables, float peak = 0.6f);

// Appends `b` to `a` (after a gap of `gapSeconds` of silence) and returns the longer clip named `name`.
std::shared_ptr<AudioClip> concat(std::string name, const AudioClip& a, const AudioClip& b, double gapSeconds = 0);

// Adds `src` times `gain` into `dst` from `atSeconds` on, lengthening `dst` where `src` runs past it.
void overlay(AudioClip& dst, const AudioClip& src, double atSeconds = 0, float gain = 1);

// Root-mean-square level of `clip`'s samples from `fromSeconds` for `seconds` (0 when empty).
float rms(const AudioClip& clip, double fromSeconds = 0, double seconds = 1e9);

}  // namespace engine::synth
