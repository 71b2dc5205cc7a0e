// Cost of the autopilot: one bus driving a long winding route, with and without the autopilot's
// decisions (the difference is what the autopilot adds to a physics step).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/engine.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/vehicles/vehicle_rig.hpp"
#include "mission/autopilot.hpp"

namespace {

// A ready bus (engine running, belt on, hand brake off) on a zig-zag route of 40 corners.
class BenchView : public AutopilotView {
 public:
  engine::VehicleController* vehicle = nullptr;
  std::vector<engine::Vec3> path;
  engine::VehicleController* bus() const override { return vehicle; }
  std::vector<engine::Vec3> route() const override { return path; }
  // Names the last route point as the one stop, wherever the bus is. The path must not be empty
  // here; Drive fills it before handing the view over.
  AutopilotTarget nextTarget() const override {
    AutopilotTarget t;
    t.exists = true;
    t.isStop = true;
    t.point = path.back();
    return t;
  }
  bool engineRunning() const override { return true; }
  bool beltFastened() const override { return true; }
  bool handBrakeOn() const override { return false; }
  bool tutorialShowing() const override { return false; }
  bool deliveryRunning() const override { return false; }
  bool levelComplete() const override { return false; }
  bool levelFailed() const override { return false; }
  AutopilotButtons buttons() const override { return {}; }
};

// Builds the scene and route once, ahead of the timed loop. The engine is a member so that the
// scene lives as long as the drive: the view keeps a plain pointer to the vehicle in it.
struct Drive {
  explicit Drive(bool withAutopilot) {
    engine.prefs().openInMemory();
    engine.scenes().registerScene(0, "Route", [](engine::Scene& s) {
      engine::GameObject& g = s.createObject("Ground");
      g.transform().setPosition({0, -0.5f, 0});
      g.addComponent<engine::BoxCollider>().size = {2000, 1, 2000};
      engine::GameObject& bus = s.createObject("Bus");
      engine::VehicleController& c = engine::buildVehicleRig(s, bus, {}, {});
      c.runEngineAtAwake = true;
      s.createObject("Autopilot").addComponent<Autopilot>();
    });
    // The bus and the autopilot exist only once the builder has run, so they are looked up after
    // this.
    engine.scenes().loadScene(0);
    engine::Scene& s = *engine.activeScene();
    auto view = std::make_shared<BenchView>();
    view->vehicle = s.findComponent<engine::VehicleController>();
    view->vehicle->ControllerStart();
    // Whole division makes z rise once every two points: (x, z) runs (0, 40), (40, 0), (0, 80),
    // (40, 40) and so on to (0, 840), z falling by 40 and rising by 80 in turn.
    for (int i = 0; i <= 40; ++i)
      view->path.push_back({(i % 2) * 40.0f, 0, static_cast<float>(i / 2) * 40.0f + (i % 2 ? 0 : 40.0f)});
    // The origin goes in front, so back() is still the stop at z = 840.
    view->path.insert(view->path.begin(), engine::Vec3{0, 0, 0});
    auto* pilot = s.findComponent<Autopilot>();
    pilot->view = view;
    // The component is present in both runs and only this switch differs, so the scenes compared
    // are otherwise built alike.
    pilot->setOn(withAutopilot);
  }
  engine::Engine engine;
};

void BM_BusStepWithAutopilot(benchmark::State& state) {
  Drive d(state.range(0) != 0);
  // Iterations continue one drive rather than restart it: 1,000 of them cover 20 s of game time.
  for (auto _ : state) d.engine.frame(0.02);
}
BENCHMARK(BM_BusStepWithAutopilot)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
