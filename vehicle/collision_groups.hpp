#pragma once
// The game's kinds of body in the physics world, beside the engine's own groups: the player's
// buses, traffic and cargo cars, and walkers. Bits from the range the engine leaves free.

#include <cstdint>

#include "engine/physics/collision_groups.hpp"

namespace game_group {

inline constexpr std::uint32_t kVehicle = engine::collision_group::kFirstFree << 0;    // the player's vehicle bodies
inline constexpr std::uint32_t kCar = engine::collision_group::kFirstFree << 1;        // traffic and cargo cars
inline constexpr std::uint32_t kPedestrian = engine::collision_group::kFirstFree << 2;  // walkers

// What the wheel rays of the game's vehicles stand on: solid ground, roads and other vehicles,
// never triggers, walkers or wheel volumes.
inline constexpr std::uint32_t kWheelRayMask = engine::collision_group::kDefault | engine::collision_group::kStatic |
                                               engine::collision_group::kRoad | kVehicle | kCar;

}  // namespace game_group
