#pragma once
// The mixer's view of a sound that plays: the mixer pulls samples from its voices each frame.

#include <cstddef>

namespace engine {

// Something the mixer plays (an AudioSource): adds its next samples to a buffer and moves on.
class AudioVoice {
 public:
  virtual ~AudioVoice() = default;
  // Adds the next `count` samples (times `gain`) to `out` (may be null) and moves on.
  virtual void render(float* out, std::size_t count, float gain) = 0;
};

}  // namespace engine
