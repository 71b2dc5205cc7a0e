#pragma once
// Command-line options of busrun.

#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Options {
  bool headless = false;
  bool help = false;
  bool autopilot = false;  // the autopilot drives every level played
  std::string prefsPath;   // empty: $BUSRUN_PREFS or the user's data folder
  std::string scriptPath;  // empty: standard input when headless, none in a window
  std::uint64_t seed = 0;  // 0: a seed from the clock
  bool seedGiven = false;
  int width = 1280, height = 720;  // window size in pixels
};

std::optional<Options> parseOptions(int argc, char** argv, std::string& error);
const char* usage();

}  // namespace app
