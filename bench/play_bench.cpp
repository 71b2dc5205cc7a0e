// The play scene headless, as a player reaches it on a fresh save (first bus bought, career level
// 1), one physics step a frame: with the bus parked and with the autopilot driving it. A level that
// ends pauses the game, so it is played again from the start, untimed. The "realtime" counter is game seconds per second of wall time (the goal for one driving bus on one
// core: 1,500). BM_PlaySceneOneBus drives the same level in the play scene without traffic and
// ambient life: the town, the bus and the mission alone.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/console/console.hpp"
#include "engine/engine.hpp"
#include "scenes/autopilot_switch.hpp"
#include "scenes/scene_registry.hpp"

namespace {

constexpr double kStep = 0.02;  // seconds of game time per frame: one physics step

struct Play {
  explicit Play(bool drive, bool oneBus = false) {
    engine.prefs().openInMemory();
    engine.app().setHeadless(true);
    engine.random().seed(1);
    scenes::registerGameScenes(engine);
    if (oneBus)
      engine.scenes().registerScene(1, "play", [](engine::Scene& s) {
        scenes::buildPlayScene(s, scenes::PlayParts{.ambient = false, .traffic = false});
      });
    engine.scenes().loadScene(0);
    // The first play's engine tutorial is taken as seen: it would hold the game paused.
    for (const char* line : {"setpref enginestarttut int 1", "frames 2", "tap GarageButton", "frames 30", "tap BuyTutButton", "tap GarageBack",
                             "tap PlayButton", "tap Mode0", "tap Level0", "tap CoinOfferSkip", "advance 3"}) {
      const auto answer = console.execute(line);
      if (answer && answer->rfind("error", 0) == 0) throw std::runtime_error(std::string(line) + ": " + *answer);
    }
    autopilot.set(drive);
    frames(100);  // under way (or settled)
  }
  // The switch was applied when set; following it every frame is the run loop's cost, not the scene's.
  void frames(long long n) {
    for (long long i = 0; i < n; ++i) engine.frame(kStep);
  }
  engine::Engine engine;
  scenes::AutopilotSwitch autopilot{engine};
  engine::Console console{engine, engine.scenes(), [this](long long n) {
                            for (long long i = 0; i < n; ++i) {
                              engine.frame(1.0 / 60.0);
                              autopilot.apply();
                            }
                          }};
};

void runPlay(benchmark::State& state, bool drive, bool oneBus) {
  auto play = std::make_unique<Play>(drive, oneBus);
  if (!play->engine.activeScene() || play->engine.activeScene()->name() == "Home") {
    state.SkipWithError("the play scene did not load");
    return;
  }
  for (auto _ : state) {
    play->frames(1);
    // The level ended (delivered, or the clock ran out) and the game paused: play it again, so
    // every measured frame is a running step.
    if (play->engine.time().timeScale() == 0) {
      state.PauseTiming();
      play = std::make_unique<Play>(drive, oneBus);
      state.ResumeTiming();
    }
  }
  state.counters["realtime"] = benchmark::Counter(kStep * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_PlayScene(benchmark::State& state) { runPlay(state, state.range(0) != 0, false); }
BENCHMARK(BM_PlayScene)->ArgName("driving")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(3);

// The autopilot driving one bus through the level: no traffic, no ambient life.
void BM_PlaySceneOneBus(benchmark::State& state) { runPlay(state, true, true); }
BENCHMARK(BM_PlaySceneOneBus)->Unit(benchmark::kMicrosecond)->MinTime(3);

}  // namespace
