/*
 * Checks that a crowd walker finds the navigation agent on its own object, gives it a speed from 4
 * to 5 and sends it to where the target stands. A recording agent takes the place of real
 * navigation, so what the walker asked for can be read back after the frames have run.
 */
#include "ambient/crowd_agent.hpp"

#include <gtest/gtest.h>

#include "tests/engine/scene/test_scene.hpp"

namespace test {
namespace {

// Stands in for the navigation mesh's agent: records what it is told.
class RecordingAgent : public NavAgent {
  ENGINE_COMPONENT(RecordingAgent)
 public:
  void setSpeed(float s) override { m_speed = s; }
  float speed() const override { return m_speed; }
  void setDestination(engine::Vec3 p) override {
    m_destination = p;
    ++destinations;
  }
  engine::Vec3 destination() const override { return m_destination; }
  engine::Vec3 desiredVelocity() const override { return {}; }
  // Counts calls, not distinct points, so sending the same destination twice would show as well.
  int destinations = 0;

 private:
  float m_speed = 0;
  engine::Vec3 m_destination;
};

class CrowdAgentTest : public engine::test::SceneTest {};

TEST_F(CrowdAgentTest, FirstFrameSendsTheAgentToTheTargetOnce) {
  load();
  auto& target = scene().createObject("Target");
  target.transform().setPosition({12, 0, -4});
  auto& walker = scene().createObject("Walker");
  auto& agent = walker.addComponent<RecordingAgent>();
  auto& crowd = walker.addComponent<CrowdAgent>();
  crowd.Target = &target.transform();
  frames(1);
  EXPECT_EQ(crowd.agent, &agent);
  EXPECT_GE(agent.speed(), 4);
  EXPECT_LE(agent.speed(), 5);
  EXPECT_EQ(agent.destination(), (engine::Vec3{12, 0, -4}));
  // Moved after the first frame: a walker that followed its target would push the count past 1.
  target.transform().setPosition({0, 0, 0});
  frames(10);
  EXPECT_EQ(agent.destinations, 1);  // never given a new destination
}

TEST_F(CrowdAgentTest, WithoutAnAgentNothingHappens) {
  load();
  auto& crowd = scene().createObject("Walker").addComponent<CrowdAgent>();
  frames(2);
  EXPECT_EQ(crowd.agent, nullptr);
}

}  // namespace
}  // namespace test
