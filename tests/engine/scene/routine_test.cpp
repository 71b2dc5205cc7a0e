/*
 * Runs coroutines and delayed calls on a component and checks on which frame they finish, what
 * stops them and what leaves them running. The small routines at the top report through pointers
 * to a test's locals, written after a wait ends, so each test reads its result after stepping the
 * engine by frames or seconds. Most tests use the fixture's engine and one host component; the
 * time scale table builds an engine for each case so that clocks don't mix.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/scene/test_scene.hpp"

namespace engine::test {
namespace {

// A component that only hosts routines and delayed calls.
class Host : public Component {
  ENGINE_COMPONENT(Host)
};

// `done` is written after the wait, so it must point to something that outlives the routine. The
// same holds for the pointers of the routines below.
Routine waitGame(double seconds, bool* done) {
  co_await waitSeconds(seconds);
  *done = true;
}
Routine waitReal(double seconds, bool* done) {
  co_await waitRealSeconds(seconds);
  *done = true;
}
Routine waitFrame(bool* done) {
  co_await nextFrame();
  *done = true;
}
Routine countFrames(int* count) {
  // Has no end of its own: it runs until something stops it, which the deactivation test relies
  // on.
  for (;;) {
    co_await nextFrame();
    ++*count;
  }
}
Routine tickEvery(double seconds, int* count) {
  for (;;) {
    // Waits before it counts, so the first tick comes one full period after the start.
    co_await waitSeconds(seconds);
    ++*count;
  }
}

class RoutineTest : public test::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    load();
    obj = &scene().createObject("Host");
    host = &obj->addComponent<Host>();
  }
  GameObject* obj = nullptr;
  Host* host = nullptr;
};

// Measures each kind of wait in frames of 1/60 s while the time scale changes on the way. Game
// waits and delayed calls use up scaled time, real waits ignore the scale, and a frame wait needs
// just one frame.
TEST_F(RoutineTest, WaitsUnderAChangingTimeScale) {
  enum class Wait { Game, Real, Frame, Invoke };
  struct Case {
    const char* name;
    Wait wait;
    double seconds;
    float scaleBefore;  // time scale for the first `framesBefore` frames
    int framesBefore;
    float scaleAfter;   // then this scale
    int doneAtFrame;    // first 1/60 s frame after which it is done; -1: not within 10 s
  };
  // Halved mid-wait: 30 frames at scale 1 use 0.5 s, and the other 0.5 s takes 60 frames at scale
  // 0.5, so 90. Doubled mid-wait: 60 frames use 1 s of 2, and the rest takes 30 frames at scale 2,
  // also 90.
  const Case cases[] = {
      {"1 s at scale 1", Wait::Game, 1, 1, 0, 1, 60},
      {"1 s at scale 0.5", Wait::Game, 1, 1, 0, 0.5f, 120},
      {"1 s at scale 0", Wait::Game, 1, 1, 0, 0, -1},
      {"1 s at scale 2", Wait::Game, 1, 1, 0, 2, 30},
      {"scale halved mid-wait", Wait::Game, 1, 1, 30, 0.5f, 90},
      {"paused mid-wait", Wait::Game, 1, 1, 30, 0, -1},
      {"resumed after a pause", Wait::Game, 1, 0, 120, 1, 180},
      {"0 s waits for the next tick", Wait::Game, 0, 1, 0, 1, 1},
      {"frame wait at scale 0", Wait::Frame, 0, 0, 0, 0, 1},
      {"real-time wait at scale 0", Wait::Real, 1, 0, 0, 0, 60},
      {"real-time wait at scale 2", Wait::Real, 1, 2, 0, 2, 60},
      {"delayed call 1 s at scale 1", Wait::Invoke, 1, 1, 0, 1, 60},
      {"delayed call at scale 0.5", Wait::Invoke, 1, 1, 0, 0.5f, 120},
      {"delayed call while paused", Wait::Invoke, 1, 1, 0, 0, -1},
      {"delayed call, scale doubled mid-wait", Wait::Invoke, 2, 1, 60, 2, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;  // a fresh clock per case
    e.prefs().openInMemory();
    // This engine is not the fixture's, so it needs its own in-memory save and scene before an
    // object can be made.
    e.scenes().registerScene(0, "Test", [](Scene&) {});
    e.scenes().loadScene(0);
    auto& h = e.activeScene()->createObject("Host").addComponent<Host>();
    e.time().setTimeScale(c.scaleBefore);
    bool done = false;
    switch (c.wait) {
      case Wait::Game: h.startRoutine(waitGame(c.seconds, &done)); break;
      case Wait::Real: h.startRoutine(waitReal(c.seconds, &done)); break;
      case Wait::Frame: h.startRoutine(waitFrame(&done)); break;
      case Wait::Invoke: h.invoke("Call", c.seconds, [&done] { done = true; }); break;
    }
    int doneAt = -1;
    // 600 frames are 10 s. If the wait never ends, `doneAt` keeps -1, which is what the paused
    // cases expect.
    for (int frame = 1; frame <= 600 && doneAt < 0; ++frame) {
      // Switches before the frame is run, so exactly `framesBefore` frames see the first scale;
      // with 0 the second scale holds from frame 1.
      if (frame == c.framesBefore + 1) e.time().setTimeScale(c.scaleAfter);
      e.frame(kFrame);
      if (done) doneAt = frame;
    }
    EXPECT_EQ(doneAt, c.doneAtFrame);
  }
}

TEST_F(RoutineTest, RoutineRunsAtOnceUpToItsFirstWait) {
  int ticks = 0;
  host->startRoutine(tickEvery(0.5, &ticks), "Tick");
  EXPECT_TRUE(host->isRoutineRunning("Tick"));
  // 2 s hold four periods of 0.5 s, the last ending right at the end of the advance.
  engine.advance(2.0);
  EXPECT_EQ(ticks, 4);
}

TEST_F(RoutineTest, FrameWaitsGoOnWhilePaused) {
  int count = 0;
  engine.time().setTimeScale(0);
  host->startRoutine(countFrames(&count), "Frames");
  frames(10);
  EXPECT_EQ(count, 10);
}

// Two routines have names and the third only its id. Stopping one by either handle must leave
// "Other" to run to its end.
TEST_F(RoutineTest, StopByNameAndById) {
  bool a = false, b = false, c = false;
  host->startRoutine(waitGame(0.5, &a), "Blink");
  host->startRoutine(waitGame(0.5, &b), "Other");
  const RoutineId id = host->startRoutine(waitGame(0.5, &c));
  host->stopRoutine("Blink");
  host->stopRoutine(id);
  EXPECT_FALSE(host->isRoutineRunning("Blink"));
  EXPECT_TRUE(host->isRoutineRunning("Other"));
  // Twice the wait, so a routine that had not really been stopped would have set its flag by now.
  engine.advance(1.0);
  EXPECT_FALSE(a);
  EXPECT_TRUE(b);
  EXPECT_FALSE(c);
  EXPECT_FALSE(host->isRoutineRunning("Other"));  // finished
}

TEST_F(RoutineTest, CancelInvokeByNameAndIsInvoking) {
  int first = 0, second = 0;
  host->invoke("CheckMissionComplete", 0.1, [&] { ++first; });
  host->invoke("DeliverPanelOff", 2, [&] { ++second; });
  EXPECT_TRUE(host->isInvoking("CheckMissionComplete"));
  EXPECT_TRUE(host->isInvoking("DeliverPanelOff"));
  EXPECT_FALSE(host->isInvoking("InvokeCamera"));
  host->cancelInvoke("DeliverPanelOff");
  EXPECT_FALSE(host->isInvoking("DeliverPanelOff"));
  engine.advance(3.0);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_FALSE(host->isInvoking("CheckMissionComplete"));  // done: no longer pending

  // Another component's call of the same name is its own.
  auto& other = scene().createObject("Other").addComponent<Host>();
  other.invoke("CheckMissionComplete", 0.1, [&] { ++first; });
  // The host's own call has already run, so nothing of the host matches; the other component's
  // call must stay pending and later bring `first` to 2.
  host->cancelInvoke("CheckMissionComplete");
  EXPECT_TRUE(other.isInvoking("CheckMissionComplete"));
  host->invoke("A", 1, [&] { ++second; });
  host->invoke("B", 1, [&] { ++second; });
  host->cancelInvoke();  // every call of this component
  engine.advance(1.0);
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 0);
}

TEST_F(RoutineTest, DelayedCallCanScheduleItselfAgain) {
  int calls = 0;
  // Captures itself by reference, so `again` must stay alive as long as a call can still fire.
  // Each run schedules the next one: 2 s give calls at 0.5, 1, 1.5 and 2, with a fifth left
  // pending.
  std::function<void()> again = [&] {
    ++calls;
    host->invoke("Again", 0.5, again);
  };
  host->invoke("Again", 0.5, again);
  engine.advance(2.0);
  EXPECT_EQ(calls, 4);
  EXPECT_TRUE(host->isInvoking("Again"));
}

// Deactivation ends routines for good. Switching the object on again doesn't resume them: the
// frame count stays at the 5 reached before.
TEST_F(RoutineTest, RoutinesStopWhenTheirObjectIsDeactivated) {
  bool done = false;
  int frameCount = 0;
  host->startRoutine(waitGame(0.5, &done), "Wait");
  host->startRoutine(countFrames(&frameCount), "Frames");
  frames(5);
  obj->setActive(false);
  EXPECT_FALSE(host->isRoutineRunning("Wait"));
  EXPECT_FALSE(host->isRoutineRunning("Frames"));
  obj->setActive(true);
  engine.advance(1.0);
  EXPECT_FALSE(done);
  EXPECT_EQ(frameCount, 5);
}

// The child is never switched off itself; it becomes inactive through its parent, and that is
// enough to stop its routines.
TEST_F(RoutineTest, ParentDeactivationStopsAChildsRoutines) {
  GameObject& child = scene().createObject("Child", obj);
  auto& h = child.addComponent<Host>();
  bool done = false;
  h.startRoutine(waitGame(0.5, &done), "Wait");
  obj->setActive(false);
  EXPECT_FALSE(h.isRoutineRunning("Wait"));
}

// Unlike deactivating the object, disabling the component leaves its routines on the clock, so the
// 0.5 s wait still ends.
TEST_F(RoutineTest, DisablingTheComponentKeepsItsRoutines) {
  bool done = false;
  host->startRoutine(waitGame(0.5, &done), "Wait");
  host->setEnabled(false);
  engine.advance(1.0);
  EXPECT_TRUE(done);
}

TEST_F(RoutineTest, DestroyedOwnerDropsItsDelayedCalls) {
  int calls = 0;
  host->invoke("Later", 0.5, [&] { ++calls; });
  scene().destroy(*obj);
  engine.advance(1.0);
  EXPECT_EQ(calls, 0);
}

Routine countAfter(double seconds, int* count) {
  co_await waitSeconds(seconds);
  ++*count;
}

// Starts many routines from inside a routine, and stops itself: the list grows while it runs.
Routine spawnMany(Host* host, int* finished) {
  // Slot 0 belongs to the spawner and slots 1 to 100 to the routines it starts: `i` = 0 writes
  // slot 1, `i` = 99 writes slot 100.
  for (int i = 0; i < 100; ++i) host->startRoutine(countAfter(0.1, finished + 1 + i));
  co_await nextFrame();
  // Stops the routine that is running this very line. It isn't resumed after the next wait, so
  // slot 0 stays 0.
  host->stopRoutine("Spawner");
  co_await nextFrame();
  ++*finished;  // never reached
}

TEST_F(RoutineTest, RoutinesStartedAndStoppedFromARoutine) {
  std::vector<int> slots(101, 0);
  host->startRoutine(spawnMany(host, slots.data()), "Spawner");
  engine.advance(0.5);
  EXPECT_EQ(slots[0], 0);
  for (int i = 1; i <= 100; ++i) EXPECT_NE(slots[static_cast<std::size_t>(i)], 0) << i;
  // Finished and stopped routines must both leave the scheduler's list; the 100 children finish
  // after 0.1 s and the spawner is stopped.
  EXPECT_EQ(scene().scheduler().routineCount(), 0u);
}

}  // namespace
}  // namespace engine::test
