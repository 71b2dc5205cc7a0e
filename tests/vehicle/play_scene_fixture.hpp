#pragma once
// The real play scene (town, every garage vehicle, shell, controls) on an in-memory save.

#include <gtest/gtest.h>

#include "engine/core/math_util.hpp"
#include "engine/engine.hpp"
#include "engine/scene/name_table.hpp"
#include "engine/vehicles/vehicle_controller.hpp"
#include "scenes/scene_registry.hpp"
#include "vehicle/vehicle_manager.hpp"

namespace test {

class PlaySceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.prefs().openInMemory();
    scenes::registerGameScenes(engine);
  }
  // Loads the play scene and runs its first frame (the vehicle set-up).
  engine::Scene& load() {
    const bool replacing = engine.activeScene() != nullptr;
    engine.scenes().loadScene(1);
    if (replacing) engine.frame(0);  // a second load replaces the scene at the end of a frame
    engine.frame(0.02);
    vm = VehicleManager::instance;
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
