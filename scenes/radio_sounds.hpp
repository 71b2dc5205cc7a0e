#pragma once
// The bus's sounds, composed and synthesised by our own code: four radio tracks of different
// character, three station announcements (a chime and a sung voice line), the reversing beep,
// the door sound and two horns. Made once per run, the first time a play scene asks (the tracks
// are rendered side by side on worker threads), then shared by every play scene.

#include <memory>
#include <vector>

#include "engine/assets/audio_clip.hpp"

namespace scenes {

struct RadioSounds {
  using Clip = std::shared_ptr<engine::AudioClip>;

  std::vector<Clip> tracks;         // radio tracks, 20 to 40 s loops; a clip's name is the title a player reads
  std::vector<Clip> announcements;  // station announcements, a few seconds each
  Clip reversing;                   // one beep and its pause, 1 s: loops while reversing
  Clip door;                        // the door's air hiss and its thud
  std::vector<Clip> horns;          // the bus horns

  // The sounds of this run, made on the first call.
  static const RadioSounds& standard();
  // Makes every sound anew (what standard() keeps).
  static RadioSounds make();
};

}  // namespace scenes
