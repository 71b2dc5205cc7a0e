#pragma once
// A flat floor, the first garage bus as the play scene builds it (six wheels, engine off, hand
// brake on, keyboard driving), a cabin whose buttons switch engine, belt and hand brake, stop zones
// that count wheel volumes and take a standstill the way a stop does, and a view of all that for
// the autopilot.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math_util.hpp"
#include "engine/engine.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/name_table.hpp"
#include "engine/ui/button.hpp"
#include "engine/vehicles/vehicle_rig.hpp"
#include "mission/autopilot.hpp"
#include "scenes/bus_model.hpp"
#include "scenes/vehicle_catalog.hpp"

namespace test {

// The cabin's switches, reached through bound buttons by operation name as a player's taps are.
class FakeCabin : public engine::Component {
  ENGINE_COMPONENT(FakeCabin)
 public:
  engine::VehicleController* bus = nullptr;
  bool belt = false;
  bool tutorial = false;
  std::vector<std::string> taps;  // operations in the order they were tapped

  bool handBrake() const { return bus->gameObject().getComponent<engine::RigidBody>()->isKinematic(); }
  void EngineActive() {
    taps.push_back("engine");
    bus->KillOrStartEngine();
  }
  void SeatActive() {
    taps.push_back("belt");
    belt = !belt;
  }
  void VehicleActive() {
    taps.push_back("handbrake");
    auto* rb = bus->gameObject().getComponent<engine::RigidBody>();
    rb->setKinematic(!rb->isKinematic());
  }
  // Closing the tutorial resumes the game and starts the engine, as the game's tutorial does.
  void EngineTutorial(bool active) {
    taps.push_back(active ? "tutorial open" : "tutorial close");
    tutorial = active;
    engine().time().setTimeScale(active ? 0.0f : 1.0f);
    if (!active && !bus->engineRunning) bus->KillOrStartEngine();
  }
  ENGINE_NAMES_INLINE(FakeCabin) {
    ENGINE_OP(EngineActive);
    ENGINE_OP(SeatActive);
    ENGINE_OP(VehicleActive);
    ENGINE_OP(EngineTutorial);
  }
};

// A stop zone: counts the wheel volumes inside it and is reached by a standstill with six inside
// (the speed rounded to a whole number is 0).
class FakeStop : public engine::Component {
  ENGINE_COMPONENT(FakeStop)
 public:
  engine::VehicleController* bus = nullptr;
  int wheels = 0;
  bool reached = false;
  int wheelsWhenReached = 0;
  float speedWhenReached = -1;

  void onTriggerEnter(const engine::Contact& c) override {
    if (c.other && c.other->tag() == "wheel") ++wheels;
  }
  void onTriggerExit(const engine::Contact& c) override {
    if (c.other && c.other->tag() == "wheel") --wheels;
  }
  void onTriggerStay(const engine::Contact&) override {
    if (reached || wheels < 6 || engine::roundToInt(bus->speed) != 0) return;
    reached = true;
    wheelsWhenReached = wheels;
    speedWhenReached = bus->speed;
  }
};

struct StopPlace {
  engine::Vec3 centre;
  float heading = 0;  // degrees about +Y, 0 faces +Z
};

class FakeView : public AutopilotView {
 public:
  engine::VehicleController* vehicle = nullptr;
  FakeCabin* cabin = nullptr;
  std::vector<engine::Vec3> path;
  std::vector<FakeStop*> stops;
  std::vector<StopPlace> places;
  int deliverySteps = 0;  // steps a delivery lasts after each stop but the last
  int deliveryLeft = 0;   // steps left of the running delivery
  std::size_t served = 0;
  bool failed = false;  // the level has failed (set by the test)

  // Called once per step by the test: a reached stop starts its delivery, the last one ends the level.
  void step() {
    if (deliveryLeft > 0) --deliveryLeft;
    if (served < stops.size() && stops[served]->reached) {
      ++served;
      if (served < stops.size()) deliveryLeft = deliverySteps;
    }
  }

