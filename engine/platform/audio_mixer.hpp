#pragma once
// Mixes the playing voices (audio sources) under a master volume. Playback positions advance with real
// time in every run (headless too, so "is playing" ends when a clip ends); in a window the mixed
// samples are queued to the audio device from the main thread, so no lock is needed.

#include <cstdint>
#include <vector>

#include "engine/assets/audio_clip.hpp"
#include "engine/platform/audio_voice.hpp"

namespace engine {

class AudioMixer {
 public:
  static constexpr int kSampleRate = AudioClip::kSampleRate;  // samples per second

  float masterVolume() const { return m_master; }
  void setMasterVolume(float v);  // kept in [0, 1]
  // Silences every source without touching the master volume (a video ad is playing).
  void setMuted(bool muted) { m_muted = muted; }
  bool muted() const { return m_muted; }

  void add(AudioVoice* source);
  void remove(AudioVoice* source);
  // Advances every playing source by `realSeconds` and, when `out` is given, adds their mixed
  // mono samples (at kSampleRate, scaled by the master volume) to it.
  void advance(double realSeconds, std::vector<float>* out = nullptr);
  const std::vector<AudioVoice*>& sources() const { return m_sources; }

 private:
  std::vector<AudioVoice*> m_sources;
  float m_master = 1;
  bool m_muted = false;
  double m_sampleDebt = 0;  // fractional samples carried between frames
};

}  // namespace engine
