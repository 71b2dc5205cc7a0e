/*
 * Keeps a play position into a shared clip and adds the clip's samples to a buffer whenever
 * render() is called. Enabling registers the source with the mixer and disabling takes it out,
 * with m_registered recording which of the two holds. The position counts samples, not seconds,
 * and advances only in render().
 */
#include "engine/audio/audio_source.hpp"

#include <algorithm>

#include "engine/services/services.hpp"

namespace engine {

// Position, playing state and registration are left at their defaults, so a copy starts silent and
// unregistered.
AudioSource::AudioSource(const AudioSource& o)
    : Component(o), clip(o.clip), volume(o.volume), loop(o.loop), playOnAwake(o.playOnAwake), mute(o.mute) {}

AudioSource::~AudioSource() {
  // A source that woke disabled never saw onDisable(): the mixer must not keep it.
  if (m_registered) engine().audio().remove(this);
}

void AudioSource::awake() {
  engine().audio().add(this);
  m_registered = true;
}

void AudioSource::onEnable() {
  // onDisable() clears the registration, so a source that is enabled again has to register anew.
  if (!m_registered) awake();
  if (playOnAwake) play();
}

void AudioSource::onDisable() {
  m_playing = false;
  if (m_registered) engine().audio().remove(this);
  m_registered = false;
}

void AudioSource::play() {
  m_position = 0;
  m_playing = clip && !clip->samples.empty();
  if (m_playing && !m_registered && isActiveAndEnabled()) {
    engine().audio().add(this);
    m_registered = true;
  }
}

void AudioSource::stop() {
  m_playing = false;
  m_position = 0;
}

void AudioSource::pause() { m_playing = false; }
void AudioSource::unPause() { m_playing = clip && m_position < clip->samples.size(); }

double AudioSource::time() const { return static_cast<double>(m_position) / AudioMixer::kSampleRate; }

void AudioSource::render(float* out, std::size_t count, float gain) {
  if (!m_playing || !clip || clip->samples.empty()) return;
  const auto& s = clip->samples;
  // Muting zeroes the gain but still advances the position, so sound returns where it would have
  // been.
  const float g = mute ? 0.0f : gain * volume;
  for (std::size_t i = 0; i < count; ++i) {
    if (m_position >= s.size()) {
      if (!loop) {
        m_playing = false;
        m_position = 0;
        return;
      }
      m_position = 0;
    }
    if (out) out[i] += s[m_position] * g;
    ++m_position;
  }
  // Ending exactly on the last sample is the end too, not one frame later.
  if (!loop && m_position >= s.size()) {
    m_playing = false;
    m_position = 0;
  }
}

ENGINE_NAMES(AudioSource) {
  ENGINE_FIELD(volume);
  ENGINE_FIELD(loop);
  bind.computed("isPlaying", [](AudioSource& self) { return toText(self.m_playing); });
  bind.op("Play", &AudioSource::play);
  bind.op("Stop", &AudioSource::stop);
}

}  // namespace engine
