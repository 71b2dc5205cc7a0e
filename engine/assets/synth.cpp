/*
 * Computes music and sung sounds sample by sample. A Score collects instruments and notes; render
 * places them on a loop of fixed length, sends drum waves to renderDrum and the others to
 * renderNote, which add into the same buffer, and scales the sum at the end. formantVoice works
 * apart from scores: a buzzing source runs through three resonators whose centres glide from vowel
 * to vowel. concat, overlay and rms work on finished clips. Phases are counted in turns from 0 to
 * 1, not in radians, and the noise is seeded, so the same input gives the same clip.
 */
#include "engine/assets/synth.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::synth {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = AudioClip::kSampleRate;
constexpr std::size_t kTableSize = 4096;  // sine table entries; a power of two

// A sine looked up in a table: a track calls it tens of millions of times.
class SineTable {
 public:
  SineTable() {
    // One entry more than the table size, so that the interpolation can read `i + 1` at the last
    // index, 4095.
    for (std::size_t i = 0; i <= kTableSize; ++i)
      m_t[i] = static_cast<float>(std::sin(2 * kPi * static_cast<double>(i) / kTableSize));
  }
  // sin(2 pi phase), phase in [0, 1).
  float operator()(double phase) const {
    const double x = phase * kTableSize;
    // The mask works because the size is a power of two; a phase rounded up to 1 gives 4096 and
    // wraps to entry 0.
    const auto i = static_cast<std::size_t>(x) & (kTableSize - 1);
    const float f = static_cast<float>(x - std::floor(x));
    return m_t[i] + (m_t[i + 1] - m_t[i]) * f;
  }

 private:
  std::array<float, kTableSize + 1> m_t{};
};

// Smooths the jump of a saw or square at phase 0 (polyBLEP), so high notes do not alias harshly.
double polyBlep(double t, double dt) {
  // `dt` is the phase step, so the correction covers one sample on each side of the jump. It rises
  // from 0 at 1 - dt towards 1, drops to -1 at phase 0 and is back at 0 at dt.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

// A repeatable white-noise source in [-1, 1].
struct Noise {
  unsigned state;
  float next() {
    state = state * 1664525u + 1013904223u;
    // Uses the upper 24 bits, since the low bits of such a generator repeat after short cycles.
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2 - 1;
  }
};

double wrap(double phase) { return phase - std::floor(phase); }

// The oscillator value of a pitched wave at `phase` with phase step `dt`.
float oscillator(Wave w, double phase, double dt, const SineTable& sine) {
  switch (w) {
    case Wave::Square: {
      // A square jumps up at phase 0 and down at 0.5, hence one correction added and one, shifted
      // by half a turn, subtracted.
      double v = phase < 0.5 ? 1.0 : -1.0;
      v += polyBlep(phase, dt);
      v -= polyBlep(wrap(phase + 0.5), dt);
      return static_cast<float>(v * 0.7);
    }
    case Wave::Saw:
      return static_cast<float>((2 * phase - 1 - polyBlep(phase, dt)) * 0.7);
    case Wave::Triangle:
      return static_cast<float>(phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase);
    default:
      return sine(phase);
  }
}

// Envelope level at `t` seconds into a note held for `held` seconds.
float envelopeAt(const Envelope& e, double t, double held) {
  // With attack 0.1, decay 0.2 and sustain 0.5, a time of 0.2 is halfway down the decay and gives
  // 0.75. The floor of 1e-4 keeps a zero decay from dividing by zero.
  auto sustained = [&e](double s) {
    if (s < e.attack) return static_cast<float>(s / std::max(1e-4f, e.attack));
    const double d = (s - e.attack) / std::max(1e-4f, e.decay);
    return d >= 1 ? e.sustain : static_cast<float>(1 - (1 - e.sustain) * d);
  };
  if (t < held) return sustained(t);
  // The release falls from the level reached at `held`, even in mid-attack, so a short note does
  // not jump to the sustain level first.
  const double r = (t - held) / std::max(1e-4f, e.release);
  return r >= 1 ? 0.0f : sustained(held) * static_cast<float>(1 - r);
}

// Seconds a drum hit rings.
double drumSeconds(Wave w) { return w == Wave::Kick ? 0.45 : w == Wave::Snare ? 0.3 : 0.09; }

// Adds one drum hit to `out` from sample `start` on, wrapping round the end.
void renderDrum(Wave w, float amp, std::size_t start, std::vector<float>& out, const SineTable& sine, unsigned seed) {
  // The cut-off comes late in the decay: by then the kick is down to about 6 percent, the snare's
  // hiss to 4 and the hi-hat to less than 1.
  const auto n = static_cast<std::size_t>(drumSeconds(w) * kRate);
  Noise noise{seed | 1u};
  double phase = 0;
  float low = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    float v = 0;
    if (w == Wave::Kick) {
      const double hz = 45 + 110 * std::exp(-t / 0.035);
      phase = wrap(phase + hz / kRate);
      v = sine(phase) * static_cast<float>(std::exp(-t / 0.16));
    } else {
      const float white = noise.next();
      low += 0.25f * (white - low);
      const float bright = white - low;  // high-passed: the hiss of a snare or a cymbal
      if (w == Wave::Snare) {
        phase = wrap(phase + 185 / kRate);
        v = 0.5f * sine(phase) * static_cast<float>(std::exp(-t / 0.04)) +
            0.6f * bright * static_cast<float>(std::exp(-t / 0.09));
      } else {
        v = 0.5f * bright * static_cast<float>(std::exp(-t / 0.018));
      }
    }
    // A hit near the end runs on at the start: in a loop of 44100 samples, one placed at 44000
    // reaches sample 0 after 100 samples. `out` must not be empty.
    out[(start + i) % out.size()] += amp * v;
  }
}

