// A body that meets only static colliders flies free of Bullet's step while nothing is near it.
// Each case runs twice from the same start: once with the mask that lets the body fly free, once
// with a mask that also names a group nothing is in (the same physics, but the body never leaves
// Bullet's step). Both must give the same pose and velocities, step after step, bit for bit.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math_util.hpp"
#include "engine/engine.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/detail/physics_impl.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/scene/scene.hpp"

namespace engine::test {
namespace {

constexpr std::uint32_t kNobody = collision_group::kFirstFree << 3;  // a group nothing is in

// Holds its body up against gravity, as a bird's or a drone's lift does.
class Lift : public Component {
  ENGINE_COMPONENT(Lift)
 public:
  Lift() { setHooks(kFixedUpdate); }
  void fixedUpdate() override {
    auto* b = gameObject().getComponent<RigidBody>();
    b->addForce(scene().extension<PhysicsWorld>().gravity() * -b->mass);
  }
};

// Turns its object a little about the vertical every step, as a drone or a bird faces its way:
// the game places the body each step.
class Turn : public Component {
  ENGINE_COMPONENT(Turn)
 public:
  Turn() { setHooks(kFixedUpdate); }
  void fixedUpdate() override { transform().setRotation(transform().rotation() * Quat::angleAxis(3, Vec3::up())); }
};

// Pushes its body once, off its centre, at a given step: the impulse turns the body by its inverse
// inertia in world axes.
class Push : public Component {
  ENGINE_COMPONENT(Push)
 public:
  Push() { setHooks(kFixedUpdate); }
  int atStep = 0;
  void fixedUpdate() override {
    if (m_step++ != atStep) return;
    gameObject().getComponent<RigidBody>()->addImpulse({0, 0.5f, 1}, transform().position() + Vec3{0.3f, 0.1f, 0});
  }

