// Engine overhead: the physics-step pass over many step handlers, the scan of many waiting timed
// routines, and the physics step over a flock of bodies that meet nothing. Goals: 1,000 step
// handlers cost at most 20 us a step; 10,000 waiting routines at most 100 us a frame; 100 bodies
// flying free cost less than half of what Bullet's own step takes for them. Also the trigger pass
// for buses standing and creeping in stop zones, their wheel volumes deep in the zones' boxes.
#include <benchmark/benchmark.h>

#include "engine/engine.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/sphere_collider.hpp"

namespace {

using namespace engine;

// A step handler doing a token amount of work, like an idle walker or a clock.
class StepCounter : public Component {
  ENGINE_COMPONENT(StepCounter)
 public:
  StepCounter() { setHooks(kFixedUpdate); }
  int steps = 0;
  void fixedUpdate() override { ++steps; }
};

// Hosts routines that wait far longer than the benchmark runs.
class Waiter : public Component {
  ENGINE_COMPONENT(Waiter)
};

Routine waitLong() { co_await waitSeconds(1e9); }

// An engine whose active scene was filled by `build`.
void loadScene(Engine& engine, std::function<void(Scene&)> build) {
  engine.prefs().openInMemory();
  engine.scenes().registerScene(0, "Bench", std::move(build));
  engine.scenes().loadScene(0);
  engine.frame(1.0 / 60);  // starts run
}

void BM_FrameWithOneStep1000Handlers(benchmark::State& state) {
  Engine engine;
  loadScene(engine, [](Scene& s) {
    for (int i = 0; i < 1000; ++i) s.createObject("Walker").addComponent<StepCounter>();
  });
  const std::int64_t before = engine.time().stepCount();
  for (auto _ : state) engine.frame(0.02);  // exactly one physics step at time scale 1
  const std::int64_t steps = engine.time().stepCount() - before;
  state.counters["stepsPerFrame"] = static_cast<double>(steps) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameWithOneStep1000Handlers)->Unit(benchmark::kMicrosecond);

void BM_FixedUpdatePass1000Handlers(benchmark::State& state) {
  Engine engine;
  loadScene(engine, [](Scene& s) {
    for (int i = 0; i < 1000; ++i) s.createObject("Walker").addComponent<StepCounter>();
  });
  Scene* scene = engine.activeScene();
  for (auto _ : state) scene->fixedUpdate();
}
BENCHMARK(BM_FixedUpdatePass1000Handlers)->Unit(benchmark::kMicrosecond);

void BM_Frame10000WaitingRoutines(benchmark::State& state) {
  Engine engine;
  loadScene(engine, [](Scene& s) {
    for (int i = 0; i < 100; ++i) s.createObject("Host").addComponent<Waiter>();
  });
  for (auto* w : engine.activeScene()->findComponents<Waiter>())
    for (int i = 0; i < 100; ++i) w->startRoutine(waitLong());
  for (auto _ : state) engine.frame(1.0 / 60);
  state.counters["routines"] = static_cast<double>(engine.activeScene()->scheduler().routineCount());
}
BENCHMARK(BM_Frame10000WaitingRoutines)->Unit(benchmark::kMicrosecond);

// Holds a body up against gravity and turns its velocity a little each step, as a flock does.
class Glide : public Component {
  ENGINE_COMPONENT(Glide)
 public:
  Glide() { setHooks(kFixedUpdate); }
  void fixedUpdate() override {
    auto* b = gameObject().getComponent<RigidBody>();
    b->addForce(scene().extension<PhysicsWorld>().gravity() * -b->mass);
    const Vec3 v = b->velocity();
    b->setVelocity({v.x * 0.999f - v.z * 0.04f, 0, v.z * 0.999f + v.x * 0.04f});
  }
};

// 100 birds gliding 20 m above a town of 400 static blocks, meeting nothing. Argument 0: their mask
// is the static group, so they fly free of Bullet's step; 1: the mask also names a group nobody is
// in, so Bullet steps them (the same motion, the cost before free flight).
void BM_PhysicsStep100FreeFliers(benchmark::State& state) {
  const std::uint32_t mask = collision_group::kStatic | (state.range(0) ? collision_group::kFirstFree << 5 : 0);
  Engine engine;
  loadScene(engine, [mask](Scene& s) {
    for (int i = 0; i < 400; ++i) {
      GameObject& block = s.createObject("Block");
      block.transform().setPosition({static_cast<float>(i % 20) * 12 - 120, 4, static_cast<float>(i / 20) * 12 - 120});
      block.addComponent<BoxCollider>().size = {8, 8, 8};
    }
    for (int i = 0; i < 100; ++i) {
      GameObject& bird = s.createObject("Bird");
      bird.transform().setPosition({static_cast<float>(i % 10) * 6 - 30, 20, static_cast<float>(i / 10) * 6 - 30});
      bird.addComponent<SphereCollider>().radius = 0.2f;
      auto& rb = bird.addComponent<RigidBody>();
      rb.mask = mask;
      rb.setVelocity({3, 0, static_cast<float>(i % 7) - 3});
      bird.addComponent<Glide>();
    }
  });
  for (auto _ : state) engine.frame(0.02);
}
BENCHMARK(BM_PhysicsStep100FreeFliers)->ArgName("bullet")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Moves its object along +X a little every step, as a bus's wheel volume creeps with it.
class Creep : public Component {
  ENGINE_COMPONENT(Creep)
 public:
  Creep() { setHooks(kFixedUpdate); }
  float perStep = 0;  // metres
  void fixedUpdate() override {
    // Back by 4 m once it has crept 4 m, so that it never leaves its zone.
    m_crept += perStep;
    const float back = m_crept >= 4 ? 4.0f : 0.0f;
    m_crept -= back;
    const Vec3 p = transform().position();
    transform().setPosition({p.x + perStep - back, p.y, p.z});
  }