// Adds one pitched note to `out`.
void renderNote(const Instrument& ins, const Note& note, std::size_t start, double held, std::vector<float>& out,
                const SineTable& sine) {
  const double hz = midiToHz(note.midi);
  const auto n = static_cast<std::size_t>((held + ins.env.release) * kRate);
  const double detune = std::pow(2.0, ins.detuneCents / 1200.0);
  // One-pole low-pass factor; 1 lets the signal through unchanged.
  const float lpA = ins.lowpassHz > 0 ? static_cast<float>(1 - std::exp(-2 * kPi * ins.lowpassHz / kRate)) : 1.0f;
  const float amp = ins.gain * note.velocity;
  double p1 = 0, p2 = 0.25;
  // The piano's harmonics: phase, step, loudness, and the loudness kept per sample (higher ones
  // fade faster); those above the highest frequency a clip holds are left out.
  constexpr std::size_t kHarmonics = 6;
  std::array<double, kHarmonics> harm{}, step{}, level{}, fade{};
  std::size_t harmonics = 0;
  // Midi note 108 is about 4186 Hz: its fifth harmonic, near 20930 Hz, stays, while the sixth,
  // near 25116 Hz, is above half the sample rate and is left out.
  for (; harmonics < kHarmonics && hz * static_cast<double>(harmonics + 1) < kRate / 2; ++harmonics) {
    const double k = static_cast<double>(harmonics + 1);
    step[harmonics] = k * (1 + 0.0004 * k * k);  // a string's slight stretch
    level[harmonics] = 1 / std::pow(k, 1.2);
    fade[harmonics] = std::exp(-(0.6 + 1.4 * k) / kRate);
  }
  // A vibrato of a few cents: 2^x is near enough 1 + x ln 2.
  const double wobble = ins.vibratoHz > 0 ? ins.vibratoCents / 1200.0 * 0.6931471805599453 : 0;
  float low = 0;
  // `start` can equal the size, since both are rounded down, and then means sample 0.
  std::size_t at = start % out.size();
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    double f = hz;
    if (wobble != 0) f *= 1 + wobble * sine(wrap(ins.vibratoHz * t));
    const double dt = f / kRate;
    float v = 0;
    if (ins.wave == Wave::Piano) {
      for (std::size_t h = 0; h < harmonics; ++h) {
        harm[h] += dt * step[h];
        if (harm[h] >= 1) harm[h] -= std::floor(harm[h]);
        v += sine(harm[h]) * static_cast<float>(level[h]);
        level[h] *= fade[h];
      }
    } else {
      p1 += dt;
      if (p1 >= 1) p1 -= 1;
      v = oscillator(ins.wave, p1, dt, sine);
      if (ins.detuneCents != 0) {
        p2 += dt * detune;
        if (p2 >= 1) p2 -= 1;
        v = 0.5f * (v + oscillator(ins.wave, p2, dt * detune, sine));
      }
    }
    low += lpA * (v - low);
    out[at] += amp * envelopeAt(ins.env, t, held) * low;
    if (++at == out.size()) at = 0;  // a loop: the tail rings on at the start
  }
}

