/*
 * Plays tweens on objects of a live scene, steps the engine frame by frame and compares progress,
 * the moved value and the callback counts with hand-worked numbers. The common fixture holds a
 * panel with a linear slide of one second, which makes progress after n frames simply n/60; single
 * tests change its ease, delay, kind or clock. A derived fixture moves a separate object along a
 * path, and the last test checks the ease curves without a scene.
 */
#include "engine/ui/tween.hpp"

#include <gtest/gtest.h>

#include "engine/core/math_util.hpp"
#include "engine/ui/ui_rect.hpp"
#include "tests/engine/scene/test_scene.hpp"

namespace engine::test {
namespace {

constexpr float kTol = 1e-3f;

// Counts calls of its "Hit" operation, as a control's bound target.
class HitCounter : public Component {
  ENGINE_COMPONENT(HitCounter)
 public:
  int hits = 0;
  void hit() { ++hits; }
  // The table's name "Hit" is separate from the method's name; bindings must use the table's
  // spelling.
  ENGINE_NAMES_INLINE(HitCounter) { bind.op("Hit", &HitCounter::hit); }
};

class TweenTest : public test::SceneTest {
 protected:
  // Linear over 1 s towards (100, -50), so the offset can be read straight off the progress: 0.25
  // means x = 25 and y = -12.5. Nothing plays until a test starts it.
  void SetUp() override {
    SceneTest::SetUp();
    load();
    GameObject& panel = scene().createObject("Panel");
    rect = &panel.addComponent<UiRect>();
    tween = &panel.addComponent<Tween>();
    tween->kind = Tween::Kind::Slide;
    tween->ease = Tween::Ease::Linear;
    tween->duration = 1;
    tween->fromOffset = {0, 0, 0};
    tween->toOffset = {100, -50, 0};
    tween->onComplete = [this] { ++completed; };
    tween->onRewound = [this] { ++rewound; };
  }
  float offsetX() const { return rect->offset.x; }

