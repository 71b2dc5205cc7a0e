// One physics step of the ambient flocks, without the physics solver: every drone's (or bird's)
// steering for one step, and the pedestrians' navigation crowd. Goal for the swarm: at most 2 ms
// with 1,000 drones.
#include <benchmark/benchmark.h>

#include "ambient/crowd_agent.hpp"
#include "ambient/drone_behavior.hpp"
#include "ambient/flock.hpp"
#include "ambient/flock_controller.hpp"
#include "ambient/nav_mesh_walker.hpp"
#include "ambient/swarm_behavior.hpp"
#include "engine/engine.hpp"
#include "engine/navigation/nav_mesh_agent.hpp"
#include "engine/navigation/nav_mesh_baker.hpp"
#include "engine/navigation/navigation_world.hpp"
#include "engine/physics/collision_groups.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/sphere_collider.hpp"

namespace {

void addFlyingBody(engine::GameObject& obj) {
  obj.addComponent<engine::SphereCollider>().radius = 0.3f;
  auto& body = obj.addComponent<engine::RigidBody>();
  body.mask = engine::collision_group::kStatic;
  body.useGravity = false;
}

// A live scene built by `build`, a few steps in (spawned and moving).
std::unique_ptr<engine::Engine> liveScene(const std::function<void(engine::Scene&)>& build) {
  auto eng = std::make_unique<engine::Engine>();
  eng->prefs().openInMemory();
  eng->scenes().registerScene(0, "Bench", build);
  eng->scenes().loadScene(0);
  for (int i = 0; i < 10; ++i) eng->frame(0.02);
  return eng;
}

void BM_SwarmStep(benchmark::State& state) {
  const int drones = static_cast<int>(state.range(0));
  const bool grid = state.range(1) != 0;
  auto eng = liveScene([&](engine::Scene& s) {
    auto& tmpl = s.createTemplate("Drone");
    addFlyingBody(tmpl);
    tmpl.addComponent<DroneBehavior>();
    auto& swarm = s.createObject("Swarm").addComponent<SwarmBehavior>();
    swarm.droneCount = drones;
    // The same crowding as 50 drones in the default 100 m radius.
    swarm.spawnRadius = 100 * std::sqrt(static_cast<float>(drones) / 50);
    swarm.droneTemplate = &tmpl;
    swarm.useNeighbourGrid = grid;
  });
  auto* swarm = eng->activeScene()->findComponent<SwarmBehavior>();
  std::vector<DroneBehavior*> all;
  for (engine::GameObject* d : *swarm->drones) all.push_back(d->getComponent<DroneBehavior>());
  for (auto _ : state) {
    swarm->refreshNeighbours();
    for (DroneBehavior* d : all) d->Flock();
  }
}

// Whole frames of a scene holding only the play scene's swarm (50 drones within 40 m): the drones'
// steering, their bodies' step and the physics world's own work for them.
void BM_SwarmFrame(benchmark::State& state) {
  auto eng = liveScene([&](engine::Scene& s) {
    auto& tmpl = s.createTemplate("Drone");
    addFlyingBody(tmpl);
    tmpl.addComponent<DroneBehavior>().maxSpeed = 10;
    auto& swarm = s.createObject("Swarm").addComponent<SwarmBehavior>();
    swarm.transform().setPosition({135, 32, -50});
    swarm.spawnRadius = 40;
    swarm.swarmBounds = {120, 120};
    swarm.droneTemplate = &tmpl;
  });
  for (auto _ : state) eng->frame(0.02);
}

void BM_FlockStep(benchmark::State& state) {
  auto eng = liveScene([](engine::Scene& s) {
    auto& tmpl = s.createTemplate("Bird");
    addFlyingBody(tmpl);
    tmpl.addComponent<Flock>();
    auto& target = s.createObject("Target");
    target.transform().setPosition({20, 10, 0});
    auto& c = s.createObject("Birds").addComponent<FlockController>();
    c.memberTemplate = &tmpl;
    c.target = &target.transform();
  });
  auto* c = eng->activeScene()->findComponent<FlockController>();
  for (auto _ : state) {
    c->fixedUpdate();
    for (Flock* m : c->FlockList) m->fixedUpdate();
  }
}

// The navigation crowd's step for a dozen pedestrians crossing a 100 m road 8 m apart, on their way
// (0) or standing at their destinations (1), repeated on the same poses.
void BM_PedestrianCrowd(benchmark::State& state) {
  auto eng = liveScene([](engine::Scene& s) {
    engine::TriangleData road;
    road.positions = {{0, 0, -5}, {100, 0, -5}, {100, 0, 5}, {0, 0, 5}};
    road.indices = {0, 2, 1, 0, 3, 2};
    std::string error;
    s.extension<engine::NavigationWorld>().setNavMesh(engine::NavMeshBaker::bake({road}, {}, error));
    for (int i = 0; i < 12; ++i) {
      const float along = 4 + 8 * static_cast<float>(i);
      auto& goal = s.createObject("Goal");
      goal.transform().setPosition({along, 0, 2});
      auto& p = s.createObject("Pedestrian");
      p.transform().setPosition({along, 0.65f, -2});
      auto& agent = p.addComponent<engine::NavMeshAgent>();
      agent.radius = 0.4f;
      agent.height = 1.8f;
      p.addComponent<NavMeshWalker>();
      p.addComponent<CrowdAgent>().Target = &goal.transform();
    }
  });
  if (state.range(0) == 1)
    for (int i = 0; i < 500; ++i) eng->frame(0.02);  // 10 s: all there
  auto* navigation = eng->activeScene()->findExtension<engine::NavigationWorld>();
  for (auto _ : state) navigation->step(0.02);
}

}  // namespace

// Args: drones, neighbour grid (1) or the plain scan of the whole list (0); a swarm of fewer than 64
// drones is scanned whole either way.
BENCHMARK(BM_SwarmStep)->Args({50, 1})->Args({50, 0})->Args({1000, 1})->Args({1000, 0})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SwarmFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FlockStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PedestrianCrowd)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
