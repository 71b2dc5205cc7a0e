#pragma once
// A whole game driven through the console as the player's flows are: a fresh in-memory save, the
// Home scene, the autopilot switch and the ads command, and frames of 1/60 s.

#include <gtest/gtest.h>

#include <string>

#include "engine/console/console.hpp"
#include "engine/engine.hpp"
#include "scenes/ads_settings.hpp"
#include "scenes/autopilot_switch.hpp"
#include "scenes/scene_registry.hpp"

namespace test {

class ConsolePlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.prefs().openInMemory();
    engine.random().seed(1);
    scenes::registerGameScenes(engine);
    engine.scenes().loadScene(0);
    autopilot.addCommand(console);
    scenes::addAdsCommand(console, engine.ads());
  }
  std::string ask(const std::string& line) { return console.execute(line).value_or(""); }
  int askInt(const std::string& line) { return std::stoi(ask(line)); }
  // Starts career level `level` with the first bus owned and the engine tutorial seen.
  void startLevel(int level) {
    for (const char* line : {"setpref vehicle0 int 1", "setpref vehiclenumber int 0", "setpref enginestarttut int 1",
                             "setpref levellock int 19", "setpref freemode int 0"})
      ASSERT_EQ(ask(line), "ok");
    ASSERT_EQ(ask("setpref levelnumber int " + std::to_string(level)), "ok");
    ask("call GameManager.LoadScene 1");
    ask("advance 3");
    ASSERT_EQ(ask("scene"), "play");
  }

  engine::Engine engine;
  scenes::AutopilotSwitch autopilot{engine};
  engine::Console console{engine, engine.scenes(), [this](long long frames) {
                            for (long long i = 0; i < frames; ++i) {
                              engine.frame(1.0 / 60.0);
                              autopilot.apply();
                            }
                          }};
};

}  // namespace test
