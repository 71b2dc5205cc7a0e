#pragma once
// Where the vehicle set-up calls the mission controller, which a later part of the game provides.
// Each slot is empty until the scene wires it; an empty slot does nothing.

#include <functional>

namespace engine {
class RigidBody;
class Transform;
}  // namespace engine
class PartManager;

struct MissionLink {
  // MissionManager.StartRacePrompt: tells the player what is missing before driving.
  std::function<void()> StartRacePrompt;
  // MissionManager.RevercePlayClip: the looping reversing beep on or off.
  std::function<void(bool active)> RevercePlayClip;
  // Fills MissionManager.PlayerIns, PlayerRB and the parts (lights, mirror, driver) of the chosen vehicle.
  std::function<void(engine::Transform* PlayerIns, engine::RigidBody* PlayerRB, PartManager* parts)> setPlayerVehicle;
};
