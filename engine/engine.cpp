#include "engine/engine.hpp"

namespace engine {

namespace {
constexpr double kFrame = 1.0 / 60.0;
}  // namespace

Engine::Engine() : m_scenes(*this) {}

Engine::~Engine() = default;

void Engine::frame(double realSeconds, std::vector<float>* audioOut) {
  Scene* scene = m_scenes.active();
  if (scene != m_lastScene) {
    m_ui.reset();  // held widgets belonged to the old scene
    m_lastScene = scene;
  }
  const int steps = time().beginFrame(realSeconds);
  if (scene) {
    scene->runStarts();
    for (int i = 0; i < steps; ++i) {
      scene->fixedUpdate();
      scene->runStarts();  // components woken by step handlers start before the next step
    }
    m_ui.processPointer(*scene, input());
    scene->update();
    scene->tickRoutines();
  }
  // Ad callbacks run here, on the main thread, between the frame's handlers; a shown video counts
  // down in real time, so it plays while the game is paused.
  ads().advance(realSeconds);
  audio().setMuted(ads().showing());
  if (scene) {
    scene->lateUpdate();
  }
  audio().advance(realSeconds, audioOut);
  input().endFrame();
  m_scenes.endFrame();
}

void Engine::runFrames(long long frames) {
  for (long long i = 0; i < frames && !app().quitRequested(); ++i) frame(kFrame);
}

void Engine::advance(double seconds) {
  // Count whole frames so that 1 s is exactly 60 frames despite rounding.
  runFrames(static_cast<long long>(seconds / kFrame + 0.5));
}

void Engine::setApplicationPaused(bool paused) {
  if (Scene* s = m_scenes.active()) s->broadcastApplicationPause(paused);
}

}  // namespace engine
