// Making the bus's sounds: the play scene's first build waits for it once per run.
#include <benchmark/benchmark.h>

#include "scenes/radio_sounds.hpp"

namespace {

void BM_MakeRadioSounds(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(scenes::RadioSounds::make());
}
BENCHMARK(BM_MakeRadioSounds)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
