// Feeds a data loader mutations of its shipped file: flipped, inserted and deleted bytes, cut
// files, and values swapped for extreme numbers, empty lists and other types. A load either
// succeeds with data the game can run with, or fails with a message naming the file; nothing
// may escape as an exception, and the sanitizers catch the rest.
//   data_fuzz vehicles|home [--seconds N] [--seed S] [--dir FOLDER]
// The input being loaded is at FOLDER/input.json, so a report comes with it.
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "scenes/home_data.hpp"
#include "scenes/vehicle_catalog.hpp"

namespace {

namespace fs = std::filesystem;

// Never returns, so callers need no path after it. Aborting ends the process at the first failure,
// while the input that caused it is still on disk under the path printed here.
[[noreturn]] void fault(const std::string& what, const std::string& input) {
  std::fprintf(stderr, "data fuzz: %s (input in %s)\n", what.c_str(), input.c_str());
  std::abort();
}

// What the game needs of a loaded garage list.
void checkVehicles(const scenes::VehicleCatalog& c, const std::string& input) {
  if (c.vehicles.empty()) fault("a catalog without vehicles loaded", input);
  // Checked before the loop below, which tests only the sign of each entry and would pass an empty
  // list.
  if (c.caseMoney.size() != 4) fault("caseMoney without four entries loaded", input);
  for (const int m : c.caseMoney)
    if (m < 0) fault("a negative upgrade price loaded", input);
  for (const auto& v : c.vehicles) {
    if (v.price < 0 || v.look.axles != 3) fault("a negative price or a bus without three axles loaded", input);
    for (const int p : {v.percent.engine, v.percent.steer, v.percent.brake})
      if (p < 0 || p > 100) fault("a bar percentage outside 0..100 loaded", input);
    // There is one shift point between each pair of neighbouring gears: five ratios need exactly
    // four entries in upshiftAt.
    if (v.handling.gearRatios.size() != v.handling.upshiftAt.size() + 1) fault("gears and shift points disagree", input);
  }
}

// What the game needs of the Home settings.
void checkHome(const scenes::HomeData& d, const std::string& input) {
  if (d.modes.empty() || d.freeModeLevels.empty()) fault("a menu without modes or free-mode levels loaded", input);
  if (d.careerLevels < 1 || d.careerLevels > 40 || d.timeLevels < 1 || d.timeLevels > 20)
    fault("level counts out of range loaded", input);
  if (d.drivers.empty() || d.companies.empty() || d.exitPictures.empty()) fault("an empty picture list loaded", input);
}

class Mutator {
 public:
  explicit Mutator(std::uint64_t seed) : m_rng(seed) {}

  // Takes the text by value, so the caller's copy stays intact. One to four edits are applied in
  // turn, each working on the result of the one before.
  std::string mutate(std::string s) {
    for (int n = pick(4) + 1; n > 0; --n) {
      // Tested on every round, since an erase or a cut at position 0 can leave nothing, and the
      // modulo below would then divide by zero.
      if (s.empty()) return s;
      const std::size_t at = static_cast<std::size_t>(m_rng() % s.size());
      // pick(7) gives 0 to 6, and both 5 and 6 reach the default, so a value swap is twice as
      // likely as any other edit.
      switch (pick(7)) {
        case 0: s[at] = static_cast<char>(m_rng()); break;
        case 1: s.insert(at, 1, static_cast<char>(m_rng())); break;
        // Erases 0 to 39 bytes; erase stops at the end of the string when fewer remain.
        case 2: s.erase(at, static_cast<std::size_t>(pick(40))); break;
        case 3: s.resize(at); break;
        // Repeats a piece of up to 79 bytes from elsewhere in the text. substr builds a separate
        // string first, so the insertion does not read from the buffer it is shifting.
        case 4: s.insert(at, s.substr(static_cast<std::size_t>(m_rng() % s.size()), static_cast<std::size_t>(pick(80)))); break;
        default: s = swapValue(s); break;
      }
    }
    return s;
  }

 private:
  // Gives 0 to n - 1; n must be positive.
  int pick(int n) { return static_cast<int>(m_rng() % static_cast<std::uint64_t>(n)); }

