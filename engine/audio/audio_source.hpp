#pragma once
// Plays one clip: from its start, looping or once, with its own volume; paused keeps the position.

#include <memory>

#include "engine/assets/audio_clip.hpp"
#include "engine/platform/audio_mixer.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"

namespace engine {

class AudioSource : public Component, public AudioVoice {
  ENGINE_COMPONENT(AudioSource)
 public:
  AudioSource() = default;
  AudioSource(const AudioSource& o);
  ~AudioSource() override;

  std::shared_ptr<AudioClip> clip;
  float volume = 1;   // [0, 1]
  bool loop = false;
  bool playOnAwake = false;
  bool mute = false;

  void play();   // from the start
  void stop();   // back to the start
  void pause();  // keeps the position
  void unPause();
  bool isPlaying() const { return m_playing; }
  double time() const;  // seconds into the clip

  // Adds this source's next `count` samples (times `gain`) to `out` (may be null) and moves on.
  void render(float* out, std::size_t count, float gain) override;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  ENGINE_NAMED(AudioSource);

 private:
  std::size_t m_position = 0;
  bool m_playing = false;
  bool m_registered = false;
};

}  // namespace engine
