#pragma once
// A sound: mono samples at AudioClip::kSampleRate in [-1, 1]. Clips are made by code (tones,
// noise, engine hum), so the game ships no recorded audio.

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
  static constexpr int kSampleRate = 44100;  // samples per second, the mixer's rate too

  std::string name;
  std::vector<float> samples;
  double length() const;  // seconds

  // A sine tone of `hz` for `seconds`, with short fades so it does not click.
  static std::shared_ptr<AudioClip> tone(std::string name, float hz, double seconds, float volume = 0.5f);
  // Two alternating tones (a horn, a beep pattern).
  static std::shared_ptr<AudioClip> twoTone(std::string name, float hzA, float hzB, double seconds, float volume = 0.5f);
  // Filtered noise (doors, wind), repeatable from `seed`.
  static std::shared_ptr<AudioClip> noise(std::string name, double seconds, float volume = 0.3f, unsigned seed = 1);
};

}  // namespace engine
