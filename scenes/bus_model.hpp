#pragma once
// A bus drawn from boxes and cylinders: body, stripe, windows, doors, wheels and lamps, in the four
// styles of the garage (city, double, coach, school). Used by the Home garage and the play scene.
//
// The model's origin is on the ground under the middle of the bus, facing +Z (X to its right).
// Named children the game looks for: "Wheel0".."WheelN" (visual wheels, front axle first, left
// before right), "LeftLight", "RightLight" (indicator lamps, off = inactive), "HeadLight1",
// "HeadLight2", "BrakeLights", "DriverModel", "Body" (the painted shell, hollow behind the
// windscreen), "Windscreen" (see-through), "Dashboard" and "CabinWheel" (the driver's cabin).

#include "engine/scene/scene.hpp"
#include "scenes/vehicle_catalog.hpp"

namespace scenes {

// Wheel radius of every bus model, metres.
inline constexpr float kBusWheelRadius = 0.5f;

// Builds the model under `parent` (or at the scene root) and returns its root object "BusModel".
engine::GameObject& buildBusModel(engine::Scene& scene, engine::GameObject* parent, const VehicleLook& look);

// Distance of the wheel centres from the middle (local X, metres): the tyres stand out of the body.
float busWheelX(const VehicleLook& look);

// The driver's eye height above the ground (metres) in a bus of `look`.
float busEyeHeight(const VehicleLook& look);
// How far behind the front of the driver's cabin the driver's eye is (metres along -Z).
inline constexpr float kBusEyeBehindFront = 1.1f;
// The front of the driver's cabin (local Z, metres): the windscreen (behind the hood of a school bus).
float busCabinFront(const VehicleLook& look);

// Axle positions along the bus (local Z, metres from the middle), front first, for `look`.
std::vector<float> busAxlePositions(const VehicleLook& look);

}  // namespace scenes
