// Traffic cost: one physics step of the town with 5 and with 100 AI cars (goal for 100: 2 ms), and
// loading the navigation mesh from its baked form (goal: 50 ms).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/engine.hpp"
#include "engine/navigation/nav_mesh_file.hpp"
#include "engine/navigation/navigation_world.hpp"
#include "scenes/level_data.hpp"
#include "scenes/play_traffic.hpp"
#include "scenes/town_layout.hpp"
#include "shell/pref_keys.hpp"
#include "tests/traffic/traffic_town.hpp"
#include "traffic/ai_manager.hpp"

namespace {

namespace fs = std::filesystem;

std::string benchNavFile(const std::string& name) {
  return (fs::temp_directory_path() / ("busrun-bench-" + name + ".bin")).string();
}

// Spawn points on three lanes of the loop every `spacing` metres, so that many cars fit.
void denseSpawns(scenes::TrafficLayout& l, float spacing) {
  l.spawnPoints.clear();
  const std::vector<engine::Vec3> corners = test::townLoopCorners();
  for (std::size_t c = 0; c < corners.size(); ++c) {
    const engine::Vec3 a = corners[c], b = corners[(c + 1) % corners.size()];
    const engine::Vec3 dir = engine::normalize(b - a);
    const engine::Vec3 side{-dir.z, 0, dir.x};
    const engine::Quat facing = engine::lookRotation(dir);
    for (float t = spacing; t < (b - a).length() - spacing / 2; t += spacing)
      for (float lane : {-3.0f, 0.0f, 3.0f}) l.spawnPoints.push_back({a + dir * t + side * lane, facing});
  }
}

struct TrafficTown {
  explicit TrafficTown(int cars) {
    engine.prefs().openInMemory();
    engine.prefs().setInt(prefkey::kLevelNumber, 0);
    scenes::TrafficLayout layout = test::trafficTownLayout(benchNavFile("town"), cars);
    if (cars > 20) denseSpawns(layout, 8);
    engine.scenes().registerScene(0, "Town", [layout](engine::Scene& s) {
      test::buildTrafficTown(s);
      scenes::buildPlayTraffic(s, layout);
    });
    engine.scenes().loadScene(0);
    for (int i = 0; i < 100; ++i) engine.frame(0.02);  // under way
  }
  engine::Engine engine;
};

void BM_TrafficStep(benchmark::State& state) {
  TrafficTown town(static_cast<int>(state.range(0)));
  const AiManager* ai = AiManager::instance;
  if (!ai || ai->objectPooled.size() != static_cast<std::size_t>(state.range(0))) {
    state.SkipWithError("the traffic did not start");
    return;
  }
  for (auto _ : state) town.engine.frame(0.02);
  state.counters["cars"] = static_cast<double>(ai->objectPooled.size());
}
BENCHMARK(BM_TrafficStep)->Arg(5)->Arg(100)->Unit(benchmark::kMillisecond);

// The play town's roads (a 400 m town), from the file to a usable mesh.
void BM_NavMeshLoadBaked(benchmark::State& state) {
  scenes::TrafficLayout layout = scenes::townTrafficLayout(scenes::TownLayout::standard(), scenes::LevelTable::standard());
  const std::string path = benchNavFile("town");
  engine::NavBakeSettings settings;
  settings.agentRadius = 1;
  settings.agentHeight = 1;
  engine::Log log;
  engine::NavMeshFile::loadOrBake(path, layout.roads, settings, log);  // baked once, outside the timing
  engine::Engine engine;
  engine.prefs().openInMemory();
  engine.scenes().registerScene(0, "Empty", [](engine::Scene&) {});
  engine.scenes().loadScene(0);
  auto& nav = engine.activeScene()->extension<engine::NavigationWorld>();
  for (auto _ : state) {
    auto data = engine::NavMeshFile::load(path, engine::NavMeshBaker::inputHash(layout.roads, settings));
    if (!data || !nav.setNavMesh(*data)) {
      state.SkipWithError("no baked mesh");
      return;
    }
  }
}
BENCHMARK(BM_NavMeshLoadBaked)->Unit(benchmark::kMillisecond);

}  // namespace
