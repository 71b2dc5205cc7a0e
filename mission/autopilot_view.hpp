#pragma once
// What the autopilot reads of a level in play. The play scene implements it over its mission
// controller; tests implement it over a small fixture. Every answer is about the present moment;
// nothing here changes the game.

#include <string>
#include <vector>

#include "engine/core/vec3.hpp"

namespace engine {
class VehicleController;
}

// The place the autopilot drives to next.
struct AutopilotTarget {
  bool exists = false;      // false: nothing left to drive to
  engine::Vec3 point;       // world metres; a stop zone's centre when isStop
  bool isStop = false;      // a zone to come to rest in (a pick-up stop or the finish)
  float heading = 0;        // the zone's long axis, degrees about +Y (0 faces +Z, 90 faces +X)
  float length = 16;        // the zone's length along its heading, metres
};

// The names the cabin buttons answer to: an object's name or its bound operation as the console's
// `tap` accepts it ("MissionManager.EngineActive").
struct AutopilotButtons {
  std::string engine;         // starts or stops the engine
  std::string belt;           // fastens or opens the seat belt
  std::string handBrake;      // applies or releases the hand brake
  std::string tutorialClose;  // closes the engine tutorial
};

class AutopilotView {
 public:
  virtual ~AutopilotView() = default;

  // The bus being driven (its pose, speed, steering and wheels), or null before it is set up.
  virtual engine::VehicleController* bus() const = 0;
  // The level's route from the start through every stop to the finish, world metres.
  virtual std::vector<engine::Vec3> route() const = 0;
  // The same route written into `out`, whose storage is reused: for a caller that asks every step.
  virtual void fillRoute(std::vector<engine::Vec3>& out) const { out = route(); }
  // Where to go next: the next pick-up stop, then the finish.
  virtual AutopilotTarget nextTarget() const = 0;

  virtual bool engineRunning() const = 0;     // the engine runs (not merely starting)
  virtual bool beltFastened() const = 0;      // the seat belt is fastened
  virtual bool handBrakeOn() const = 0;       // the hand brake holds the bus
  virtual bool tutorialShowing() const = 0;   // the engine tutorial is open (the game is paused)
  virtual bool deliveryRunning() const = 0;   // a stop's delivery bar is filling
  virtual bool levelComplete() const = 0;     // the level is finished
  virtual bool levelFailed() const = 0;       // the level has failed (and not been continued)
  virtual AutopilotButtons buttons() const = 0;
};
