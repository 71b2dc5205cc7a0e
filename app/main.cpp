// busrun: the game. In a window by default; `--headless` runs without window, GL or audio device.
//   busrun [--headless] [--prefs PATH] [--seed N] [--script FILE]
// Commands come from FILE (or standard input when headless); one answer line each.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "app/options.hpp"
#include "app/run_loop.hpp"

int main(int argc, char** argv) {
  std::string error;
  const auto options = app::parseOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "busrun: %s\n%s", error.c_str(), app::usage());
    return 2;
  }
  if (options->help) {
    std::fputs(app::usage(), stdout);
    return 0;
  }
  return app::run(*options);
}
