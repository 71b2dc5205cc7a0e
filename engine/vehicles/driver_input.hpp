#pragma once
// What a driver asks of a vehicle in one physics step, and the interface of whoever drives it: the
// player's devices (PlayerDriveInput), an AI driver or an autopilot. A VehicleController asks its
// `driver` once at the start of every physics step, before it reverses, shifts or applies forces,
// so a driver never races the controller for the step's inputs.

#include <optional>

namespace engine {

// One step's driver inputs.
struct DriverInput {
  float gas = 0;           // [0, 1] accelerator
  float brake = 0;         // [0, 1] brake pedal (the throttle while reversing)
  float steer = 0;         // [-1, 1] left .. right
  bool handBrake = false;  // holds the wheels marked `handbrake`
  bool boost = false;      // more drive force while held
};

// Whoever drives a vehicle. Owned by the driver; the controller only keeps a pointer, which the
// driver clears before it goes.
class DriverInputSource {
 public:
  virtual ~DriverInputSource() = default;
  // This step's inputs, or nothing to leave the controller's inputs as they were last written
  // (e.g. while the game writes them directly).
  virtual std::optional<DriverInput> nextInput() = 0;
};

// A controller's hold on its driver. A copy (the controller of a cloned vehicle) starts with none:
// the original's driver does not drive the clone; the clone's own driver links itself when it wakes.
class DriverLink {
 public:
  DriverLink() = default;
  DriverLink(const DriverLink&) {}
  DriverLink& operator=(const DriverLink&) {
    m_source = nullptr;
    return *this;
  }
  DriverLink& operator=(DriverInputSource* source) {
    m_source = source;
    return *this;
  }
  operator DriverInputSource*() const { return m_source; }  // null when nobody drives
  DriverInputSource* operator->() const { return m_source; }

 private:
  DriverInputSource* m_source = nullptr;
};

}  // namespace engine
