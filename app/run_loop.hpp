#pragma once
// Runs the game headless or in a window, with an optional console script.

#include "app/options.hpp"

namespace app {

// Returns the process exit status: 1 when a console command failed.
int run(const Options& options);

}  // namespace app
