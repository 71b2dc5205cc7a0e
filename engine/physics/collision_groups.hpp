#pragma once
// Collision filter bits of the physics world. A collider has a group (what it is) and a mask (what
// it meets); two colliders meet when each one's group is in the other's mask. Ray casts take a mask
// of groups. The low bits match Bullet's own default, static and kinematic groups; the engine's own
// groups sit at bits 9 to 11. Bits 6 to 8 and from 12 up are free for the game's own kinds of
// body (the first bits Bullet leaves to its users start at 6).

#include <cstdint>

namespace engine::collision_group {

inline constexpr std::uint32_t kDefault = 1u << 0;     // dynamic bodies with no group of their own
inline constexpr std::uint32_t kStatic = 1u << 1;      // colliders without a rigid body (ground, walls)
inline constexpr std::uint32_t kKinematic = 1u << 2;   // reserved: Bullet's kinematic group
inline constexpr std::uint32_t kFirstFree = 1u << 6;   // the lowest bit the game may use
inline constexpr std::uint32_t kTrigger = 1u << 9;     // trigger volumes (stops, zones)
inline constexpr std::uint32_t kRoad = 1u << 10;       // drivable surfaces that are not plain static
inline constexpr std::uint32_t kWheel = 1u << 11;      // wheel volumes: seen by triggers, skipped by wheel rays
inline constexpr std::uint32_t kAll = 0x7fffffffu;     // every group

// What a trigger meets by default: everything but static colliders and other triggers (the road's
// huge bounds would otherwise overlap every trigger).
inline constexpr std::uint32_t kTriggerMask = kAll & ~(kStatic | kTrigger);
// What a vehicle's wheel rays stand on unless it is given its own mask: everything solid, never
// triggers or wheel volumes.
inline constexpr std::uint32_t kWheelRayMask = kAll & ~(kKinematic | kTrigger | kWheel);

}  // namespace engine::collision_group
