#pragma once
// The tuning of a wheeled vehicle: mass, drivetrain, brakes, steering and suspension. Plain data
// with defaults for a 12 m city bus; the game loads it per vehicle from data/vehicles.json.
// Speeds here are in the controller's speed unit (3 × metres per second) unless named otherwise.

#include <string>
#include <vector>

#include "engine/core/vec3.hpp"

namespace engine {

struct VehicleHandling {
  float mass = 11000;                 // kilograms
  Vec3 centerOfMass{0, 0.9f, 0};      // local metres from the vehicle's origin (on the ground)
  float topSpeed = 80;                // speed units; drive force fades to 0 there
  std::vector<float> gearRatios{3.0f, 2.0f, 1.4f, 1.0f};  // torque at the wheels per N·m of engineTorque, per gear
  std::vector<float> upshiftAt{0.25f, 0.45f, 0.7f};       // share of topSpeed where each gear shifts up
  float reverseRatio = 2.5f;          // torque at the wheels per N·m of engineTorque, backwards
  float reverseTopSpeed = 20;         // speed units
  float shiftTime = 0.3f;             // seconds without drive while changing gear
  float brakeForcePerTorque = 2;      // newtons per wheel per N·m of `brake`
  float handbrakeForce = 30000;       // newtons per rear wheel with the on-screen hand brake
  float rollingResistance = 0.012f;   // share of weight resisting rolling (also holds it at rest)
  float dragCoefficient = 3.5f;       // newtons per (m/s)², air drag
  float lowSpeedSteerAngle = 35;      // degrees at standstill
  float highSpeedRef = 60;            // speed units where the angle reaches highspeedsteerAngle
  float steerSpeed = 3;               // steering travel per second, full lock = 1
  float boostFactor = 1.3f;           // drive force multiplier with the boost button
  float wheelRadius = 0.5f;           // metres; drive force at the tyres = wheel torque / wheelRadius
  float suspensionRestLength = 0.4f;  // metres
  float suspensionTravel = 0.25f;     // metres each way
  float suspensionStiffness = 20;     // per unit mass for four wheels (scaled by 4 / wheels)
  float dampingCompression = 1.1f;    // per unit mass
  float dampingRelaxation = 1.9f;     // per unit mass
  float maxSuspensionForce = 150000;  // newtons per wheel
  float frictionSlip = 1.3f;          // tyre grip
  float rollInfluence = 0.05f;        // [0, 1] lower resists rolling over
};

// One wheel of a vehicle, as the scene places it.
struct VehicleWheel {
  Vec3 position;           // wheel centre at design height, local metres
  bool steer = false;      // turned by the steering
  bool drive = false;      // driven by the engine
  bool handbrake = false;  // held by the on-screen hand brake
  std::string visual;      // path below the vehicle of the drawn wheel ("BusModel/Wheel0"), may be empty
  std::string volume;      // path of its trigger volume tagged "wheel", may be empty
};

}  // namespace engine
