// The town's pedestrians walk the roads' navigation mesh to their destinations.
#include <gtest/gtest.h>

#include "engine/core/math_util.hpp"
#include "engine/engine.hpp"
#include "scenes/scene_registry.hpp"

namespace test {
namespace {

// Loads the full play scene with an owned bus and checks three walkers one after another. The
// others keep walking meanwhile, so the last one is measured from second 10 to second 15 and still
// needs more than 10 units of way left by then.
TEST(PedestriansTest, WalkTheNavigationMeshTowardsTheirDestination) {
  engine::Engine engine;
  engine.prefs().openInMemory();
  engine.prefs().setInt("vehicle0", 1);
  engine.prefs().setInt("enginestarttut", 1);
  scenes::registerGameScenes(engine);
  engine.scenes().loadScene(1);
  engine.frame(0.02);
  engine::Scene& s = *engine.activeScene();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    engine::GameObject* walker = s.find("Pedestrian" + std::to_string(i));
    engine::GameObject* goal = s.find("PedestrianGoal" + std::to_string(i));
    ASSERT_NE(walker, nullptr);
    ASSERT_NE(goal, nullptr);
    const float before = engine::distance(walker->transform().position(), goal->transform().position());
    for (int f = 0; f < 250; ++f) engine.frame(0.02);  // five seconds
    const engine::Vec3 at = walker->transform().position();
    // Measured as distance to the goal, so walking in some other direction does not count. Over
    // five seconds this asks for more than 2 units per second.
    EXPECT_LT(engine::distance(at, goal->transform().position()), before - 10) << "walked towards the goal";
    // Accepts heights from 0.35 to 0.95, which catches a walker that sinks through the ground or
    // floats off it.
    EXPECT_NEAR(at.y, 0.65f, 0.3f) << "on the ground";
  }
}

}  // namespace
}  // namespace test
