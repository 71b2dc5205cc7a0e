#include "engine/engine.hpp"

namespace engine {

Engine::Engine() : m_prefs(&m_log), m_app(m_log), m_scenes(*this) {}

Engine::~Engine() = default;

void Engine::frame(double realSeconds, std::vector<float>* audioOut) {
  Scene* scene = m_scenes.active();
  if (scene != m_lastScene) {
    m_ui.reset();  // held widgets belonged to the old scene
    m_lastScene = scene;
  }
  const int steps = m_time.beginFrame(realSeconds);
  if (scene) {
    scene->runStarts();
    for (int i = 0; i < steps; ++i) {
      scene->fixedUpdate();
      scene->runStarts();  // components woken by step handlers start before the next step
    }
    m_ui.processPointer(*scene, m_input);
    scene->update();
    scene->tickRoutines();
    scene->lateUpdate();
  }
  m_audio.advance(realSeconds, audioOut);
  m_input.endFrame();
  m_scenes.endFrame();
}

void Engine::advance(double seconds) {
  constexpr double kFrame = 1.0 / 60.0;
  // Count whole frames so that 1 s is exactly 60 frames despite rounding.
  const auto frames = static_cast<long long>(seconds / kFrame + 0.5);
  for (long long i = 0; i < frames && !m_app.quitRequested(); ++i) frame(kFrame);
}

void Engine::setApplicationPaused(bool paused) {
  if (Scene* s = m_scenes.active()) s->broadcastApplicationPause(paused);
}

}  // namespace engine