void normalise(std::vector<float>& s, float peak) {
  float top = 0;
  for (float v : s) top = std::max(top, std::fabs(v));
  // Silence stays as it is; scaling it would divide by zero.
  if (top <= 0) return;
  const float g = peak / top;
  for (float& v : s) v *= g;
}

// Centre frequencies of the first three formants of a vowel, in hertz.
std::array<double, 3> formants(char vowel) {
  switch (vowel) {
    case 'a':
      return {730, 1090, 2440};
    case 'e':
      return {530, 1840, 2480};
    case 'i':
      return {300, 2250, 3000};
    case 'o':
      return {570, 840, 2410};
    case 'u':
      return {320, 870, 2240};
    default:
      return {260, 1000, 2300};  // a closed-mouth hum
  }
}

// A band-pass resonator (0 dB at its centre) whose centre may move every sample.
struct Resonator {
  // The last two inputs and outputs, which the next output is computed from, so one Resonator must
  // be fed the samples of one signal in order.
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double process(double x, double hz, double bandwidth) {
    const double w0 = 2 * kPi * hz / kRate;
    const double alpha = std::sin(w0) * bandwidth / (2 * hz);
    const double a0 = 1 + alpha;
    const double y = (alpha * x - alpha * x2 + 2 * std::cos(w0) * y1 - (1 - alpha) * y2) / a0;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};
}  // namespace

// Note 69 is 440 Hz and 12 notes make an octave, so 81 gives 880. Fractions are allowed, which the
// pitch glide in formantVoice uses.
float midiToHz(double midi) { return static_cast<float>(440.0 * std::pow(2.0, (midi - 69) / 12.0)); }

// The returned index is what play expects as `instrument`; play does not check it, and render
// skips notes whose index is out of range.
int Score::add(const Instrument& i) {
  instruments.push_back(i);
  return static_cast<int>(instruments.size()) - 1;
}

void Score::play(int instrument, double beat, double beats, int midi, float velocity) {
  notes.push_back({beat, beats, midi, velocity, instrument});
}

std::shared_ptr<AudioClip> Score::render(std::string name, float peak) const {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  if (bpm <= 0 || lengthBeats <= 0) return clip;
  const SineTable sine;
  clip->samples.assign(static_cast<std::size_t>(lengthBeats * beatSeconds() * kRate), 0.0f);
  // renderDrum and renderNote take positions modulo the buffer size, which must not be 0.
  if (clip->samples.empty()) return clip;
  unsigned seed = 1;
  for (const Note& n : notes) {
    if (n.instrument < 0 || n.instrument >= static_cast<int>(instruments.size())) continue;
    const Instrument& ins = instruments[static_cast<std::size_t>(n.instrument)];
    // Notes past the end fold back: with a length of 16, beat 17 lands on beat 1. A negative beat
    // becomes 0.
    const double beat = std::fmod(std::max(0.0, n.beat), lengthBeats);
    const auto start = static_cast<std::size_t>(beat * beatSeconds() * kRate);
    const Wave w = ins.wave;
    // Each drum hit moves the seed on, so that hits differ in their noise; the seed starts at 1 in
    // every render, which keeps the clip repeatable.
    if (w == Wave::Kick || w == Wave::Snare || w == Wave::HiHat)
      renderDrum(w, ins.gain * n.velocity, start, clip->samples, sine, seed += 7919);
    else
      renderNote(ins, n, start, std::max(0.0, n.beats) * beatSeconds(), clip->samples, sine);
  }
  // Overlapping notes can add up past 1, so the level is set once, after all are mixed.
  normalise(clip->samples, peak);
  return clip;
}

