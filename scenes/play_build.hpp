#pragma once
// The play scene's builders, one per file: the town, the vehicles and the driving controls.

#include <vector>

#include "engine/core/vec3.hpp"
#include "engine/scene/scene.hpp"

class VehicleManager;

namespace scenes {

// Where the chosen vehicle stands when the scene starts, facing +Z along the main road.
inline constexpr engine::Vec3 kPlayStart{3, 0, -60};

// Every garage vehicle (inactive, in garage order) with its parts, camera configuration and
// handling, the coach's luggage trailer, the cargo car templates, and the VehicleManager, whose
// cargo cars park at `cargoSlots` (the town's).
VehicleManager& buildPlayVehicles(engine::Scene& scene, const std::vector<engine::Transform*>& cargoSlots);
// The on-screen pedals, steering buttons, hand brake, camera button and steering wheel, under
// `parent` (the driving panel when the shell has one).
void buildDrivingControls(engine::Scene& scene, engine::GameObject& parent);

}  // namespace scenes
