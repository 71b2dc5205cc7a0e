/*
 * Computes sound samples one by one into a new clip, whose sample count is the duration times the
 * sample rate, rounded down. tone and noise shape their signal with envelope, and twoTone builds
 * on the clip that tone returns. A negative duration counts as zero and gives an empty clip.
 */
#include "engine/assets/audio_clip.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr double kPi = 3.14159265358979323846;
float envelope(std::size_t i, std::size_t n) {
  // The fade is capped at a quarter of the clip, so the two ends cannot overlap: 4410 samples fade
  // over 441 at each end, 400 samples over 100.
  const std::size_t fade = std::min<std::size_t>(n / 4, AudioClip::kSampleRate / 100);  // 10 ms
  if (fade == 0) return 1;
  if (i < fade) return static_cast<float>(i) / static_cast<float>(fade);
  if (i + fade > n) return static_cast<float>(n - i) / static_cast<float>(fade);
  return 1;
}
}  // namespace

double AudioClip::length() const { return static_cast<double>(samples.size()) / kSampleRate; }

std::shared_ptr<AudioClip> AudioClip::tone(std::string name, float hz, double seconds, float volume) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  const auto n = static_cast<std::size_t>(std::max(0.0, seconds) * kSampleRate);
  clip->samples.resize(n);
  for (std::size_t i = 0; i < n; ++i)
    clip->samples[i] = volume * envelope(i, n) * static_cast<float>(std::sin(2 * kPi * hz * static_cast<double>(i) / kSampleRate));
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::twoTone(std::string name, float hzA, float hzB, double seconds, float volume) {
  auto clip = tone(std::move(name), hzA, seconds, volume);
  const std::size_t n = clip->samples.size();
  // Both tones sound at once. The first already carries volume and envelope, so it is only halved,
  // which keeps the sum within `volume`.
  for (std::size_t i = 0; i < n; ++i)
    clip->samples[i] = 0.5f * clip->samples[i] +
                       0.5f * volume * envelope(i, n) * static_cast<float>(std::sin(2 * kPi * hzB * static_cast<double>(i) / kSampleRate));
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::noise(std::string name, double seconds, float volume, unsigned seed) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  const auto n = static_cast<std::size_t>(std::max(0.0, seconds) * kSampleRate);
  clip->samples.resize(n);
  unsigned state = seed ? seed : 1;
  float low = 0;
  for (std::size_t i = 0; i < n; ++i) {
    state = state * 1664525u + 1013904223u;  // small LCG: repeatable on every platform
    const float white = static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2 - 1;
    // A one-pole low-pass: `low` moves a tenth of the way to each new white sample, and the factor
    // 3 below makes up for lost level.
    low += 0.1f * (white - low);
    clip->samples[i] = volume * envelope(i, n) * low * 3;
  }
  return clip;
}

}  // namespace engine
