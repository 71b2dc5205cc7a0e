#pragma once
// Drives the current level as a careful player would, through the same controls a player uses:
// it taps the cabin buttons by name (close the engine tutorial, start the engine, fasten the belt,
// release the hand brake) and holds the keyboard's arrow keys to steer, accelerate and brake. It
// never moves the bus or writes the mission's state.
//
// Each physics step it follows the level's route with pure-pursuit steering (the look-ahead grows
// with speed), plans its speed so that it slows for curves and comes to rest centred in each stop
// zone, and holds still while a delivery runs. Cabin taps happen once per frame, so that the
// tutorial, which pauses the game, can be closed.

#include <memory>
#include <string>

#include "engine/core/vec3.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"
#include "mission/autopilot_route.hpp"
#include "mission/autopilot_view.hpp"

class Autopilot : public engine::Component {
  ENGINE_COMPONENT(Autopilot)
 public:
  Autopilot() { setHooks(kUpdate | kFixedUpdate); }

  // --- Tuning ---
  float cruiseSpeed = 36;         // speed units (3 × m/s) on straight road
  float cornerSpeed = 10;         // speed units, the slowest it takes the sharpest corner
  float lateralAccel = 1.2f;      // m/s² allowed sideways in a curve
  float brakeDecel = 1.2f;        // m/s² planned deceleration: it brakes early and gently
  float lookAheadBase = 5;        // metres of look-ahead at a standstill
  float lookAheadPerSpeed = 0.5f; // metres of look-ahead per m/s
  float cornerMargin = 1.05f;     // the route's corners are rounded to this × the bus's tightest circle
  float creepSpeed = 4;           // speed units for the last metres before a stop
  float speedBand = 0.8f;         // speed units around the plan where it neither brakes nor accelerates
  float releaseSpeed = 1;         // speed units below which it lets go of the brake at a stop
  int tapGapSteps = 10;           // physics steps between two cabin taps
  int engineWaitSteps = 150;      // physics steps before an engine tap is repeated

  std::shared_ptr<AutopilotView> view;  // what it reads of the level (set by the scene)

  // Switches the autopilot on or off; switched off it lets go of every key it holds.
  void setOn(bool on);
  bool isOn() const { return m_on; }
  // What it is doing: "off", "waiting", "tutorial", "engine", "belt", "handbrake", "driving",
  // "stopping", "reversing", "delivery", "complete", "failed".
  const std::string& phase() const { return m_phase; }
  // Distance along the route of the bus's wheel centre, metres.
  float progress() const { return m_progress; }

  void update() override;
  void fixedUpdate() override;
  void onDisable() override;
  ENGINE_NAMED(Autopilot);

 private:
  struct Keys {
    bool gas = false, brake = false, left = false, right = false;
  };
  struct BusFrame {  // the bus on the ground plane
    engine::Vec3 centre;   // midway between the first and last axle, world metres
    engine::Vec3 rear;     // the middle of the rear axles, world metres
    engine::Vec3 forward;  // unit, on the ground plane
    engine::Vec3 right;    // unit, on the ground plane
    float wheelbase = 6;   // front axle to rear axle middle, metres
  };

  bool cabinReady();             // taps what is missing; true when the bus may drive
  bool tap(const std::string& name);
  Keys drive(const AutopilotTarget& target);
  BusFrame busFrame() const;
  void refreshRoute();
  float turningRadius() const;  // metres
  void trackProgress(const BusFrame& bus);
  float plannedSpeed(float stopDistance) const;  // speed units
  float steerTarget(const BusFrame& bus, engine::Vec3 aim) const;  // -1..1
  bool steerKey(float target, bool& left, bool& right);
  void pressBrake(Keys& keys) const;
  void hold(const Keys& keys);
  void releaseKeys();
  void setPhase(const char* phase) { m_phase = phase; }

  bool m_on = false;
  std::string m_phase = "off";
  AutopilotRoute m_route;
  std::size_t m_routeSize = 0;
  engine::Vec3 m_routeFirst, m_routeLast;  // to tell when the view's route changes
  std::vector<engine::Vec3> m_routePoints;  // the view's route as last asked for (storage reused)
  bool m_tracking = false;
  float m_progress = 0;
  engine::Vec3 m_stopPoint;
  bool m_hasStop = false;
  bool m_backingUp = false;
  float m_stopArc = 0;
  float m_steer = 0;        // the steering the controller has reached from our keys, -1..1
  long long m_steps = 0;    // physics steps while on
  long long m_lastTap = -1000000;
  long long m_lastEngineTap = -1000000;
  Keys m_held;
};