  // Replaces the value after a random "key": with another one.
  std::string swapValue(std::string s) {
    // Several numbers sit just past an integer limit: 4294967297 is 2^32 + 1, which would become 1
    // if cut to 32 bits, and -2147483649 is one below the smallest 32-bit int.
    static const std::vector<std::string> kValues = {
        "[]", "{}", "\"\"", "-1", "0", "1e300", "-1e300", "99999999999", "4294967297", "-2147483649", "2147483647",
        "true", "null", "0.5", "[1]", "[0, 0]", "\"x\"", "[[]]", "18446744073709551615", "-0", "1e-300"};
    std::vector<std::size_t> colons;
    // Only a colon directly after a quote counts as the end of a key, which passes over colons in
    // the middle of a text value.
    for (std::size_t i = 0; i < s.size(); ++i)
      if (s[i] == ':' && i > 0 && s[i - 1] == '"') colons.push_back(i);
    if (colons.empty()) return s;
    const std::size_t at = colons[static_cast<std::size_t>(pick(static_cast<int>(colons.size())))] + 1;
    std::size_t end = at;
    int depth = 0;
    // Finds where the value ends by tracking nesting. In "a": [1, 2], "b": 3 the comma inside the
    // list is at depth 1 and is passed; the one after the bracket is at depth 0 and ends the
    // value.
    while (end < s.size()) {
      const char c = s[end];
      if (c == '[' || c == '{') ++depth;
      if (c == ']' || c == '}') {
        // This bracket closes the object or list around the value, so it is left in place.
        if (depth == 0) break;
        --depth;
      }
      if (c == ',' && depth == 0) break;
      ++end;
    }
    return s.substr(0, at) + " " + kValues[static_cast<std::size_t>(pick(static_cast<int>(kValues.size())))] + s.substr(end);
  }

  std::mt19937_64 m_rng;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || (std::string(argv[1]) != "vehicles" && std::string(argv[1]) != "home")) {
    std::fprintf(stderr, "usage: data_fuzz vehicles|home [--seconds N] [--seed S] [--dir FOLDER]\n");
    return 2;
  }
  const bool vehicles = std::string(argv[1]) == "vehicles";
  double seconds = 60;
  std::uint64_t seed = 1;
  std::string dir = (fs::temp_directory_path() / "busrun-data-fuzz").string();
  // Options are read in pairs; a last option without a value is not read, and an unknown one is
  // skipped along with its value.
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg == "--seconds") seconds = std::atof(argv[i + 1]);
    else if (arg == "--seed") seed = std::strtoull(argv[i + 1], nullptr, 10);
    else if (arg == "--dir") dir = argv[i + 1];
  }
  fs::create_directories(dir);
  std::ifstream shipped(scenes::dataDir() + (vehicles ? "/vehicles.json" : "/home.json"));
  const std::string original((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
  if (original.empty()) {
    std::fprintf(stderr, "data fuzz: the shipped file cannot be read\n");
    return 2;
  }
  const std::string input = dir + "/input.json";
  // One generator serves the whole run, so the same seed and shipped file give the same sequence
  // of inputs; the time limit only decides how far it gets.
  Mutator mutator(seed);
  long long runs = 0, loaded = 0;
  const auto start = std::chrono::steady_clock::now();
  // Each pass mutates the shipped text afresh, so edits do not pile up between passes. The braces
  // around the stream close the file before the loader opens it.
  while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < seconds) {
    { std::ofstream(input, std::ios::trunc | std::ios::binary) << mutator.mutate(original); }
    std::string error;
    bool ok = false;
    try {
      if (vehicles) {
        scenes::VehicleCatalog c;
        ok = scenes::VehicleCatalog::load(input, c, error);
        // The checks apply only to a load that reported success; a refused one is judged by its
        // message further down.
        if (ok) checkVehicles(c, input);
      } else {
        scenes::HomeData d;
        ok = scenes::HomeData::load(input, d, error);
        if (ok) checkHome(d, input);
      }
    } catch (const std::exception& e) {
      fault(std::string("an exception escaped the loader: ") + e.what(), input);
    }
    // The message must contain the path exactly as it was passed to load.
    if (!ok && error.find(input) == std::string::npos) fault("a failed load without the file in its message: " + error, input);
    ++runs;
    loaded += ok ? 1 : 0;
  }
  std::printf("data fuzz %s: %lld inputs over %.0f s (seed %llu), %lld loaded, the rest refused with a message; no fault found\n",
              argv[1], runs, seconds, static_cast<unsigned long long>(seed), loaded);
  return 0;
}