 private:
  float m_crept = 0;
};

// Ten stop zones, each with six wheel volumes and a body volume inside, creeping at the argument's
// centimetres a step (0: standing), back to the start after 4 m. Every zone-volume pair is an
// overlap found every step.
void BM_PhysicsStepVolumesInZones(benchmark::State& state) {
  const float perStep = static_cast<float>(state.range(0)) / 100;
  Engine engine;
  loadScene(engine, [perStep](Scene& s) {
    for (int z = 0; z < 10; ++z) {
      const float zx = static_cast<float>(z) * 40;
      GameObject& zone = s.createObject("Zone");
      zone.transform().setPosition({zx, 1, 0});
      auto& box = zone.addComponent<BoxCollider>();
      box.size = {16, 3, 5};
      box.isTrigger = true;
      GameObject& bus = s.createObject("Bus");
      bus.transform().setPosition({zx - 4, 0, 0});
      bus.addComponent<Creep>().perStep = perStep;
      auto& body = s.createObject("body", &bus).addComponent<BoxCollider>();
      body.size = {11, 3, 2.5f};
      body.center = {0, 1.5f, 0};
      body.isTrigger = true;
      for (int w = 0; w < 6; ++w) {
        GameObject& wheel = s.createObject("wheel", &bus);
        wheel.transform().setLocalPosition({static_cast<float>(w / 2) * 4.5f - 4.5f, 0.5f, w % 2 ? 1.0f : -1.0f});
        auto& sphere = wheel.addComponent<SphereCollider>();
        sphere.radius = 0.5f;
        sphere.isTrigger = true;
        sphere.group = collision_group::kWheel;
      }
    }
  });
  for (auto _ : state) engine.frame(0.02);
}
BENCHMARK(BM_PhysicsStepVolumesInZones)->ArgName("cm_per_step")->Arg(0)->Arg(5)->Arg(25)->Unit(benchmark::kMicrosecond);

}  // namespace
