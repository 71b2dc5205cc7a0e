// PrefStore costs: a durable set (goal: median at most 1 ms) and a read (goal: at most 100 ns).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/prefs/pref_store.hpp"

namespace {

namespace fs = std::filesystem;

// A fresh folder under the system temp folder, removed with everything in it at scope end.
class TempFolder {
 public:
  TempFolder() {
    std::string tmpl = (fs::temp_directory_path() / "busrun-prefs-bench-XXXXXX").string();
    if (mkdtemp(tmpl.data()) != nullptr) m_path = tmpl;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!m_path.empty()) fs::remove_all(m_path, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  // The store file inside the folder; empty when the folder could not be made.
  std::string storePath() const { return m_path.empty() ? "" : m_path + "/prefs.db"; }

 private:
  std::string m_path;
};

// Opens a store on a new file holding a typical number of settings.
bool openFilled(engine::PrefStore& store, const TempFolder& folder) {
  if (folder.storePath().empty() || !store.open(folder.storePath())) return false;
  for (int i = 0; i < 100; ++i) {
    std::string key = "setting.";
    key += std::to_string(i);
    store.setInt(key, i);
  }
  store.setInt("audio.volume", 80);
  return store.persistent();
}

// One setInt: a committed and synced write-ahead log transaction on a real file.
void BM_PrefStoreSetIntDurable(benchmark::State& state) {
  const TempFolder folder;
  engine::PrefStore store;
  if (!openFilled(store, folder)) {
    state.SkipWithError("cannot open a store in the temp folder");
    return;
  }
  const std::string key = "audio.volume";
  int value = 0;
  for (auto _ : state) store.setInt(key, ++value);
  if (!store.persistent()) state.SkipWithError("the store stopped writing to its file");
}
BENCHMARK(BM_PrefStoreSetIntDurable)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// One getInt: a lookup in the in-memory entries.
void BM_PrefStoreGetInt(benchmark::State& state) {
  const TempFolder folder;
  engine::PrefStore store;
  if (!openFilled(store, folder)) {
    state.SkipWithError("cannot open a store in the temp folder");
    return;
  }
  const std::string key = "audio.volume";
  for (auto _ : state) benchmark::DoNotOptimize(store.getInt(key));
}
BENCHMARK(BM_PrefStoreGetInt)->Repetitions(5)->ReportAggregatesOnly(true);

// Opening a store of 100 settings, as the game does once at start.
void BM_PrefStoreOpen(benchmark::State& state) {
  const TempFolder folder;
  {
    engine::PrefStore filler;
    if (!openFilled(filler, folder)) {
      state.SkipWithError("cannot open a store in the temp folder");
      return;
    }
  }
  for (auto _ : state) {
    engine::PrefStore store;
    benchmark::DoNotOptimize(store.open(folder.storePath()));
  }
}
BENCHMARK(BM_PrefStoreOpen)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
