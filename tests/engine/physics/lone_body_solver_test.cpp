// The solver hands a body that no manifold or constraint touches to our own update, and the rest to
// Bullet's. Two Bullet worlds are built alike, one with Bullet's solver and one with ours, and
// stepped side by side: every body must have the same pose and velocities after every step, bit
// for bit, whether it flies alone, spins, lands, rests in a stack, hangs on a hinge or is damped.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/physics/detail/lone_body_solver.hpp"

namespace engine::test {
namespace {

struct BodyCase {
  btVector3 halfExtents;  // metres
  btVector3 start;        // metres
  btVector3 velocity;     // m/s
  btVector3 spin;         // rad/s
  float damping;          // linear and angular
};

const BodyCase kBodies[] = {
    // half extents         start                velocity          spin              damping
    {{0.2f, 0.1f, 0.4f}, {-30, 30, 0},      {-1, 0, 0.5f},    {1, 2, 3},        0},     // beside the floor, never meeting it
    {{0.5f, 0.5f, 0.5f}, {0, 0.5f, 0},       {},               {},               0},     // resting on the floor
    {{0.5f, 0.5f, 0.5f}, {0, 1.6f, 0},       {},               {0, 0.5f, 0},     0},     // landing on the first
    {{0.3f, 0.2f, 0.6f}, {6, 4, 0},          {-1, 0, 0},       {0.3f, 0, 0.2f},  0.2f},  // tumbling down onto the floor
    {{0.4f, 0.4f, 0.4f}, {-4, 6, 3},         {0, 0, 0},        {},               0.5f},  // hanging on a hinge
};

struct World {
  explicit World(std::unique_ptr<btSequentialImpulseConstraintSolver> s) : solver(std::move(s)) {
    world = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, solver.get(), &config);
    world->setGravity({0, -9.81f, 0});
    floorShape = std::make_unique<btBoxShape>(btVector3(20, 0.5f, 20));
    floor = std::make_unique<btCollisionObject>();
    floor->setCollisionShape(floorShape.get());
    floor->setWorldTransform(btTransform(btQuaternion::getIdentity(), {0, -0.5f, 0}));
    world->addCollisionObject(floor.get());
    for (const BodyCase& c : kBodies) {
      shapes.push_back(std::make_unique<btBoxShape>(c.halfExtents));
      btVector3 inertia;
      shapes.back()->calculateLocalInertia(2, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(2, nullptr, shapes.back().get(), inertia);
      info.m_startWorldTransform.setOrigin(c.start);
      auto body = std::make_unique<btRigidBody>(info);
      body->setLinearVelocity(c.velocity);
      body->setAngularVelocity(c.spin);
      body->setDamping(c.damping, c.damping);
      world->addRigidBody(body.get());
      bodies.push_back(std::move(body));
    }
    hinge = std::make_unique<btHingeConstraint>(*bodies.back(), btVector3(0.4f, 0.4f, 0), btVector3(0, 0, 1));
    world->addConstraint(hinge.get());
  }
  ~World() {
    world->removeConstraint(hinge.get());
    for (auto& b : bodies) world->removeRigidBody(b.get());
    world->removeCollisionObject(floor.get());
  }
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  std::unique_ptr<btBoxShape> floorShape;
  std::unique_ptr<btCollisionObject> floor;
  std::vector<std::unique_ptr<btBoxShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::unique_ptr<btHingeConstraint> hinge;
};

bool same(const btVector3& a, const btVector3& b) { return a.x() == b.x() && a.y() == b.y() && a.z() == b.z(); }
bool same(const btTransform& a, const btTransform& b) {
  for (int i = 0; i < 3; ++i)
    if (!same(a.getBasis()[i], b.getBasis()[i])) return false;
  return same(a.getOrigin(), b.getOrigin());
}

TEST(LoneBodySolverTest, EveryBodyMovesExactlyAsBulletsSolverMovesIt) {
  World bullet(std::make_unique<btSequentialImpulseConstraintSolver>());
  World ours(std::make_unique<detail::LoneBodySolver>());
  for (int step = 0; step < 300; ++step) {
    bullet.world->stepSimulation(0.02f, 1, 0.02f);
    ours.world->stepSimulation(0.02f, 1, 0.02f);
    for (std::size_t i = 0; i < bullet.bodies.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "body " << i << ", step " << step);
      const btRigidBody &a = *bullet.bodies[i], &b = *ours.bodies[i];
      ASSERT_TRUE(same(a.getWorldTransform(), b.getWorldTransform()));
      ASSERT_TRUE(same(a.getLinearVelocity(), b.getLinearVelocity()));
      ASSERT_TRUE(same(a.getAngularVelocity(), b.getAngularVelocity()));
      ASSERT_EQ(a.getActivationState(), b.getActivationState());
    }
  }
  // The cases met what they were meant to: the first fell past the floor, the tumbling one onto it.
  EXPECT_LT(ours.bodies[0]->getWorldTransform().getOrigin().y(), -10.0f);
  EXPECT_LT(ours.bodies[3]->getWorldTransform().getOrigin().y(), 1.0f);
}

}  // namespace
}  // namespace engine::test
