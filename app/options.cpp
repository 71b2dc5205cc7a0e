/*
 * Turns the command line into an Options value in one pass from left to right, a repeated option
 * overwriting the earlier one. The first bad argument ends the parse with an empty result and its
 * message in `error`, which a successful parse leaves untouched.
 */
#include "app/options.hpp"

#include <cerrno>
#include <cstdlib>

namespace app {

const char* usage() {
  return "usage: busrun [--headless] [--autopilot] [--prefs PATH] [--seed N] [--script FILE] [--size WxH]\n"
         "  --headless   no window, GL or audio device; commands from FILE or standard input\n"
         "  --autopilot  the autopilot drives every level played (console: autopilot on|off)\n"
         "  --prefs      the saved-state file (default $BUSRUN_PREFS or ~/.local/share/busrun/prefs.db)\n"
         "  --seed       seed of the random numbers, for repeatable runs\n"
         "  --script     console commands, one a line (also in a window)\n"
         "  --size       window size in pixels, e.g. 1560x720 for a 19.5:9 phone\n";
}

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Moves `i` on to the value it returns, so the loop does not read that value as an option.
    // Only a missing argument gives null: `--prefs --headless` takes "--headless" as the path.
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) {
        error = std::string(name) + " needs a value";
        return nullptr;
      }
      return argv[++i];
    };
    if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--autopilot") {
      o.autopilot = true;
    } else if (arg == "--help" || arg == "-h") {
      // Parsing goes on, so a bad argument after --help still ends in an error.
      o.help = true;
    } else if (arg == "--prefs") {
      const char* v = value("--prefs");
      if (!v) return std::nullopt;
      // Refused here because an empty prefsPath later means the default location.
      if (*v == '\0') {
        error = "--prefs needs a file name, not an empty path";
        return std::nullopt;
      }
      o.prefsPath = v;
    } else if (arg == "--script") {
      const char* v = value("--script");
      if (!v) return std::nullopt;
      o.scriptPath = v;
    } else if (arg == "--seed") {
      const char* v = value("--seed");
      if (!v) return std::nullopt;
      char* end = nullptr;
      // strtoull reports overflow through errno but does not clear it on success, so an old ERANGE
      // would refuse a good seed.
      errno = 0;
      o.seed = std::strtoull(v, &end, 10);
      // `end` marks the first character not read: "12x" leaves "x" and is refused.
      if (*v == '\0' || *end != '\0' || errno == ERANGE) {
        error = std::string("--seed needs a whole number, not \"") + v + "\"";
        return std::nullopt;
      }
      // Lets `--seed 0` count as a seed: the clock is used only when this is false.
      o.seedGiven = true;
    } else if (arg == "--size") {
      const char* v = value("--size");
      if (!v) return std::nullopt;
      if (std::sscanf(v, "%dx%d", &o.width, &o.height) != 2 || o.width < 320 || o.height < 240) {
        error = std::string("--size needs WIDTHxHEIGHT of at least 320x240, not \"") + v + "\"";
        return std::nullopt;
      }
    } else {
      error = "unknown option \"" + arg + "\"";
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace app
