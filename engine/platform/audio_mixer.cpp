/*
 * Turns elapsed time into a whole number of samples and has each registered voice add that many to
 * one clamped mono block.
 */
#include "engine/platform/audio_mixer.hpp"

#include <algorithm>

namespace engine {

void AudioMixer::setMasterVolume(float v) { m_master = std::clamp(v, 0.0f, 1.0f); }

void AudioMixer::add(AudioVoice* source) {
  if (std::find(m_sources.begin(), m_sources.end(), source) == m_sources.end()) m_sources.push_back(source);
}

void AudioMixer::remove(AudioVoice* source) { std::erase(m_sources, source); }

void AudioMixer::advance(double realSeconds, std::vector<float>* out) {
  m_sampleDebt += std::max(0.0, realSeconds) * kSampleRate;
  // A debt of 735.6 renders 735 samples and carries 0.6, so short frames lose no time.
  const auto count = static_cast<std::size_t>(m_sampleDebt);
  m_sampleDebt -= static_cast<double>(count);
  if (count == 0) return;
  float* dst = nullptr;
  if (out) {
    const std::size_t start = out->size();
    out->resize(start + count, 0.0f);
    dst = out->data() + start;
  }
  // Muting passes gain 0 instead of skipping the voices, so their positions still move on.
  for (AudioVoice* s : m_sources) s->render(dst, count, m_muted ? 0.0f : m_master);
  if (dst)
    for (std::size_t i = 0; i < count; ++i) dst[i] = std::clamp(dst[i], -1.0f, 1.0f);
}

}  // namespace engine
