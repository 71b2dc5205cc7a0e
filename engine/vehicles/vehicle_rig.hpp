#pragma once
// Builds the physical parts of a wheeled vehicle under a root object: the RigidBody, a chassis
// volume object named "body", one volume object per wheel (a trigger tagged "wheel" unless the
// layout says otherwise), and the VehicleController with its wheels and the PlayerDriveInput as
// its driver (idle while the controller is AI-driven). The drawn model is the caller's.

#include <string>
#include <vector>

#include "engine/physics/collision_groups.hpp"
#include "engine/scene/scene.hpp"
#include "engine/vehicles/vehicle_controller.hpp"

namespace engine {

struct VehicleRigLayout {
  Vec3 bodySize{2.5f, 2.6f, 11};  // chassis box, metres
  float bodyBottom = 0.4f;        // height of the chassis underside above the ground, metres
  std::vector<float> axles{3.0f, -2.2f, -3.6f};  // local Z of each axle, front first
  float track = 2.0f;             // distance between left and right wheel centres, metres
  std::string visualPrefix;       // drawn wheels are visualPrefix + index ("BusModel/Wheel"), empty for none
  std::uint32_t group = collision_group::kDefault;  // the body's collision group
  std::uint32_t groundMask = collision_group::kWheelRayMask;  // groups its wheel rays stand on
  std::string bodyName = "body";   // name of the chassis volume (what zones that look for the player's body see)
  std::string wheelTag = "wheel";  // tag of the wheel volumes (what stop zones count); empty: untagged
  // Each wheel volume carries a small trigger sphere (what stop zones count). Without it the
  // volume objects still follow their wheels (they mark where the wheels are) but cost the
  // physics nothing: for vehicles no zone counts.
  bool wheelTriggers = true;
};

// Adds everything to `root` (which should stand on the ground, facing +Z) and returns the controller.
// Wheels are numbered axle by axle, left before right; the first axle steers, the others drive and
// hold the hand brake.
VehicleController& buildVehicleRig(Scene& scene, GameObject& root, const VehicleHandling& handling,
                                   const VehicleRigLayout& layout);

}  // namespace engine
