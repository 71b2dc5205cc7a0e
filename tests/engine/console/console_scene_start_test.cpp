// The console answers about a started scene (its first frame has run), and `pose` reports where an
// object stands.
#include <gtest/gtest.h>

#include "engine/console/console.hpp"
#include "engine/engine.hpp"
#include "engine/ui/text.hpp"

namespace engine::test {
namespace {

using namespace engine;

// Writes its text at start-up, as the game's controllers fill their widgets on the first frame.
class StartProbe : public Component {
  ENGINE_COMPONENT(StartProbe)
 public:
  Text* label = nullptr;
  int starts = 0;
  void start() override {
    ++starts;
    label->text = engine().prefs().getInt("money") == 0 ? "started" : "started with money";
  }
  ENGINE_NAMES_INLINE(StartProbe) { ENGINE_FIELD(label); }
};

class ConsoleSceneStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.prefs().openInMemory();
    for (int i = 0; i < 2; ++i)
      engine.scenes().registerScene(i, i == 0 ? "Home" : "play", [](Scene& s) {
        GameObject& o = s.createObject("Probe");
        o.addComponent<UiRect>();
        auto& p = o.addComponent<StartProbe>();
        p.label = &o.addComponent<Text>();
        p.label->text = "not started";
        GameObject& bus = s.createObject("Bus");
        bus.transform().setPose({12.26f, 0.5f, -3.04f}, Quat::euler(0, 90, 0));
        GameObject& back = s.createObject("Backwards");
        back.transform().setPose({-0.01f, 0, 0}, Quat::euler(0, 180, 0));
      });
    engine.scenes().loadScene(0);
  }
  std::string run(const std::string& line) { return console.execute(line).value_or("<none>"); }

  Engine engine;
  Console console{engine, engine.scenes(), [this](long long n) { engine.runFrames(n); }};
};

TEST_F(ConsoleSceneStartTest, FirstAnswerComesAfterTheFirstFrameAndAgainAfterASwitch) {
  // Saved state set before the first frame is what the scene starts with.
  EXPECT_EQ(run("setpref money int 5"), "ok");
  EXPECT_EQ(run("scene"), "Home");
  EXPECT_EQ(engine.activeScene()->findComponent<StartProbe>()->starts, 0);
  EXPECT_EQ(run("text Probe"), "started with money");
  EXPECT_EQ(run("text Probe"), "started with money");
  EXPECT_EQ(engine.activeScene()->findComponent<StartProbe>()->starts, 1);

  // A switch at the end of a frame: the next answer waits for the new scene's first frame.
  engine.scenes().loadScene(1);
  EXPECT_EQ(run("frames 1"), "ok");
  EXPECT_EQ(run("scene"), "play");
  EXPECT_FALSE(engine.activeScene()->firstFrameRun());
  EXPECT_EQ(run("field StartProbe.label"), "Probe");
  EXPECT_TRUE(engine.activeScene()->firstFrameRun());
  EXPECT_EQ(run("text Probe"), "started with money");
  EXPECT_FALSE(console.anyFailed());
}

TEST_F(ConsoleSceneStartTest, PoseAnswersPositionAndHeadingWithOneDecimal) {
  struct Case {
    const char* line;
    const char* answer;
  } cases[] = {
      {"pose Bus", "12.3 0.5 -3.0 90.0"},
      {"pose Backwards", "0.0 0.0 0.0 180.0"},
      {"pose StartProbe.label", "0.0 0.0 0.0 0.0"},
      {"pose Nobody", "error: no object named \"Nobody\""},
      {"pose", "error: usage: pose NAME"},
  };
  for (const Case& c : cases) EXPECT_EQ(run(c.line), c.answer) << c.line;
}

}  // namespace
}  // namespace engine::test