  UiRect* rect = nullptr;
  Tween* tween = nullptr;
  int completed = 0;
  int rewound = 0;
};

// 30 frames are half of the second, so the offset stands at (50, -25); the other 30 bring it to
// the end, where the tween stops by itself.
TEST_F(TweenTest, ForwardPlayReachesTheEndAndStops) {
  tween->restart();
  EXPECT_TRUE(tween->isPlaying());
  EXPECT_NEAR(offsetX(), 0, kTol);
  frames(30);
  EXPECT_NEAR(tween->progress(), 0.5f, kTol);
  EXPECT_NEAR(offsetX(), 50, 0.1f);
  EXPECT_NEAR(rect->offset.y, -25, 0.1f);
  frames(30);
  EXPECT_FLOAT_EQ(tween->progress(), 1.0f);
  EXPECT_FALSE(tween->isPlaying());
  EXPECT_NEAR(offsetX(), 100, kTol);
  EXPECT_NEAR(rect->offset.y, -50, kTol);
}

// 15 frames back from 0.5 leave 0.25, and 15 more reach the beginning. The run of 20 goes past it
// to show that progress stops at 0 and that the rewound callback runs once.
TEST_F(TweenTest, BackwardsFromTheMiddleReturnsToTheBeginningWithoutCompleting) {
  tween->restart();
  frames(30);
  tween->playBackwards();
  EXPECT_TRUE(tween->isPlaying());
  frames(15);
  EXPECT_NEAR(tween->progress(), 0.25f, kTol);
  EXPECT_NEAR(offsetX(), 25, 0.1f);
  frames(20);
  EXPECT_FLOAT_EQ(tween->progress(), 0.0f);
  EXPECT_FALSE(tween->isPlaying());
  EXPECT_NEAR(offsetX(), 0, kTol);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(rewound, 1);
}

TEST_F(TweenTest, PlayBackwardsAtTheBeginningMovesNothing) {
  // An offset the tween would never produce by itself. If playing backwards from the beginning
  // applied the start value, x would jump from 7 to 0.
  rect->offset = {7, 7};  // where the scene left the widget
  tween->playBackwards();
  EXPECT_FALSE(tween->isPlaying());
  frames(10);
  EXPECT_NEAR(offsetX(), 7, kTol);
  EXPECT_EQ(rewound, 0);
}

// Forward to 0.75, back to 0.5, then restart() must drop both the place and the direction, and put
// the start value on the widget before the next frame.
TEST_F(TweenTest, RestartAfterBackwardsStartsFromTheBeginning) {
  tween->restart();
  frames(45);
  tween->playBackwards();
  frames(15);
  tween->restart();
  EXPECT_NEAR(tween->progress(), 0, kTol);
  EXPECT_NEAR(offsetX(), 0, kTol);
  frames(30);
  EXPECT_NEAR(tween->progress(), 0.5f, kTol);
  frames(30);
  EXPECT_FLOAT_EQ(tween->progress(), 1.0f);
  EXPECT_EQ(completed, 1);
}

// 0.5 forward, back to 0.25, forward again to 0.5: turning round keeps the place. 30 more frames
// finish it, and only this arrival counts as a completion.
TEST_F(TweenTest, PlayForwardGoesOnFromWhereItStands) {
  tween->restart();
  frames(30);
  tween->playBackwards();
  frames(15);
  tween->playForward();
  frames(15);
  EXPECT_NEAR(tween->progress(), 0.5f, kTol);
  frames(30);
  EXPECT_FALSE(tween->isPlaying());
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, TimeScaleAndIgnoreTimeScale) {
  struct Case {
    float timeScale;
    bool ignoreTimeScale;
    float progressAfterHalfSecond;
  };
  // Each case runs 30 real frames of 1/60 s. At scale 2 they hold a full second of game time and
  // finish the tween, while on real time they still make only half of it.
  const Case cases[] = {
      {0.0f, true, 0.5f},    // a paused game: menus still animate on real time
      {0.0f, false, 0.0f},   // a tween on game time stands still while paused
      {0.5f, false, 0.25f},  // slow motion slows a game-time tween
      {2.0f, false, 1.0f},   // and fast forward speeds it up
      {2.0f, true, 0.5f},    // real time is not scaled
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "scale " << c.timeScale << " ignore " << c.ignoreTimeScale);
    engine.time().setTimeScale(c.timeScale);
    tween->ignoreTimeScale = c.ignoreTimeScale;
    // One tween serves all cases, so it must go back to 0 before each measurement.
    tween->restart();
    frames(30);
    EXPECT_NEAR(tween->progress(), c.progressAfterHalfSecond, kTol);
  }
}

// The delay takes the first 30 frames and the slide the next 60, so it ends after 90. During the
// delay the tween already counts as playing.
TEST_F(TweenTest, DelayHoldsTheBeginning) {
  tween->delay = 0.5f;
  tween->restart();
  frames(30);
  EXPECT_NEAR(tween->progress(), 0, kTol);
  EXPECT_TRUE(tween->isPlaying());
  frames(30);
  EXPECT_NEAR(tween->progress(), 0.5f, kTol);
  frames(30);
  EXPECT_FLOAT_EQ(tween->progress(), 1.0f);
}

// Callback and bound operation must fire together, once for each arrival at the end. Runs of 90
// frames go well past the 60 needed, so a repeated call would show in the counts.
TEST_F(TweenTest, CompletionActionRunsOnceWithItsBindings) {
  auto& counter = scene().createObject("Counter").addComponent<HitCounter>();
  // Target, name of the operation and its arguments, here none. The operation is looked up by
  // name, so it must be in the target's name table.
  tween->onCompleteBindings.push_back(Binding{&counter, "Hit", {}});
  EXPECT_TRUE(tween->hasCompletionAction());
  tween->restart();
  frames(90);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(counter.hits, 1);
  // Played back and forward again: one more each time it reaches the end, none on the way back.
  tween->playBackwards();
  frames(90);
  EXPECT_EQ(completed, 1);
  tween->playForward();
  frames(90);
  EXPECT_EQ(completed, 2);
  EXPECT_EQ(counter.hits, 2);
}

TEST_F(TweenTest, CompleteAndRewindJump) {
  tween->restart();
  frames(10);
  tween->complete();  // a forward play cut short still finishes
  EXPECT_FLOAT_EQ(tween->progress(), 1.0f);
  EXPECT_NEAR(offsetX(), 100, kTol);
  EXPECT_EQ(completed, 1);
  tween->complete();  // already at the end: nothing more runs
  EXPECT_EQ(completed, 1);
  // A jump back, not a play: unlike reaching the beginning by playBackwards(), it doesn't run the
  // rewound callback.
  tween->rewind();
  EXPECT_FLOAT_EQ(tween->progress(), 0.0f);
  EXPECT_NEAR(offsetX(), 0, kTol);
  EXPECT_FALSE(tween->isPlaying());
  EXPECT_EQ(rewound, 0);
}

// A duration of 0 must not be divided by: one frame is enough to reach the end, apply the end
// value and complete once.
TEST_F(TweenTest, ZeroDurationJumpsToTheEndInTheNextFrame) {
  tween->duration = 0;
  tween->restart();
  frames(1);
  EXPECT_FLOAT_EQ(tween->progress(), 1.0f);
  EXPECT_NEAR(offsetX(), 100, kTol);
  EXPECT_EQ(completed, 1);
}

// The same overshooting ease is used for two kinds. Alpha has to stay at 1 or below, while scale
// is let through above its end value to give the pop-in.
TEST_F(TweenTest, FadeKeepsAlphaInRangeAndScaleOvershoots) {
  tween->kind = Tween::Kind::Fade;
  tween->ease = Tween::Ease::OutBack;  // overshoots above 1 on the way
  tween->fromAlpha = 0;
  tween->toAlpha = 1;
  tween->restart();
  float maxAlpha = 0;
  for (int i = 0; i < 60; ++i) {
    frames(1);
    // The overshoot lies between start and end, so the peak is gathered frame by frame; the last
    // value alone would not show it.
    maxAlpha = std::max(maxAlpha, rect->alpha);
  }
  EXPECT_LE(maxAlpha, 1.0f);
  EXPECT_NEAR(rect->alpha, 1, kTol);

  // A second tween on the same object. It can't disturb the first, which has ended by now and
  // changes alpha, not scale.
  Tween& grow = rect->gameObject().addComponent<Tween>();
  grow.kind = Tween::Kind::Scale;
  grow.ease = Tween::Ease::OutBack;
  grow.duration = 1;
  grow.fromScale = Vec3::zero();
  grow.toScale = Vec3::one();
  grow.restart();
  float maxScale = 0;
  for (int i = 0; i < 60; ++i) {
    frames(1);
    maxScale = std::max(maxScale, rect->transform().localScale().x);
  }
  EXPECT_GT(maxScale, 1.05f);  // the pop-in overshoot
  EXPECT_NEAR(rect->transform().localScale().x, 1, kTol);
}

// With no UiRect to shift, the offset goes to the local position instead. 15 frames are half of
// the 0.5 s, where the symmetric ease gives 0.5 and so x = 0.6.
TEST_F(TweenTest, SlideOfAnObjectWithoutRectMovesItsLocalPosition) {
  GameObject& door = scene().createObject("Door");
  auto& slide = door.addComponent<Tween>();
  slide.ease = Tween::Ease::InOutSine;
  slide.duration = 0.5f;
  slide.fromOffset = {0, 0, 0};
  slide.toOffset = {1.2f, 0, 0};
  slide.restart();
  frames(15);
  EXPECT_NEAR(door.transform().localPosition().x, 0.6f, kTol);  // the sine ease is symmetric
  frames(15);
  EXPECT_NEAR(door.transform().localPosition().x, 1.2f, kTol);
  slide.playBackwards();
  frames(30);
  EXPECT_NEAR(door.transform().localPosition().x, 0, kTol);
}

TEST_F(TweenTest, PlayOnEnableRestartsEachTimeItIsShown) {
  GameObject& prompt = scene().createObject("Prompt");
  // Switched off before the tween is added, so that `playOnEnable` is already set when the object
  // is first shown.
  prompt.setActive(false);
  auto& pop = prompt.addComponent<Tween>();
  pop.kind = Tween::Kind::Scale;
  pop.ease = Tween::Ease::Linear;
  pop.duration = 1;
  pop.fromScale = Vec3::zero();
  pop.playOnEnable = true;
  prompt.setActive(true);
  frames(60);
  EXPECT_FLOAT_EQ(pop.progress(), 1.0f);
  prompt.setActive(false);
  prompt.setActive(true);
  // No frame has run since the object was shown again, so the restart happens within setActive()
  // itself.
  EXPECT_FLOAT_EQ(pop.progress(), 0.0f);
  EXPECT_TRUE(pop.isPlaying());
}

TEST_F(TweenTest, NameTableOperationsAndFields) {
  EXPECT_TRUE(call(*tween, "Restart").ok);
  frames(30);
  // Compared as a number, since progress summed over 30 frames need not print as exactly 0.5.
  EXPECT_NEAR(std::stof(field(*tween, "progress")), 0.5f, kTol);
  EXPECT_EQ(field(*tween, "duration"), "1");
  EXPECT_EQ(field(*tween, "isPlaying"), "true");
  EXPECT_TRUE(call(*tween, "PlayBackwards").ok);
  // 30 frames would do to get back from 0.5. At the beginning progress is exactly 0, so its text
  // can be compared as it is.
  frames(60);
  EXPECT_EQ(field(*tween, "progress"), "0");
  EXPECT_FALSE(call(*tween, "Restart", {"1"}).ok);  // takes no argument
}

// --- Paths ---

class PathTweenTest : public TweenTest {
 protected:
  // The base has to run first: it loads the scene this camera is made in. Its panel tween is never
  // started here.
  void SetUp() override {
    TweenTest::SetUp();
    GameObject& cam = scene().createObject("Camera");
    mover = &cam.addComponent<Tween>();
    mover->kind = Tween::Kind::Path;
    mover->ease = Tween::Ease::Linear;
    mover->duration = 1;
  }
  Vec3 position() const { return mover->gameObject().transform().position(); }
  Tween* mover = nullptr;
};

// Takes the tolerance from the caller: points in the middle of a path get a wider one than its
// exact ends.
void expectNear(Vec3 a, Vec3 b, float tol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// The legs are 10 long each, 20 together. After a quarter of the time the mover has gone 5, to the
// middle of the first leg; after half of it 10, to the corner.
TEST_F(PathTweenTest, StraightPathAtEndsAndMiddle) {
  // Two equal legs: the middle of the length is the corner.
  mover->path = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
  // Has to be switched off: paths are curved by default, as the next test relies on.
  mover->curved = false;
  mover->restart();
  expectNear(position(), {0, 0, 0}, kTol);
  frames(15);
  expectNear(position(), {5, 0, 0}, 0.01f);
  frames(15);
  expectNear(position(), {10, 0, 0}, 0.01f);
  frames(30);
  expectNear(position(), {10, 0, 10}, kTol);
  EXPECT_FALSE(mover->isPlaying());
}

// Progress follows the length of the curve, so by symmetry half the time lands on the middle
// point. The tolerance there is wider than at the ends.
TEST_F(PathTweenTest, CurvedPathPassesThroughItsPointsAndTurnsAlong) {
  // Symmetric about x = 5: the middle of the length is the middle point.
  mover->path = {{0, 0, 0}, {5, 0, 5}, {10, 0, 0}};
  mover->orientToPath = true;
  mover->restart();
  expectNear(position(), {0, 0, 0}, kTol);
  frames(30);
  expectNear(position(), {5, 0, 5}, 0.05f);
  // At the top of the arc the path heads along +x.
  const Vec3 fwd = mover->gameObject().transform().forward();
  EXPECT_NEAR(fwd.x, 1, 0.01f);
  EXPECT_NEAR(fwd.z, 0, 0.05f);
  frames(30);
  expectNear(position(), {10, 0, 0}, kTol);
  // Played backwards, it comes back along the same curve.
  mover->playBackwards();
  frames(30);
  expectNear(position(), {5, 0, 5}, 0.05f);
}

// Halfway along from x = -10 to 10 the mover is at the origin, and the target straight ahead at z
// = 20 makes its forward direction (0, 0, 1).
TEST_F(PathTweenTest, LookAtTargetTurnsTowardsIt) {
  GameObject& bus = scene().createObject("Bus");
  bus.transform().setPosition({0, 0, 20});
  mover->path = {{-10, 0, 0}, {10, 0, 0}};
  mover->lookAt = &bus.transform();
  mover->restart();
  frames(30);
  expectNear(position(), {0, 0, 0}, 0.01f);
  expectNear(mover->gameObject().transform().forward(), {0, 0, 1}, 0.01f);
}

// One point makes no leg to travel. The object must keep its own place instead of jumping to (9,
// 9, 9).
TEST_F(PathTweenTest, TooShortPathMovesNothing) {
  mover->gameObject().transform().setPosition({1, 2, 3});
  mover->path = {{9, 9, 9}};
  mover->restart();
  frames(60);
  expectNear(position(), {1, 2, 3}, kTol);
}

// If an ease missed 0 or 1, a finished tween would stop beside its end value, even an overshooting
// one.
TEST(TweenEase, EndsAreExact) {
  for (auto e : {Tween::Ease::Linear, Tween::Ease::OutQuad, Tween::Ease::OutBack, Tween::Ease::InOutSine}) {
    EXPECT_NEAR(Tween::evaluate(e, 0), 0, 1e-6f);
    EXPECT_NEAR(Tween::evaluate(e, 1), 1, 1e-6f);
  }
  EXPECT_GT(Tween::evaluate(Tween::Ease::OutQuad, 0.5f), 0.5f);  // fast start, slow end
}

}  // namespace
}  // namespace engine::test
