#include "scenes/autopilot_play_through.hpp"

namespace scenes {

namespace {

// The console's answer to `line`, or "" when it gives none.
std::string ask(engine::Console& console, const std::string& line) {
  auto answer = console.execute(line);
  return answer ? *answer : std::string();
}

bool shown(engine::Console& console, const std::string& name) { return ask(console, "shown " + name) == "1"; }

// Taps `name` when it is on screen; the answer says whether it was.
bool tapIfShown(engine::Console& console, const std::string& name) {
  if (!shown(console, name)) return false;
  ask(console, "tap " + name);
  ask(console, "frames 30");  // panels slide in before the next tap
  return true;
}

// From the Home screen to career level 1, tapping what a new player taps.
void homeToFirstLevel(engine::Console& console) {
  ask(console, "frames 2");
  tapIfShown(console, "PlayButton");
  if (tapIfShown(console, "BuyTutButton")) {  // no bus owned: the garage's tutorial buys the first
    tapIfShown(console, "GarageBack");
    tapIfShown(console, "PlayButton");
  }
  tapIfShown(console, "Mode0");
  tapIfShown(console, "Level0");
  tapIfShown(console, "CoinOfferSkip");
  for (int i = 0; i < 20 && ask(console, "scene") != "play"; ++i) ask(console, "advance 0.5");
}

const char* const kCompleteLines[] = {"CompleteHeadText",  "CompleteLevelText",  "CompleteCoinText", "CompleteTimeText",
                                      "CompleteBonusText", "CompleteHealthText", "CompleteTotalText"};
const char* const kFailedLines[] = {"FailedTitleText", "FailedLineText", "FailedLineText2", "FailedLevelText",
                                    "FailedTimerText"};

}  // namespace

std::vector<std::string> autopilotPlayThrough(engine::Console& console) {
  if (ask(console, "scene") == "Home") homeToFirstLevel(console);
  if (ask(console, "scene") != "play") return {"autopilot: the play scene did not load"};
  ask(console, "autopilot on");
  // Ten minutes of game time at most; a level that fails stops the drive at once.
  bool complete = false, failed = false;
  for (int i = 0; i < 120 && !complete && !failed; ++i) {
    ask(console, "advance 5");
    complete = shown(console, "MissionManager.CompleteHeadText");
    failed = shown(console, "MissionManager.FailedTitleText");
  }
  std::vector<std::string> lines;
  if (complete) {
    for (const char* name : kCompleteLines) lines.push_back(name + std::string(": ") + ask(console, std::string("text MissionManager.") + name));
    lines.push_back("money: " + ask(console, "pref money"));
  } else if (failed) {
    for (const char* name : kFailedLines) lines.push_back(name + std::string(": ") + ask(console, std::string("text MissionManager.") + name));
  } else {
    lines.push_back("autopilot: the level did not end in ten minutes (" + ask(console, "field Autopilot.phase") + ")");
  }
  return lines;
}

}  // namespace scenes