  engine::VehicleController* bus() const override { return vehicle; }
  std::vector<engine::Vec3> route() const override { return path; }
  AutopilotTarget nextTarget() const override {
    AutopilotTarget t;
    if (served >= stops.size()) return t;
    t.exists = true;
    t.isStop = true;
    t.point = places[served].centre;
    t.heading = places[served].heading;
    t.length = 16;
    return t;
  }
  bool engineRunning() const override { return vehicle->engineRunning; }
  bool beltFastened() const override { return cabin->belt; }
  bool handBrakeOn() const override { return cabin->handBrake(); }
  bool tutorialShowing() const override { return cabin->tutorial; }
  bool deliveryRunning() const override { return deliveryLeft > 0; }
  bool levelComplete() const override { return !stops.empty() && served >= stops.size(); }
  bool levelFailed() const override { return failed; }
  AutopilotButtons buttons() const override {
    return {"FakeCabin.EngineActive", "FakeCabin.SeatActive", "FakeCabin.VehicleActive", "FakeCabin.EngineTutorial false"};
  }
};

struct Course {
  std::vector<engine::Vec3> route;
  std::vector<StopPlace> stops;  // the last one is the finish
  engine::Vec3 start;            // where the bus stands
  float startHeading = 0;        // degrees about +Y
  bool tutorial = false;         // the engine tutorial is open at the start
  int deliverySteps = 0;
};

class AutopilotTest : public ::testing::Test {
 protected:
  void TestBody() override {}
 public:
  // Builds the course in a fresh engine, the autopilot switched on.
  void build(const Course& course) {
    game = std::make_unique<engine::Engine>();
    game->prefs().openInMemory();
    game->scenes().registerScene(0, "Test", [this, course](engine::Scene& s) { buildScene(s, course); });
    game->scenes().loadScene(0);
    engine::Scene& s = *game->activeScene();
    bus = s.find("Bus")->getComponent<engine::VehicleController>();
    bus->ControllerStart();
    cabin = s.findComponent<FakeCabin>();
    cabin->bus = bus;
    view = std::make_shared<FakeView>();
    view->vehicle = bus;
    view->cabin = cabin;
    view->path = course.route;
    view->places = course.stops;
    view->deliverySteps = course.deliverySteps;
    for (FakeStop* stop : s.findComponents<FakeStop>()) {
      stop->bus = bus;
      view->stops.push_back(stop);
    }
    if (course.tutorial) cabin->EngineTutorial(true);
    cabin->taps.clear();
    pilot = s.findComponent<Autopilot>();
    pilot->view = view;
    pilot->setOn(true);
  }

  // One frame of one physics step.
  void tick() {
    game->frame(0.02);
    view->step();
  }
  // Runs until `done` or `maxSteps`; calls `each` after every step.
  template <typename Done, typename Each>
  int runUntil(int maxSteps, Done done, Each each) {
    for (int i = 0; i < maxSteps; ++i) {
      tick();
      each();
      if (done()) return i + 1;
    }
    return maxSteps;
  }
  engine::Vec3 busPosition() const { return bus->transform().position(); }

  std::unique_ptr<engine::Engine> game;
  engine::VehicleController* bus = nullptr;
  FakeCabin* cabin = nullptr;
  Autopilot* pilot = nullptr;
  std::shared_ptr<FakeView> view;

 private:
  static void buildScene(engine::Scene& s, const Course& course) {
    using namespace engine;
    GameObject& g = s.createObject("Ground");
    g.setTag("Finish");
    g.transform().setPosition({0, -0.5f, 0});
    g.addComponent<BoxCollider>().size = {1000, 1, 1000};

    const scenes::VehicleEntry& e = scenes::VehicleCatalog::standard().vehicles.at(0);
    GameObject& v = s.createObject("Bus");
    v.transform().setPose(course.start, Quat::angleAxis(course.startHeading, Vec3::up()));
    VehicleRigLayout layout;
    layout.bodySize = {e.look.width, e.look.height - 0.45f, e.look.length};
    layout.bodyBottom = 0.45f;
    layout.axles = scenes::busAxlePositions(e.look);
    layout.track = 2 * scenes::busWheelX(e.look);
    VehicleController& c = buildVehicleRig(s, v, e.handling, layout);
    c.engineTorque = static_cast<float>(e.config.engine);
    c.highspeedsteerAngle = static_cast<float>(e.config.steer);
    c.brake = static_cast<float>(e.config.brake);
    c.runEngineAtAwake = false;
    c.autoReverse = true;
    v.getComponent<RigidBody>()->setKinematic(true);  // the hand brake is on

    GameObject& cab = s.createObject("Cabin");
    FakeCabin& fc = cab.addComponent<FakeCabin>();
    const std::vector<std::pair<std::string, std::vector<std::string>>> ops = {
        {"EngineActive", {}}, {"SeatActive", {}}, {"VehicleActive", {}}, {"EngineTutorial", {"false"}}};
    for (const auto& [op, args] : ops) {
      GameObject& b = s.createObject(op + "Button", &cab);
      b.addComponent<Button>().onClick.push_back(Binding{&fc, op, args});
    }
    for (std::size_t i = 0; i < course.stops.size(); ++i) {
      GameObject& z = s.createObject("Stop" + std::to_string(i));
      z.transform().setPose(course.stops[i].centre + Vec3{0, 1, 0},
                            Quat::angleAxis(course.stops[i].heading, Vec3::up()));
      auto& box = z.addComponent<BoxCollider>();
      box.isTrigger = true;
      box.size = {4, 2, 16};
      z.addComponent<FakeStop>();
    }
    s.createObject("Autopilot").addComponent<Autopilot>();
  }
};

}  // namespace test
