#pragma once
// `busrun --headless --autopilot` without a script: from the Home screen the way a player goes
// (buying the first bus if none is owned), career level 1 driven by the autopilot to its end, and
// the completion panel's lines (or the failure panel's) as the answer.

#include <string>
#include <vector>

#include "engine/console/console.hpp"

namespace scenes {

// Runs the play-through on `console` (which must know the `autopilot` command) and returns the
// lines to print: "Title: ...", one per panel line, or a line that says why it stopped.
std::vector<std::string> autopilotPlayThrough(engine::Console& console);

}  // namespace scenes
