#pragma once
// A small fixture for engine tests: one engine with an in-memory save, one live scene named
// "Test" at index 0, and frames of 1/60 s.

#include <functional>

#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/scene/name_table.hpp"

namespace engine::test {

class SceneTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  void SetUp() override {
    engine.prefs().openInMemory();
    engine.scenes().registerScene(0, "Test", [this](Scene& s) {
      if (build) build(s);
    });
  }
  // Loads scene 0, built by `build` (when set); it is live at once.
  Scene& load() {
    engine.scenes().loadScene(0);
    return *engine.activeScene();
  }
  Scene& scene() { return *engine.activeScene(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
  }
  // Operation `name` of a component as the console and bound buttons reach it.
  static NameTable::OpResult call(Component& c, const std::string& name, const std::vector<std::string>& args = {}) {
    return NameTable::call(c, name, args);
  }
  // Text of field `name` of a component.
  static std::string field(Component& c, const std::string& name) {
    const NameTable::Field* f = c.nameTable().findField(name);
    return f ? f->get(c, 0).text : "<no field>";
  }

  Engine engine;
  std::function<void(Scene&)> build;
};

}  // namespace engine::test
