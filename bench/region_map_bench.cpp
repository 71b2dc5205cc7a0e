// The region map's nearest-centre pass against the plain scan of every centre for every pixel.
#include <benchmark/benchmark.h>

#include "ambient/region_map_picture.hpp"
#include "engine/core/random.hpp"

namespace {

VoronoiMap randomMap(int side, int regions) {
  engine::Random random(7);
  return RegionMapPicture::drawCentroids(random, {side, side}, regions, nullptr);
}

void BM_RegionMapNearest(benchmark::State& state) {
  const VoronoiMap map = randomMap(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) benchmark::DoNotOptimize(map.nearest());
}

void BM_RegionMapBruteForce(benchmark::State& state) {
  const VoronoiMap map = randomMap(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) benchmark::DoNotOptimize(map.bruteNearest());
}

}  // namespace

// Goal: at least 10x faster than the plain scan at 1024 x 1024 with 256 regions.
BENCHMARK(BM_RegionMapNearest)->Args({512, 64})->Args({1024, 256})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegionMapBruteForce)->Args({512, 64})->Args({1024, 256})->Unit(benchmark::kMillisecond);