std::shared_ptr<AudioClip> formantVoice(std::string name, const std::vector<Syllable>& syllables, float peak) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  const SineTable sine;
  // Kept across syllables, like the phase and the clock, because a reset would break the sound
  // between them.
  std::array<Resonator, 3> res;
  const std::array<double, 3> gains{1.0, 0.6, 0.3};
  const std::array<double, 3> widths{90, 110, 160};  // hertz
  double phase = 0;
  Noise breath{12345};
  std::array<double, 3> prev = formants(syllables.empty() ? 'a' : syllables.front().vowel);
  double prevPitch = syllables.empty() ? 60 : syllables.front().midi;
  double clock = 0;  // seconds sung, for the vibrato
  for (const Syllable& s : syllables) {
    const auto n = static_cast<std::size_t>(std::max(0.0, s.seconds) * kRate);
    const std::array<double, 3> to = formants(s.vowel);
    // The glide takes the first quarter of a syllable, the fades at most 30 ms at each end. Half a
    // second is 22050 samples: the glide lasts 5512, and a fifth would be 4410, so the 30 ms limit
    // applies.
    const std::size_t glide = n / 4, fade = std::min<std::size_t>(n / 5, static_cast<std::size_t>(0.03 * kRate));
    for (std::size_t i = 0; i < n; ++i, clock += 1 / kRate) {
      const double g = glide ? std::min(1.0, static_cast<double>(i) / static_cast<double>(glide)) : 1.0;
      const double pitch = prevPitch + (s.midi - prevPitch) * g;
      // A vibrato of a quarter semitone either way, 5.5 times a second.
      const double f0 = midiToHz(pitch) * std::pow(2.0, 0.25 / 12 * sine(wrap(5.5 * clock)));
      const double dt = f0 / kRate;
      phase = wrap(phase + dt);
      // The glottis: a buzzy pulse with a little breath.
      const double source = (2 * phase - 1 - polyBlep(phase, dt)) + 0.05 * breath.next();
      double v = 0;
      for (std::size_t k = 0; k < 3; ++k)
        v += gains[k] * res[k].process(source, prev[k] + (to[k] - prev[k]) * g, widths[k]);
      double amp = 1;
      if (fade && i < fade) amp = static_cast<double>(i) / static_cast<double>(fade);
      if (fade && i + fade > n) amp = static_cast<double>(n - i) / static_cast<double>(fade);
      clip->samples.push_back(static_cast<float>(v * amp));
    }
    prev = to;
    prevPitch = s.midi;
  }
  normalise(clip->samples, peak);
  return clip;
}

std::shared_ptr<AudioClip> concat(std::string name, const AudioClip& a, const AudioClip& b, double gapSeconds) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->samples = a.samples;
  // The gap is filled with zeros before `b` goes on: 0.5 seconds adds 22050 of them, a negative
  // gap none.
  clip->samples.resize(clip->samples.size() + static_cast<std::size_t>(std::max(0.0, gapSeconds) * kRate), 0.0f);
  clip->samples.insert(clip->samples.end(), b.samples.begin(), b.samples.end());
  return clip;
}

void overlay(AudioClip& dst, const AudioClip& src, double atSeconds, float gain) {
  const auto at = static_cast<std::size_t>(std::max(0.0, atSeconds) * kRate);
  // `dst` grows when `src` reaches past its end. The sums are not limited, so the caller has to
  // leave headroom or scale afterwards.
  if (dst.samples.size() < at + src.samples.size()) dst.samples.resize(at + src.samples.size(), 0.0f);
  for (std::size_t i = 0; i < src.samples.size(); ++i) dst.samples[at + i] += gain * src.samples[i];
}

float rms(const AudioClip& clip, double fromSeconds, double seconds) {
  const std::size_t size = clip.samples.size();
  // Clamped as a double before the conversion, since a negative value has no defined std::size_t
  // result. Time outside the clip is left out of the average, not counted as silence.
  const auto from = static_cast<std::size_t>(std::clamp(fromSeconds * kRate, 0.0, static_cast<double>(size)));
  const auto to = static_cast<std::size_t>(std::clamp((fromSeconds + seconds) * kRate, 0.0, static_cast<double>(size)));
  if (to <= from) return 0;
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(clip.samples[i]) * clip.samples[i];
  return static_cast<float>(std::sqrt(sum / static_cast<double>(to - from)));
}

}  // namespace engine::synth
