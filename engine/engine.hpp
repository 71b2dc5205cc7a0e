#pragma once
// The engine: its services and the frame loop. One Engine per run (and one per test); the game
// reaches it through Component::engine().
//
// One frame (frame(realSeconds)):
//   1. start() of components that became active since the last frame
//   2. zero or more physics steps (fixed 0.02 s of game time): fixedUpdate() handlers, then the
//      scene extensions (physics), which deliver trigger and collision events after the step
//   3. pointer input to widgets
//   4. update() handlers
//   5. timed routines and delayed calls
//   6. lateUpdate() handlers (cameras), extensions' frameEnd()
//   7. audio advances; one-frame input is cleared
//   8. destroyed objects are freed; a scene switch, if one is due, happens here

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/audio_mixer.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/platform/application.hpp"
#include "engine/platform/input.hpp"
#include "engine/platform/quality_settings.hpp"
#include "engine/platform/screen.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine {

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Time& time() { return m_time; }
  Random& random() { return m_random; }
  Log& log() { return m_log; }
  PrefStore& prefs() { return m_prefs; }
  SceneManager& scenes() { return m_scenes; }
  Input& input() { return m_input; }
  AudioMixer& audio() { return m_audio; }
  QualitySettings& quality() { return m_quality; }
  Application& app() { return m_app; }
  UiSystem& ui() { return m_ui; }
  SpriteLibrary& sprites() { return m_sprites; }
  Screen& screen() { return m_screen; }
  Scene* activeScene() { return m_scenes.active(); }

  // Runs one frame of `realSeconds` of real time. `audioOut`, when given, receives the frame's
  // mixed samples.
  void frame(double realSeconds, std::vector<float>* audioOut = nullptr);
  // Runs frames of 1/60 s until `seconds` of real time have passed.
  void advance(double seconds);
  // Tells every component the application went to (true) or came back from the background.
  void setApplicationPaused(bool paused);

  // A new identity for a scene object, unique for the engine's life.
  int nextInstanceId() { return ++m_lastId; }

 private:
  Log m_log;
  Time m_time;
  Random m_random;
  PrefStore m_prefs;
  Input m_input;
  AudioMixer m_audio;
  QualitySettings m_quality;
  Application m_app;
  UiSystem m_ui;
  SpriteLibrary m_sprites;
  Screen m_screen;
  SceneManager m_scenes;  // last: scenes reach the services above while they are torn down
  int m_lastId = 0;
  const Scene* m_lastScene = nullptr;
};

}  // namespace engine
