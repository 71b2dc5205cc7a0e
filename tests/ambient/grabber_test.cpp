/*
 * Drives the dragging of objects with a simulated pointer, one frame per pointer state. The
 * controller turns the pointer into a point on the ground at height zero, remembers the object
 * that was pressed and measures the drag; the behaviour on a second object lets a pressed body
 * follow. Each test calls start() or load() before it adds cones, because these go into the loaded
 * scene.
 */
#include "ambient/grabber_controller.hpp"

#include <gtest/gtest.h>

#include "ambient/object_grabber_behavior.hpp"
#include "engine/core/math_util.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/platform/input.hpp"
#include "engine/render/camera.hpp"
#include "tests/engine/scene/test_scene.hpp"

namespace test {
namespace {

using engine::Vec2;
using engine::Vec3;

constexpr Vec2 kCentre{640, 360};  // canvas centre at 16:9

class GrabberTest : public engine::test::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    build = [this](engine::Scene& s) {
      // Read when the scene is built, not in SetUp, so a test can still clear the flag before it
      // loads.
      if (!withCamera) return;
      auto& cam = s.createObject("TopDownCamera");
      // Looking straight down from above the origin makes the canvas centre fall on the world
      // origin. The second vector sets which way is up in the picture, which the world's y axis
      // cannot do for a view along it.
      cam.transform().setPose({0, 20, 0}, engine::lookRotation({0, -1, 0}, {0, 0, 1}));
      cam.addComponent<engine::Camera>();
    };
  }
  // The collider is enough for a cone to be pressed; it takes a body to be dragged. The body is
  // kinematic so that gravity does not pull it off the height of 0.5 that the tests compare
  // exactly.
  engine::GameObject& cone(Vec3 at, bool withBody) {
    auto& obj = scene().createObject("Cone");
    obj.transform().setPosition(at);
    obj.addComponent<engine::BoxCollider>().size = {1, 1, 1};
    if (withBody) obj.addComponent<engine::RigidBody>().setKinematic(true);
    return obj;
  }
  GrabberController& start() {
    load();
    auto& g = GrabberController::Instance(scene());
    scene().createObject("Grabber").addComponent<ObjectGrabberBehavior>();
    return g;
  }
  void pointer(Vec2 at, bool down) {
    engine.input().setPointer(at, down);
    frames(1);
  }
  bool withCamera = true;
};

TEST_F(GrabberTest, InstanceIsMadeOnceOnANamedObject) {
  load();
  GrabberController& g = GrabberController::Instance(scene());
  EXPECT_EQ(&GrabberController::Instance(scene()), &g);
  EXPECT_EQ(g.gameObject().name(), "GrabberController");
}

TEST_F(GrabberTest, DraggingAPressedRigidObjectPlacesItUnderThePointer) {
  auto& g = start();
  auto& c = cone({0, 0.5f, 0}, true);
  frames(3);
  pointer(kCentre, true);
  EXPECT_EQ(g.cursorObject, &c);
  EXPECT_TRUE(engine::approxEqual(g.cursorPosition, Vec3{}));
  pointer(kCentre, true);  // held without moving: no drag
  EXPECT_EQ(g.dragVector, Vec3{});
  EXPECT_EQ(c.transform().position(), (Vec3{0, 0.5f, 0}));
  pointer(kCentre + Vec2{100, 50}, true);
  const Vec3 ground = g.cursorPosition;
  EXPECT_EQ(ground.y, 0);
  EXPECT_GT(std::fabs(ground.x), 1);
  EXPECT_GT(std::fabs(ground.z), 0.5f);
  EXPECT_TRUE(engine::approxEqual(g.dragVector, ground));
  // The object takes over the whole ground point, height included, so its y drops from 0.5 to 0.
  EXPECT_TRUE(engine::approxEqual(c.transform().position(), ground));
  EXPECT_EQ(c.getComponent<engine::RigidBody>()->velocity(), Vec3{});
  pointer(kCentre + Vec2{100, 50}, false);  // released: the object stays, the drag stops
  // Releasing does not clear the object, so a set pointer does not mean that a drag is going on.
  EXPECT_EQ(g.cursorObject, &c);
  EXPECT_EQ(g.dragVector, Vec3{});
}

TEST_F(GrabberTest, NothingMovesWithoutAHitOrABody) {
  auto& g = start();
  auto& plain = cone({0, 0.5f, 0}, false);
  frames(3);
  pointer({10, 10}, true);  // far from the cone: the ray hits nothing
  EXPECT_EQ(g.cursorObject, nullptr);
  pointer({60, 10}, true);
  // The drag is measured even when nothing was pressed.
  EXPECT_NE(g.dragVector, Vec3{});
  // Without this release the next line would carry on the old drag instead of starting a new
  // press.
  pointer({60, 10}, false);
  pointer(kCentre, true);  // the cone without a body is pressed but never moved
  EXPECT_EQ(g.cursorObject, &plain);
  pointer(kCentre + Vec2{100, 0}, true);
  EXPECT_EQ(plain.transform().position(), (Vec3{0, 0.5f, 0}));
}

TEST_F(GrabberTest, APressedObjectDestroyedLaterIsNotDragged) {
  auto& g = start();
  auto& c = cone({0, 0.5f, 0}, true);
  frames(3);
  pointer(kCentre, true);
  ASSERT_EQ(g.cursorObject, &c);
  scene().destroy(c);
  frames(2);  // freed at the end of the frame
  pointer(kCentre + Vec2{80, 0}, true);
  EXPECT_NE(g.dragVector, Vec3{});
  // The lookup gives null once the pressed object is gone, while the pointer's own movement is
  // still measured.
  EXPECT_EQ(g.pressedObject(), nullptr);
}

TEST_F(GrabberTest, WithoutACameraThePointerIsAtTheOrigin) {
  withCamera = false;
  auto& g = start();
  cone({0, 0.5f, 0}, true);
  frames(3);
  // Off the centre on purpose: with a camera the centre itself maps to the origin, and the check
  // below would prove nothing.
  pointer(kCentre + Vec2{30, 30}, true);
  EXPECT_EQ(g.cursorPosition, Vec3{});
  EXPECT_EQ(g.cursorObject, nullptr);
  EXPECT_EQ(GrabberController::GetMousePositionYZero(scene()), Vec3{});
}

}  // namespace
}  // namespace test
