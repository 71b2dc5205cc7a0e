#pragma once
// The engine: the run's services plus the scene manager, the widget system and the frame loop.
// One Engine per run (and one per test). It sits above every other engine folder; components see
// only its services (Component::engine()) and reach scene loading through Component::scenes().
//
// One frame (frame(realSeconds)):
//   1. start() of components that became active since the last frame
//   2. zero or more physics steps (fixed 0.02 s of game time): fixedUpdate() handlers, then the
//      scene extensions (physics), which deliver trigger and collision events after the step
//   3. pointer input to widgets
//   4. update() handlers
//   5. timed routines and delayed calls, then the ad services' callbacks (the sound is muted
//      while a video shows)
//   6. lateUpdate() handlers (cameras), extensions' frameEnd()
//   7. audio advances; one-frame input is cleared
//   8. destroyed objects are freed; a scene switch, if one is due, happens here

#include <vector>

#include "engine/scene/scene_manager.hpp"
#include "engine/services/services.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine {

class Engine : public Services {
 public:
  Engine();
  ~Engine();

  SceneManager& scenes() { return m_scenes; }  // scenes by index, loading and switching
  UiSystem& ui() { return m_ui; }              // pointer and typing routed to widgets
  Scene* activeScene() { return m_scenes.active(); }

  // Runs one frame of `realSeconds` of real time. `audioOut`, when given, receives the frame's
  // mixed samples.
  void frame(double realSeconds, std::vector<float>* audioOut = nullptr);
  // Runs `frames` frames of 1/60 s, stopping early once quitting is asked for.
  void runFrames(long long frames);
  // Runs frames of 1/60 s until `seconds` of real time have passed.
  void advance(double seconds);
  // Tells every component the application went to (true) or came back from the background.
  void setApplicationPaused(bool paused);

 private:
  UiSystem m_ui;
  SceneManager m_scenes;  // last: scenes reach the services and widgets while they are torn down
  const Scene* m_lastScene = nullptr;
};

}  // namespace engine
