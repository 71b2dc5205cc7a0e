// The whole play scene driving a level headless: the town, every vehicle, the mission and the
// autopilot at the wheel of career level 1. One iteration is one physics step of game time; the
// counter "x_real_time" is game time over wall time (the goal is at least 500 on one core).
#include <benchmark/benchmark.h>

#include <memory>

#include "ambient/crowd_member.hpp"
#include "ambient/drone_behavior.hpp"
#include "ambient/flock.hpp"
#include "ambient/flock_controller.hpp"
#include "ambient/swarm_behavior.hpp"
#include "engine/engine.hpp"
#include "engine/navigation/navigation_world.hpp"
#include "engine/scene/scene.hpp"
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

// One physics step's work of one part of the play scene's ambient life, in the live scene a few
// seconds into the level: 0 the drones' steering, 1 the birds', 2 the two crowds' members, 3 the
// navigation crowd's update (pedestrians and the traffic cars' navigators). The step is repeated
// on the same poses, so each figure is the part's share of one step of the whole scene.
void BM_PlaySceneAmbientPart(benchmark::State& state) {
  PlayDrive d;
  engine::Scene& scene = *d.engine.activeScene();
  auto* swarm = scene.findComponent<SwarmBehavior>();
  const auto drones = scene.findComponents<DroneBehavior>();
  const auto birds = scene.findComponents<FlockController>();
  const auto walkers = scene.findComponents<CrowdMember>();
  auto* navigation = scene.findExtension<engine::NavigationWorld>();
  for (auto _ : state) {
    switch (state.range(0)) {
      case 0:
        swarm->refreshNeighbours();
        for (DroneBehavior* drone : drones) drone->fixedUpdate();
        break;
      case 1:
        for (FlockController* c : birds) {
          c->fixedUpdate();
          for (Flock* m : c->FlockList) m->fixedUpdate();
        }
        break;
      case 2:
        for (CrowdMember* m : walkers) m->fixedUpdate();
        break;
      default:
        navigation->step(0.02);
    }
  }
}
BENCHMARK(BM_PlaySceneAmbientPart)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
