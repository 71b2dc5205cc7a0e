/*
 * Checks the play scene's surroundings in two steps: first that the shipped ambient data reads,
 * then that a scene built by buildPlayAmbient comes to life. The second test finds the flock,
 * swarm, walker and map board by component type, remembers positions, runs frames and compares.
 * Positions are taken after two first frames, once the flock and swarm have filled their lists.
 * The camera view is switched on last, because it changes which camera is the main one.
 */
#include "scenes/play_ambient.hpp"

#include <gtest/gtest.h>

#include "ambient/ai_agent.hpp"
#include "ambient/drone_behavior.hpp"
#include "ambient/flock.hpp"
#include "ambient/flock_controller.hpp"
#include "ambient/graph_voroi.hpp"
#include "ambient/swarm_behavior.hpp"
#include "ambient/top_down_view.hpp"
#include "engine/render/camera.hpp"
#include "engine/assets/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "scenes/vehicle_catalog.hpp"
#include "tests/engine/scene/test_scene.hpp"

namespace test {
namespace {

using engine::GameObject;
using engine::Vec3;

TEST(AmbientDataTest, TheShippedFileReads) {
  scenes::AmbientData data;
  std::string error;
  ASSERT_TRUE(scenes::AmbientData::load(scenes::dataDir() + "/ambient.json", data, error)) << error;
  EXPECT_EQ(data.birds.flockSize, 20);
  EXPECT_EQ(data.drones.droneCount, 50);
  EXPECT_GE(data.mapBoard.regionAmount, 1);
  EXPECT_FALSE(data.crowd.colors.empty());
  // The same data and error objects are used again after a good load, so the message has to be
  // written by this failing call.
  EXPECT_FALSE(scenes::AmbientData::load("/nonexistent/ambient.json", data, error));
  EXPECT_NE(error.find("/nonexistent/ambient.json"), std::string::npos);
}

class PlayAmbientTest : public engine::test::SceneTest {};

TEST_F(PlayAmbientTest, BirdsCrowdsAndDronesMoveAndTheBoardShowsTheMap) {
  // The build function has to be set before load, which runs it to fill the scene.
  build = [](engine::Scene& s) { buildPlayAmbient(s); };
  load();
  frames(2);
  auto* birds = scene().findComponent<FlockController>();
  auto* swarm = scene().findComponent<SwarmBehavior>();
  auto* walker = scene().findComponent<AiAgent>();
  auto* board = scene().findComponent<GraphVoroi>();
  ASSERT_TRUE(birds && swarm && walker && board);
  ASSERT_EQ(birds->FlockList.size(), 20u);
  // The drone list is held through a pointer, so it is checked before its size is read.
  ASSERT_TRUE(swarm->drones);
  ASSERT_EQ(swarm->drones->size(), 50u);
  const Vec3 bird0 = birds->FlockList[0]->transform().position();
  const Vec3 drone0 = (*swarm->drones)[0]->transform().position();
  const Vec3 walker0 = walker->transform().position();
  frames(120);
  // Length of the change in position after 120 frames, so movement in any direction counts. The
  // limits sit well above rounding noise but ask for no particular speed.
  EXPECT_GT((birds->FlockList[0]->transform().position() - bird0).length(), 1);
  EXPECT_GT(((*swarm->drones)[0]->transform().position() - drone0).length(), 0.5f);
  EXPECT_GT((walker->transform().position() - walker0).length(), 0.5f);
  // Flying things hold their height within a few metres.
  EXPECT_NEAR((*swarm->drones)[0]->transform().position().y, drone0.y, 1);
  ASSERT_TRUE(board->texture);
  EXPECT_EQ(board->texture->width, 160);
  auto* boardMesh = board->gameObject().getComponent<engine::MeshRenderer>();
  ASSERT_TRUE(boardMesh && boardMesh->mesh);
  EXPECT_FALSE(boardMesh->mesh->positions.empty());
  // The cone yard's top-down view is off until switched on; then it draws and grabs.
  GameObject* yardCam = scene().findAny("ConeYardCamera");
  // Found by findAny because the camera's object starts inactive.
  ASSERT_NE(yardCam, nullptr);
  EXPECT_FALSE(yardCam->activeSelf());
  auto* view = scene().findComponent<TopDownView>();
  ASSERT_NE(view, nullptr);
  // Called by operation name with its argument as text, the way a button binding would do it.
  call(*view, "Show", {"true"});
  EXPECT_TRUE(yardCam->activeInHierarchy());
  // Switching the object on is not enough: its camera also has to become the one the scene is
  // drawn with.
  EXPECT_EQ(engine::Camera::main(scene()), yardCam->getComponent<engine::Camera>());
}

}  // namespace
}  // namespace test
