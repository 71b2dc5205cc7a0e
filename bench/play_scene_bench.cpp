// The whole play scene driving a level headless: the town, every vehicle, the mission and the
// autopilot at the wheel of career level 1. One iteration is one physics step of game time; the
// counter "x_real_time" is game time over wall time (the goal is at least 500 on one core).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/engine.hpp"
#include "scenes/autopilot_switch.hpp"
#include "scenes/scene_registry.hpp"

namespace {

struct PlayDrive {
  PlayDrive() {
    engine.prefs().openInMemory();
    engine.prefs().setInt("vehicle0", 1);
    engine.prefs().setInt("vehiclenumber", 0);
    engine.prefs().setInt("levelnumber", 0);
    engine.prefs().setInt("enginestarttut", 1);
    scenes::registerGameScenes(engine);
    engine.scenes().loadScene(1);
    autopilot.set(true);
    for (int i = 0; i < 120; ++i) step();  // engine started, belt on, rolling
  }
  void step() {
    engine.frame(0.02);
    autopilot.apply();
  }
  engine::Engine engine;
  scenes::AutopilotSwitch autopilot{engine};
};

void BM_PlaySceneDrivingLevel(benchmark::State& state) {
  auto d = std::make_unique<PlayDrive>();
  for (auto _ : state) {
    d->step();
    if (d->engine.time().timeScale() == 0) {  // the level ended and paused: drive it again
      state.PauseTiming();
      d = std::make_unique<PlayDrive>();
      state.ResumeTiming();
    }
  }
  state.counters["x_real_time"] =
      benchmark::Counter(0.02 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlaySceneDrivingLevel)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