 private:
  int m_step = 0;
};

struct FlightCase {
  const char* name;
  bool box;             // the body is a box 0.4 × 0.2 × 0.8 m (it turns unevenly), else a 0.3 m sphere
  bool lift;            // held up against gravity
  Vec3 start;           // metres
  Vec3 velocity;        // m/s
  Vec3 spin;            // rad/s
  float linearDamping, angularDamping;
  bool wall;            // a static wall 1 m thick across x = 6 (its face at x = 5.5), with bounce
  int wallMovesInAt;    // step at which the game moves it from 500 m away to x = 1.5, right before the
                        // body, which is inside its grown box (0: the wall starts at x = 6)
  bool floor;           // a static floor with its top at y = 0
  bool weightless;      // the world has no gravity
  int steps;
  int freeAtLeast;      // steps the body flies free, at least
  bool backToBullet;    // it meets something on the way, or falls asleep
  bool turned = false;  // the game turns it every step (a Turn)
  int pushedAt = 0;     // step at which the game pushes it off its centre (a Push; 0: never)
  Quat rotation = Quat::identity();  // at the start
};

// A flight in a world of its own, with the body's mask as given.
struct Flight {
  Flight(const FlightCase& c, std::uint32_t mask) {
    engine.prefs().openInMemory();
    engine.scenes().registerScene(0, "Flight", [&c, mask](Scene& s) { build(s, c, mask); });
    engine.scenes().loadScene(0);
  }
  static void build(Scene& s, const FlightCase& c, std::uint32_t mask) {
    if (c.weightless) s.extension<PhysicsWorld>().setGravity({0, 0, 0});
    if (c.wall) {
      GameObject& w = s.createObject("Wall");
      w.transform().setPosition({c.wallMovesInAt ? 500.0f : 6.0f, 0, 0});
      auto& box = w.addComponent<BoxCollider>();
      box.size = {1, 20, 20};
      box.restitution = 0.8f;
    }
    if (c.floor) {
      GameObject& g = s.createObject("Floor");
      g.transform().setPosition({0, -0.5f, 0});
      g.addComponent<BoxCollider>().size = {40, 1, 40};
    }
    GameObject& o = s.createObject("Flier");
    o.transform().setPose(c.start, c.rotation);
    if (c.box) {
      o.addComponent<BoxCollider>().size = {0.4f, 0.2f, 0.8f};
    } else {
      auto& sphere = o.addComponent<SphereCollider>();
      sphere.radius = 0.3f;
      sphere.restitution = 0.8f;
    }
    auto& rb = o.addComponent<RigidBody>();
    rb.mass = 2;
    rb.mask = mask;
    rb.linearDamping = c.linearDamping;
    rb.angularDamping = c.angularDamping;
    rb.setVelocity(c.velocity);
    rb.setAngularVelocity(c.spin);
    if (c.lift) o.addComponent<Lift>();
    if (c.turned) o.addComponent<Turn>();
    if (c.pushedAt) o.addComponent<Push>().atStep = c.pushedAt;
  }
  RigidBody& body() { return *engine.activeScene()->find("Flier")->getComponent<RigidBody>(); }
  bool flyingFree() {
    return engine.activeScene()->extension<PhysicsWorld>().impl().world.freeFlight().bodies().size() == 1;
  }
  Engine engine;
};

const FlightCase kCases[] = {
    // name        box    lift   start        velocity      spin             damping     wall  at   floor  no g   steps free back
    {"falling",    false, false, {0, 50, 0},  {1, 0, 0.5f}, {},              0, 0,       false, 0, false, false, 100,  100, false},
    {"spinning",   true,  true,  {0, 10, 0},  {0.5f, 0, 0}, {1, 2, 3},       0, 0,       false, 0, false, false, 150,  150, false},
    {"damped",     true,  true,  {0, 10, 0},  {3, 1, -2},   {-2, 0.5f, 4},   0.3f, 0.5f, false, 0, false, false, 150,  150, false},
    {"bouncing",   false, true,  {0, 5, 0},   {4, 0, 0},    {},              0, 0,       true,  0, false, false, 150,  50,  true},
    {"wall moved in", false, true, {0, 5, 0}, {0.5f, 0, 0}, {},              0, 0,       true,  20, false, false, 150, 20,  true},
    {"landing",    true,  false, {0, 6, 0},   {0.5f, 0, 0}, {0.3f, 0, 0.2f}, 0, 0,       false, 0, true,  false, 250,  20,  true},
    {"at rest",    false, false, {0, 10, 0},  {},           {},              0, 0,       false, 0, false, true,  200,  100, true},  // falls asleep
    {"turned by the game", true, true, {0, 5, 0}, {2, 0, 0}, {},             0, 0,       true,  0, false, false, 150,  50,  true, true},
    {"turned and pushed", true, true, {0, 5, 0}, {0.5f, 0, 0}, {},            0, 0,       false, 0, false, false, 150, 150, false, true, 40},
    // Turned about the vertical, with zeros of both signs: Bullet's turn by no spin gives the
    // zeros its own signs.
    {"about the vertical", true, true, {0, 5, 0}, {0.5f, 0, 0.2f}, {},        0, 0,       false, 0, false, false, 100, 100, false, false, 0, {-0.0f, 0.6f, -0.0f, 0.8f}},
    {"turned half round", false, true, {0, 5, 0}, {0.5f, 0, 0}, {},           0, 0,       false, 0, false, false, 100, 100, false, false, 0, {0.0f, -0.96f, -0.0f, -0.28f}},
};

TEST(FreeFlightTest, AFreeBodyMovesExactlyAsBulletMovesIt) {
  for (const FlightCase& c : kCases) {
    SCOPED_TRACE(c.name);
    Flight free(c, collision_group::kStatic), bound(c, collision_group::kStatic | kNobody);
    int freeSteps = 0, boundSteps = 0;
    for (int i = 0; i < c.steps; ++i) {
      if (c.wallMovesInAt && i == c.wallMovesInAt)
        for (Flight* f : {&free, &bound}) f->engine.activeScene()->find("Wall")->transform().setPosition({1.5f, 0, 0});
      free.engine.frame(0.02);
      bound.engine.frame(0.02);
      (free.flyingFree() ? freeSteps : boundSteps) += 1;
      ASSERT_FALSE(bound.flyingFree());
      const RigidBody &a = free.body(), &b = bound.body();
      // Bit for bit, zeros' signs too: the free integrator does Bullet's own arithmetic in Bullet's order.
      ASSERT_TRUE(sameBits(a.transform().position(), b.transform().position())) << "step " << i;
      ASSERT_TRUE(sameBits(a.transform().rotation(), b.transform().rotation())) << "step " << i;
      ASSERT_TRUE(sameBits(a.velocity(), b.velocity())) << "step " << i;
      ASSERT_TRUE(sameBits(a.angularVelocity(), b.angularVelocity())) << "step " << i;
    }
    EXPECT_GE(freeSteps, c.freeAtLeast);
    if (c.backToBullet) {
      EXPECT_GT(boundSteps, 0);
    }
  }
}

// Bodies that land, stack and push one another (islands, with their manifolds) step exactly as
// they would if nothing flew free beside them: the fliers leave Bullet's islands and their
// numbering, and the islands and the solver's order for the rest are Bullet's own.
TEST(FreeFlightTest, BodiesInContactStepAsIfNoneFlewFree) {
  struct World {
    explicit World(std::uint32_t flierMask) {
      engine.prefs().openInMemory();
      engine.scenes().registerScene(0, "Company", [flierMask](Scene& s) {
        GameObject& g = s.createObject("Floor");
        g.transform().setPosition({0, -0.5f, 0});
        g.addComponent<BoxCollider>().size = {40, 1, 40};
        // Fliers first and between the crates, so that they sit among them in the world's order.
        // Two stacks of two crates, 10 m apart: two islands, which fall asleep in time.
        for (int i = 0; i < 8; ++i) {
          const bool crate = i % 2 == 1;
          GameObject& o = s.createObject(crate ? "Crate" : "Flier");
          if (crate) {
            const int stack = (i / 2) % 2, level = i / 4;
            o.transform().setPosition({10.0f * static_cast<float>(stack) + 0.2f * static_cast<float>(level), 0.5f + 1.1f * static_cast<float>(level), 0});
            o.addComponent<BoxCollider>().size = {1, 1, 1};
          } else {
            o.transform().setPosition({-8 + 3.0f * static_cast<float>(i), 12, 5});
            o.addComponent<SphereCollider>().radius = 0.3f;
            o.addComponent<Lift>();
          }
          auto& rb = o.addComponent<RigidBody>();
          rb.mass = crate ? 20 : 2;
          if (crate) rb.setAngularVelocity({0, 0.3f * static_cast<float>(i), 0});
          else {
            rb.mask = flierMask;
            rb.setVelocity({0.5f, 0, -0.3f * static_cast<float>(i)});
          }
        }
      });
      engine.scenes().loadScene(0);
    }
    std::vector<RigidBody*> bodies() { return engine.activeScene()->findComponents<RigidBody>(); }
    Engine engine;
  };
  World free(collision_group::kStatic), bound(collision_group::kStatic | kNobody);
  int flying = 0;
  for (int i = 0; i < 200; ++i) {
    free.engine.frame(0.02);
    bound.engine.frame(0.02);
    flying += static_cast<int>(free.engine.activeScene()->extension<PhysicsWorld>().impl().world.freeFlight().bodies().size());
    const auto a = free.bodies(), b = bound.bodies();
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t k = 0; k < a.size(); ++k) {
      ASSERT_EQ(a[k]->transform().position(), b[k]->transform().position()) << "step " << i << " body " << k;
      ASSERT_EQ(a[k]->transform().rotation(), b[k]->transform().rotation()) << "step " << i << " body " << k;
      ASSERT_EQ(a[k]->velocity(), b[k]->velocity()) << "step " << i << " body " << k;
      ASSERT_EQ(a[k]->angularVelocity(), b[k]->angularVelocity()) << "step " << i << " body " << k;
    }
  }
  EXPECT_GT(flying, 4 * 150);  // the fliers did fly free most of the time
}

// Waking a body leaves it as Bullet's activate(true) does, from every activation state and
// countdown.
TEST(WakeTest, LeavesEveryStateAsBulletsActivateDoes) {
  btSphereShape shape(1);
  for (int state : {ACTIVE_TAG, ISLAND_SLEEPING, WANTS_DEACTIVATION, DISABLE_DEACTIVATION, DISABLE_SIMULATION}) {
    for (btScalar countdown : {btScalar(0), btScalar(1.5)}) {
      btRigidBody ours(1, nullptr, &shape), bullets(1, nullptr, &shape);
      for (btRigidBody* b : {&ours, &bullets}) {
        b->forceActivationState(state);
        b->setDeactivationTime(countdown);
      }
      detail::wake(ours);
      bullets.activate(true);
      SCOPED_TRACE("state " + std::to_string(state) + ", countdown " + std::to_string(countdown));
      EXPECT_EQ(ours.getActivationState(), bullets.getActivationState());
      EXPECT_EQ(ours.getDeactivationTime(), bullets.getDeactivationTime());
    }
  }
}

}  // namespace
}  // namespace engine::test
