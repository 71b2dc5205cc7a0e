// Engine overhead: the physics-step pass over many step handlers, and the scan of many waiting
// timed routines. Goals: 1,000 step handlers cost at most 20 us a step; 10,000 waiting routines
// at most 100 us a frame.
#include <benchmark/benchmark.h>

#include "engine/engine.hpp"

namespace {

using namespace engine;

// A step handler doing a token amount of work, like an idle walker or a clock.
class StepCounter : public Component {
  ENGINE_COMPONENT(StepCounter)
 public:
  StepCounter() { setHooks(kFixedUpdate); }
  int steps = 0;
  void fixedUpdate() override { ++steps; }
};

// Hosts routines that wait far longer than the benchmark runs.
class Waiter : public Component {
  ENGINE_COMPONENT(Waiter)
};

Routine waitLong() { co_await waitSeconds(1e9); }

// An engine whose active scene was filled by `build`.
void loadScene(Engine& engine, std::function<void(Scene&)> build) {
  engine.prefs().openInMemory();
  engine.scenes().registerScene(0, "Bench", std::move(build));
  engine.scenes().loadScene(0);
  engine.frame(1.0 / 60);  // starts run
}

void BM_FrameWithOneStep1000Handlers(benchmark::State& state) {
  Engine engine;
  loadScene(engine, [](Scene& s) {
    for (int i = 0; i < 1000; ++i) s.createObject("Walker").addComponent<StepCounter>();
  });
  const std::int64_t before = engine.time().stepCount();
  for (auto _ : state) engine.frame(0.02);  // exactly one physics step at time scale 1
  const std::int64_t steps = engine.time().stepCount() - before;
  state.counters["stepsPerFrame"] = static_cast<double>(steps) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameWithOneStep1000Handlers)->Unit(benchmark::kMicrosecond);

void BM_FixedUpdatePass1000Handlers(benchmark::State& state) {
  Engine engine;
  loadScene(engine, [](Scene& s) {
    for (int i = 0; i < 1000; ++i) s.createObject("Walker").addComponent<StepCounter>();
  });
  Scene* scene = engine.activeScene();
  for (auto _ : state) scene->fixedUpdate();
}
BENCHMARK(BM_FixedUpdatePass1000Handlers)->Unit(benchmark::kMicrosecond);

void BM_Frame10000WaitingRoutines(benchmark::State& state) {
  Engine engine;
  loadScene(engine, [](Scene& s) {
    for (int i = 0; i < 100; ++i) s.createObject("Host").addComponent<Waiter>();
  });
  for (auto* w : engine.activeScene()->findComponents<Waiter>())
    for (int i = 0; i < 100; ++i) w->startRoutine(waitLong());
  for (auto _ : state) engine.frame(1.0 / 60);
  state.counters["routines"] = static_cast<double>(engine.activeScene()->scheduler().routineCount());
}
BENCHMARK(BM_Frame10000WaitingRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace
