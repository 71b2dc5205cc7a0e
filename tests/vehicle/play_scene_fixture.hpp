#pragma once
// The real play scene (town, every garage vehicle, shell, controls) on an in-memory save.

#include <gtest/gtest.h>

#include "engine/core/math_util.hpp"
#include "engine/engine.hpp"
#include "engine/scene/name_table.hpp"
#include "engine/vehicles/vehicle_controller.hpp"
#include "mission/mission_manager.hpp"
#include "scenes/scene_registry.hpp"
#include "vehicle/vehicle_manager.hpp"

namespace test {

class PlaySceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.prefs().openInMemory();
    // Level 4 starts on Centre Avenue's northbound lane with 320 m of straight road ahead (+Z):
    // room to reach speed and stop again.
    engine.prefs().setInt("levelnumber", 3);
    scenes::registerGameScenes(engine);
  }
  // Loads the play scene and runs its first frame (the level's start and the vehicle set-up), then
  // turns the key as a player would: closing the first play's engine tutorial starts the engine,
  // later plays press the engine button.
  engine::Scene& load() {
    const bool replacing = engine.activeScene() != nullptr;
    const bool firstPlay = !engine.prefs().hasKey("enginestarttut");
    engine.scenes().loadScene(1);
    if (replacing) engine.frame(0);  // a second load replaces the scene at the end of a frame
    engine.frame(0.02);
    vm = VehicleManager::instance;
    if (MissionManager* mm = MissionManager::instance) {
      if (firstPlay) {
        mm->EngineTutorial(false);
      } else if (!mm->engineOn()) {
        mm->EngineActive();
      }
    }
    return *engine.activeScene();
  }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) engine.frame(0.02);
  }
  engine::VehicleController* controller() const { return vm ? vm->selectedController() : nullptr; }
  static engine::NameTable::OpResult call(engine::Component& c, const std::string& name,
                                          const std::vector<std::string>& args = {}) {
    return engine::NameTable::call(c, name, args);
  }

  engine::Engine engine;
  VehicleManager* vm = nullptr;
};

}  // namespace test
