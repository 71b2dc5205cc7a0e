// The level tables from data/levels.json, checked at load so the mission controller can trust
// every index it reads afterwards.
#include "scenes/level_data.hpp"

#include "scenes/json_numbers.hpp"

#include <climits>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "scenes/vehicle_catalog.hpp"

namespace scenes {

namespace {
using nlohmann::json;

// A fault in one field of one level; what() is the message without the file name.
struct LevelFault {
  std::string message;
};

// Never returns, so the checks below can use a value straight after testing it. The exception ends
// the reading of the whole table, and load() catches it and puts the path in front.
[[noreturn]] void fault(std::size_t level, const std::string& table, const std::string& what) {
  throw LevelFault{"level " + std::to_string(level) + ": " + table + " " + what};
}

// The reference points into the parsed document, which load() keeps alive until all levels are
// read.
const json& field(const json& entry, std::size_t level, const std::string& table) {
  if (!entry.contains(table)) fault(level, table, "is missing");
  return entry.at(table);
}

float number(const json& j, std::size_t level, const std::string& table, const std::string& part) {
  if (!j.is_number()) fault(level, table, part + "must be a number");
  const float v = j.get<float>();
  // A number can be a valid double and still not fit a float: 1e39 becomes infinite in the
  // conversion and is refused here.
  if (!std::isfinite(v)) fault(level, table, part + "must be finite");
  return v;
}

// [x, z] or [x, y, z], metres.
engine::Vec3 point(const json& j, std::size_t level, const std::string& table, const std::string& part) {
  if (!j.is_array() || (j.size() != 2 && j.size() != 3)) fault(level, table, part + "must be [x, z] or [x, y, z]");
  // The two-number form leaves the height at 0, so [3, 7] becomes (3, 0, 7).
  if (j.size() == 2) return {number(j[0], level, table, part), 0, number(j[1], level, table, part)};
  return {number(j[0], level, table, part), number(j[1], level, table, part), number(j[2], level, table, part)};
}

// Each caller adds its own words to `part`, with a trailing space, so a message names the exact
// spot: "level 4: checkpoints entry 2 position must be a number".
LevelPose pose(const json& j, std::size_t level, const std::string& table, const std::string& part = "") {
  if (!j.is_object()) fault(level, table, part + "must be { \"position\": [x, y, z], \"yaw\": degrees }");
  if (!j.contains("position")) fault(level, table, part + "has no position");
  if (!j.contains("yaw")) fault(level, table, part + "has no yaw");
  return {point(j.at("position"), level, table, part + "position "), number(j.at("yaw"), level, table, part + "yaw ")};
}

// Reads as long long before checking the range, so the narrowing to int at the end cannot change
// the value. 4.0 is refused because JSON holds it as a float. A LevelPick of 4 in level 2 gives
// "level 2: LevelPick is 4, must be 0 to 3".
int whole(const json& entry, std::size_t level, const std::string& table, int lo, int hi) {
  const json& j = field(entry, level, table);
  if (!j.is_number_integer()) fault(level, table, "must be a whole number");
  const auto v = j.get<long long>();
  if (v < lo || v > hi)
    fault(level, table, "is " + std::to_string(v) + ", must be " + std::to_string(lo) +
                            (hi == INT_MAX ? " or more" : " to " + std::to_string(hi)));
  return static_cast<int>(v);
}

// Stops at the first fault. All four drop poses are required even when LevelPick leaves some of
// them unused; only the checkpoints may be left out, which gives an empty list.
LevelEntry readLevel(const json& e, std::size_t i) {
  if (!e.is_object()) throw LevelFault{"level " + std::to_string(i) + " must be an object"};
  LevelEntry l;
  l.LevelPick = whole(e, i, "LevelPick", 0, 3);
  l.StartPos = pose(field(e, i, "StartPos"), i, "StartPos");
  l.DropPos2 = pose(field(e, i, "DropPos2"), i, "DropPos2");
  l.DropPos3 = pose(field(e, i, "DropPos3"), i, "DropPos3");
  l.DropPos4 = pose(field(e, i, "DropPos4"), i, "DropPos4");
  l.DropPos5 = pose(field(e, i, "DropPos5"), i, "DropPos5");
  l.MissionTime = number(field(e, i, "MissionTime"), i, "MissionTime", "");
  if (l.MissionTime <= 0) fault(i, "MissionTime", "must be above 0 seconds");
  l.MissionCoin = whole(e, i, "MissionCoin", 0, INT_MAX);
  l.MissionTCoin = whole(e, i, "MissionTCoin", 0, INT_MAX);
  const json& route = field(e, i, "route");
  if (!route.is_array() || route.size() < 2) fault(i, "route", "needs at least two points");
  for (std::size_t k = 0; k < route.size(); ++k)
    l.route.push_back(point(route[k], i, "route", "point " + std::to_string(k) + " "));
  if (e.contains("checkpoints")) {
    const json& cps = e.at("checkpoints");
    if (!cps.is_array()) fault(i, "checkpoints", "must be a list of poses");
    for (std::size_t k = 0; k < cps.size(); ++k)
      l.checkpoints.push_back(pose(cps[k], i, "checkpoints", "entry " + std::to_string(k) + " "));
  }
  return l;
}

// A static inside a function exists from its first use, so standard() can write to it even while
// other globals are still being set up. It is shared with standardError().
std::string& standardErrorSlot() {
  static std::string error;
  return error;
}
}  // namespace

bool LevelTable::load(const std::string& path, LevelTable& out, std::string& error) {
  json root;
  if (!readJsonFile(path, root, error)) return false;
  if (!root.is_object() || !root.contains("levels") || !root.at("levels").is_array()) {
    error = path + ": needs a \"levels\" list";
    return false;
  }
  const json& list = root.at("levels");
  // Entries count from 0, so the size is also the number of the first level not there: 12 entries
  // cover levels 0 to 11 and the message names level 12. Longer lists pass, and their extra
  // entries are checked as well.
  if (list.size() < static_cast<std::size_t>(kLevelCount)) {
    error = path + ": levels: no entry for level " + std::to_string(list.size()) + " (levels 0 to " +
            std::to_string(kLevelCount - 1) + " can be played, the file has " + std::to_string(list.size()) + ")";
    return false;
  }
  // Filled on the side and moved to `out` only when every level has passed, so a failed load
  // leaves the caller's table as it was.
  LevelTable table;
  try {
    for (std::size_t i = 0; i < list.size(); ++i) table.levels.push_back(readLevel(list[i], i));
  } catch (const LevelFault& f) {
    error = path + ": " + f.message;
    return false;
  }
  out = std::move(table);
  return true;
}

const LevelTable& LevelTable::standard() {
  // The lambda runs once, on the first call; a failed load is not tried again. Callers see failure
  // as an empty list, so they need to check for that before indexing.
  static const LevelTable table = [] {
    LevelTable t;
    if (!load(dataDir() + "/levels.json", t, standardErrorSlot())) {
      std::fprintf(stderr, "%s\n", standardErrorSlot().c_str());
      t.levels.clear();
    }
    return t;
  }();
  return table;
}

const std::string& LevelTable::standardError() {
  // Makes sure the load has run; without it the message would still be empty when this is called
  // first.
  standard();
  return standardErrorSlot();
}

}  // namespace scenes
