// Physics cost of buses: one bus step, and fifty buses stepping together.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/engine.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/vehicles/vehicle_rig.hpp"

namespace {

// A flat ground and `count` buses driving in a grid with full gas and some steering.
struct BusYard {
  // With `zone`, a stop zone (trigger) lies on the yard, so wheel volumes are checked every step.
  explicit BusYard(int count, bool zone = false) {
    engine.prefs().openInMemory();
    engine.scenes().registerScene(0, "Yard", [count, zone](engine::Scene& s) {
      if (zone) {
        engine::GameObject& z = s.createObject("StopZone");
        auto& box = z.addComponent<engine::BoxCollider>();
        box.size = {8, 2, 20};
        box.isTrigger = true;
      }
      engine::GameObject& g = s.createObject("Ground");
      g.transform().setPosition({0, -0.5f, 0});
      g.addComponent<engine::BoxCollider>().size = {2000, 1, 2000};
      for (int i = 0; i < count; ++i) {
        engine::GameObject& bus = s.createObject("Bus" + std::to_string(i));
        bus.transform().setPosition({static_cast<float>(i % 10) * 8 - 40, 0, static_cast<float>(i / 10) * 20 - 50});
        engine::VehicleController& c = engine::buildVehicleRig(s, bus, {}, {});
        c.AIController = true;
        c.runEngineAtAwake = true;
      }
    });
    engine.scenes().loadScene(0);
    for (auto* c : engine.activeScene()->findComponents<engine::VehicleController>()) {
      c->ControllerStart();
      controllers.push_back(c);
    }
    for (int i = 0; i < 50; ++i) tick();  // settle
  }
  void tick() {
    for (auto* c : controllers) {
      c->gasInput = 1;
      c->steerInput = 0.2f;
    }
    engine.frame(0.02);
  }
  engine::Engine engine;
  std::vector<engine::VehicleController*> controllers;
};

void BM_OneBusPhysicsStep(benchmark::State& state) {
  BusYard yard(1);
  for (auto _ : state) yard.tick();
}
BENCHMARK(BM_OneBusPhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_FiftyBusesPhysicsStep(benchmark::State& state) {
  BusYard yard(50);
  for (auto _ : state) yard.tick();
}
BENCHMARK(BM_FiftyBusesPhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_FiftyBusesWithStopZonePhysicsStep(benchmark::State& state) {
  BusYard yard(50, true);
  for (auto _ : state) yard.tick();
}
BENCHMARK(BM_FiftyBusesWithStopZonePhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
