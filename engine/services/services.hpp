#pragma once
// The run's services, one of each: time, log, random numbers, saved settings, input, audio,
// screen, the application and the quality levels, the picture library and the ad services. Everything from the
// scene layer up reaches them through Component::engine() or Scene::engine(); nothing here knows
// scenes, widgets or the frame loop (the Engine above owns those and is itself these services).

#include "engine/ads/ad_services.hpp"
#include "engine/assets/sprite_library.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/platform/application.hpp"
#include "engine/platform/audio_mixer.hpp"
#include "engine/platform/input.hpp"
#include "engine/platform/quality_settings.hpp"
#include "engine/platform/screen.hpp"
#include "engine/prefs/pref_store.hpp"

namespace engine {

class Services {
 public:
  Services();
  ~Services();
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  Time& time() { return m_time; }                  // game and real time, frame count, time scale
  Random& random() { return m_random; }            // seedable random numbers
  Log& log() { return m_log; }                     // lines for the console and the terminal
  PrefStore& prefs() { return m_prefs; }           // saved settings
  Input& input() { return m_input; }               // keys, pointer, tilt of this frame
  AudioMixer& audio() { return m_audio; }          // the mixer and its master volume
  QualitySettings& quality() { return m_quality; } // graphics quality levels
  Application& app() { return m_app; }             // version, links, quit
  Screen& screen() { return m_screen; }            // the screen's shape
  SpriteLibrary& sprites() { return m_sprites; }   // pictures by name, drawn by the widgets
  AdServices& ads() { return m_ads; }              // the simulated rewarded-video networks

 private:
  Log m_log;
  Time m_time;
  Random m_random;
  PrefStore m_prefs;
  Input m_input;
  AudioMixer m_audio;
  QualitySettings m_quality;
  Application m_app;
  SpriteLibrary m_sprites;
  Screen m_screen;
  AdServices m_ads{m_log};
};

}  // namespace engine
