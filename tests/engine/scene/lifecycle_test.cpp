#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/scene/test_scene.hpp"

namespace engine::test {
namespace {

// Writes every lifecycle call it gets as "name.call" into a shared list.
class Recorder : public Component {
  ENGINE_COMPONENT(Recorder)
 public:
  Recorder(std::vector<std::string>* out, std::string name) : log(out), label(std::move(name)) {
    setHooks(kUpdate | kLateUpdate | kFixedUpdate);
  }
  std::vector<std::string>* log = nullptr;
  std::string label;
  int starts = 0;

  void awake() override { note("awake"); }
  void onEnable() override { note("onEnable"); }
  void start() override {
    ++starts;
    note("start");
  }
  void fixedUpdate() override { note("fixedUpdate"); }
  void update() override { note("update"); }
  void lateUpdate() override { note("lateUpdate"); }
  void onDisable() override { note("onDisable"); }
  void onDestroy() override { note("onDestroy"); }

 private:
  void note(const char* what) {
    if (log) log->push_back(label + "." + what);
  }
};

using Log = std::vector<std::string>;

class LifecycleTest : public test::SceneTest {
 protected:
  Recorder& add(GameObject& obj, const std::string& label) {
    return obj.addComponent<Recorder>(&log, label);
  }
  // The log goes before the engine: the scene's end must not write into it.
  void TearDown() override {
    if (Scene* s = engine.activeScene())
      for (Recorder* r : s->findComponents<Recorder>(true)) r->log = nullptr;
  }
  // One frame that runs exactly one physics step.
  void stepFrame() { engine.frame(0.02); }
  Log log;
};

TEST_F(LifecycleTest, OrderOfTheFirstFrame) {
  build = [this](Scene& s) { add(s.createObject("A"), "a"); };
  load();
  EXPECT_EQ(log, (Log{"a.awake", "a.onEnable"}));  // woken as the scene becomes active
  log.clear();
  stepFrame();
  EXPECT_EQ(log, (Log{"a.start", "a.fixedUpdate", "a.update", "a.lateUpdate"}));
  log.clear();
  engine.frame(1.0 / 120);  // a short frame runs no step
  EXPECT_EQ(log, (Log{"a.update", "a.lateUpdate"}));
}

TEST_F(LifecycleTest, EveryAwakeComesBeforeAnyOnEnable) {
  build = [this](Scene& s) {
    add(s.createObject("A"), "a");
    add(s.createObject("B"), "b");
  };
  load();
  EXPECT_EQ(log, (Log{"a.awake", "b.awake", "a.onEnable", "b.onEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentAndInactiveObjectGetNothing) {
  Recorder* disabled = nullptr;
  GameObject* hidden = nullptr;
  build = [&](Scene& s) {
    disabled = &add(s.createObject("D"), "d");
    disabled->setEnabled(false);
    hidden = &s.createObject("H");
    hidden->setActive(false);
    add(*hidden, "h");
    add(s.createObject("Child", hidden), "c");  // active itself, under an inactive parent
  };
  load();
  for (int i = 0; i < 3; ++i) stepFrame();
  EXPECT_EQ(log, (Log{"d.awake"}));  // a disabled component on an active object wakes, nothing more
  EXPECT_FALSE(disabled->isActiveAndEnabled());

  log.clear();
  hidden->setActive(true);
  EXPECT_EQ(log, (Log{"h.awake", "h.onEnable", "c.awake", "c.onEnable"}));
  log.clear();
  stepFrame();
  EXPECT_EQ(log, (Log{"h.start", "c.start", "h.fixedUpdate", "c.fixedUpdate", "h.update", "c.update",
                      "h.lateUpdate", "c.lateUpdate"}));
}

TEST_F(LifecycleTest, ReEnableCallsOnEnableAgainButStartOnce) {
  Recorder* r = nullptr;
  GameObject* obj = nullptr;
  build = [&](Scene& s) {
    obj = &s.createObject("A");
    r = &add(*obj, "a");
  };
  load();
  stepFrame();
  log.clear();

  r->setEnabled(false);
  stepFrame();
  r->setEnabled(true);
  stepFrame();
  EXPECT_EQ(log, (Log{"a.onDisable", "a.onEnable", "a.fixedUpdate", "a.update", "a.lateUpdate"}));

  log.clear();
  obj->setActive(false);  // the object itself: its own components go off
  stepFrame();
  obj->setActive(true);
  EXPECT_EQ(log, (Log{"a.onDisable", "a.onEnable"}));
  EXPECT_EQ(r->starts, 1);
}

TEST_F(LifecycleTest, ParentDeactivationReachesActiveChildrenOnly) {
  GameObject *parent = nullptr, *off = nullptr;
  build = [&](Scene& s) {
    parent = &s.createObject("P");
    add(*parent, "p");
    add(s.createObject("On", parent), "on");
    off = &s.createObject("Off", parent);
    off->setActive(false);
    add(*off, "off");
  };
  load();
  log.clear();
  parent->setActive(false);
  EXPECT_EQ(log, (Log{"p.onDisable", "on.onDisable"}));
  log.clear();
  parent->setActive(true);
  EXPECT_EQ(log, (Log{"p.onEnable", "on.onEnable"}));
  EXPECT_FALSE(off->activeInHierarchy());
}

TEST_F(LifecycleTest, ComponentAddedDuringPlayWakesAtOnceAndStartsNextFrame) {
  load();
  GameObject& obj = scene().createObject("Late");
  add(obj, "late");
  EXPECT_EQ(log, (Log{"late.awake", "late.onEnable"}));
  log.clear();
  stepFrame();
  EXPECT_EQ(log.front(), "late.start");
}

// Destroys another object from its update().
class Destroyer : public Component {
  ENGINE_COMPONENT(Destroyer)
 public:
  Destroyer() { setHooks(kUpdate); }
  GameObject* victim = nullptr;
  void update() override {
    if (victim) scene().destroy(*victim);
    victim = nullptr;
  }
};

TEST_F(LifecycleTest, DestroyTakesEffectAtFrameEnd) {
  Destroyer* killer = nullptr;
  GameObject* victim = nullptr;
  build = [&](Scene& s) {
    killer = &s.createObject("Killer").addComponent<Destroyer>();  // updates before the victim
    victim = &s.createObject("Victim");
    add(*victim, "v");
    add(s.createObject("VictimChild", victim), "vc");
  };
  load();
  stepFrame();
  log.clear();
  const std::size_t before = scene().objects().size();

  killer->victim = victim;
  engine.frame(1.0 / 120);
  // Disabled at once (no update after the destroy), freed with its child at the end of the frame.
  EXPECT_EQ(log, (Log{"v.onDisable", "vc.onDisable", "v.onDestroy", "vc.onDestroy"}));
  EXPECT_EQ(scene().objects().size(), before - 2);
  EXPECT_EQ(scene().find("Victim"), nullptr);
  EXPECT_EQ(scene().findAny("VictimChild"), nullptr);
}

TEST_F(LifecycleTest, DestroyedObjectIsGoneFromFindAtOnce) {
  load();
  GameObject& obj = scene().createObject("Crate");
  scene().destroy(obj);
  EXPECT_EQ(scene().find("Crate"), nullptr);
  EXPECT_TRUE(obj.destroyed());
  scene().destroy(obj);  // twice is harmless
  frames(1);
  EXPECT_EQ(scene().findAny("Crate"), nullptr);
}

// Spawns objects when destroyed (debris), growing the scene's object list while it is being freed.
class Spawner : public Component {
  ENGINE_COMPONENT(Spawner)
 public:
  void onDestroy() override {
    for (int i = 0; i < 200; ++i) scene().createObject("Debris");
  }
};

TEST_F(LifecycleTest, ObjectsCreatedInOnDestroySurvive) {
  load();
  GameObject& crate = scene().createObject("Crate");
  crate.addComponent<Spawner>();
  scene().destroy(crate);
  frames(1);
  EXPECT_NE(scene().find("Debris"), nullptr);
  EXPECT_EQ(scene().find("Crate"), nullptr);
  std::size_t debris = 0;
  for (auto& o : scene().objects()) debris += o->name() == "Debris";
  EXPECT_EQ(debris, 200u);
}

TEST_F(LifecycleTest, SceneEndCallsOnDisableAndOnDestroy) {
  build = [this](Scene& s) { add(s.createObject("A"), "a"); };
  load();
  stepFrame();
  log.clear();
  engine.scenes().loadScene(0);  // a reload replaces every component
  EXPECT_TRUE(log.empty());      // not before the end of the frame
  stepFrame();
  EXPECT_EQ(log, (Log{"a.fixedUpdate", "a.update", "a.lateUpdate", "a.onDisable", "a.onDestroy", "a.awake",
                      "a.onEnable"}));
}

}  // namespace
}  // namespace engine::test
