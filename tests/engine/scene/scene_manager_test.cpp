/*
 * Switches between two registered scenes and checks when the switch happens, what a held load
 * reports and what becomes of the old scene. A manager component made by both scenes serves as the
 * probe: its static slot shows which scene's manager is live, and a static counter shows how many
 * were destroyed. Scene 0 is loaded during set-up, and each test then asks for scene 1 or for an
 * index that was never registered.
 */
#include <gtest/gtest.h>

#include "tests/engine/scene/test_scene.hpp"

namespace engine::test {
namespace {

// A scene singleton in the game's style: the static slot points at the live scene's manager.
class Manager : public Component {
  ENGINE_COMPONENT(Manager)
 public:
  static Manager* instance;
  static int destroyed;
  int sceneIndex = -1;
  ~Manager() override {
    // Clears the slot only if it still points here; if a newer manager has already taken it, the
    // old one's end must not wipe it.
    if (instance == this) instance = nullptr;
  }
  void awake() override {
    instance = this;
    sceneIndex = scene().index();
  }
  void onDestroy() override { ++destroyed; }
};
Manager* Manager::instance = nullptr;
int Manager::destroyed = 0;

class SceneManagerTest : public test::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // Statics outlive a test, so they are reset here, before load() wakes a new manager that fills
    // the slot.
    Manager::instance = nullptr;
    Manager::destroyed = 0;
    // Must be set before load(), since the registered builder looks at `build` when the scene is
    // built.
    build = [](Scene& s) { s.createObject("GameManager").addComponent<Manager>(); };
    engine.scenes().registerScene(1, "play", [](Scene& s) {
      s.createObject("GameManager").addComponent<Manager>();
      s.createObject("Town");
    });
    load();
  }
};

TEST_F(SceneManagerTest, AsyncLoadHeldAtNinetyPercentUntilAllowed) {
  Manager* home = Manager::instance;
  ASSERT_NE(home, nullptr);
  auto load = engine.scenes().loadSceneAsync(1);
  // Set before the first frame runs, so the load has no chance to switch scenes on its own.
  load->allowSceneActivation = false;
  EXPECT_FLOAT_EQ(load->progress(), 0.0f);
  float last = 0;
  // Half a second of frames: progress may only rise, and it must stop at 0.9 with the old scene
  // and its manager untouched.
  for (int i = 0; i < 30; ++i) {
    frames(1);
    EXPECT_GE(load->progress(), last);
    EXPECT_LE(load->progress(), 0.9f);
    last = load->progress();
  }
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);  // reached and held
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(scene().index(), 0);
  EXPECT_EQ(Manager::instance, home);
  EXPECT_EQ(Manager::destroyed, 0);

  load->allowSceneActivation = true;
  frames(1);
  EXPECT_TRUE(load->isDone());
  EXPECT_FLOAT_EQ(load->progress(), 1.0f);
  EXPECT_EQ(scene().index(), 1);
  EXPECT_EQ(scene().name(), "play");
  EXPECT_NE(scene().find("Town"), nullptr);
  EXPECT_EQ(Manager::destroyed, 1);  // the old scene's manager is gone
  ASSERT_NE(Manager::instance, nullptr);
  EXPECT_EQ(Manager::instance->sceneIndex, 1);
  EXPECT_EQ(&Manager::instance->scene(), &scene());
}

TEST_F(SceneManagerTest, AsyncLoadAllowedFromTheStartCompletesWithinAFewFrames) {
  auto load = engine.scenes().loadSceneAsync(1);
  int framesTaken = 0;
  // The limit of 20 keeps a load that never finishes from hanging the test.
  while (!load->isDone() && framesTaken < 20) {
    frames(1);
    ++framesTaken;
  }
  EXPECT_TRUE(load->isDone());
  EXPECT_LE(framesTaken, 8);
  EXPECT_EQ(scene().index(), 1);
}

TEST_F(SceneManagerTest, LoadSceneSwitchesAtTheEndOfTheFrame) {
  // Only asks for the switch: the old scene stays active until the frame has run, so code after
  // the call still works on it.
  engine.scenes().loadScene(1);
  EXPECT_EQ(scene().index(), 0);
  frames(1);
  EXPECT_EQ(scene().index(), 1);
  EXPECT_EQ(Manager::instance->sceneIndex, 1);
  EXPECT_EQ(Manager::destroyed, 1);
}

TEST_F(SceneManagerTest, UnregisteredIndexIsLoggedAndIgnored) {
  Scene* before = &scene();
  engine.scenes().loadScene(7);
  auto load = engine.scenes().loadSceneAsync(8);
  frames(10);
  EXPECT_EQ(&scene(), before);
  // The caller still gets a handle for a refused load, but it never finishes, so waiting on
  // isDone() alone would not end.
  EXPECT_FALSE(load->isDone());
  EXPECT_FLOAT_EQ(load->progress(), 0.0f);
  EXPECT_TRUE(engine.log().contains("scene 7 is not registered"));
  EXPECT_TRUE(engine.log().contains("scene 8 is not registered"));
  EXPECT_FALSE(engine.scenes().hasScene(7));
  EXPECT_EQ(engine.scenes().sceneName(1), "play");
}

}  // namespace
}  // namespace engine::test
