#pragma once
// Mixes the playing audio sources under a master volume. Playback positions advance with real
// time in every run (headless too, so "is playing" ends when a clip ends); in a window the mixed
// samples are queued to the audio device from the main thread, so no lock is needed.

#include <cstdint>
#include <vector>

namespace engine {

class AudioSource;

class AudioMixer {
 public:
  static constexpr int kSampleRate = 44100;

  float masterVolume() const { return m_master; }
  void setMasterVolume(float v);  // kept in [0, 1]

  void add(AudioSource* source);
  void remove(AudioSource* source);
  // Advances every playing source by `realSeconds` and, when `out` is given, adds their mixed
  // mono samples (at kSampleRate, scaled by the master volume) to it.
  void advance(double realSeconds, std::vector<float>* out = nullptr);
  const std::vector<AudioSource*>& sources() const { return m_sources; }

 private:
  std::vector<AudioSource*> m_sources;
  float m_master = 1;
  double m_sampleDebt = 0;  // fractional samples carried between frames
};

}  // namespace engine
