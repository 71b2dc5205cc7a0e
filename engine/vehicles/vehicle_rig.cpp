/*
 * Turns a handling table and a layout into scene objects, working from the root's body to the
 * chassis box, then the wheels, then the controller. One running index ties each VehicleWheel to
 * its volume object and its drawn wheel. The finished list moves into the controller together with
 * a copy of the tuning.
 */
#include "engine/vehicles/vehicle_rig.hpp"

#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/vehicles/player_drive_input.hpp"

namespace engine {

VehicleController& buildVehicleRig(Scene& scene, GameObject& root, const VehicleHandling& handling,
                                   const VehicleRigLayout& layout) {
  auto& rb = root.addComponent<RigidBody>();
  rb.mass = handling.mass;
  rb.centerOfMass = handling.centerOfMass;
  rb.group = layout.group;
  rb.angularDamping = 0.1f;

  GameObject& body = scene.createObject(layout.bodyName, &root);
  // The box is placed by its centre, so half its height is added: 0.4 + 2.6 / 2 = 1.7 m leaves the
  // underside at 0.4 m.
  body.transform().setLocalPosition({0, layout.bodyBottom + layout.bodySize.y / 2, 0});
  body.addComponent<BoxCollider>().size = layout.bodySize;
  body.getComponent<BoxCollider>()->friction = 0.5f;

  std::vector<VehicleWheel> wheels;
  int index = 0;
  for (std::size_t a = 0; a < layout.axles.size(); ++a) {
    for (float side : {-1.0f, 1.0f}) {
      VehicleWheel w;
      // The default track of 2 m gives x = -1 and 1; a centre one radius up makes the wheel touch
      // the ground at y = 0.
      w.position = {side * layout.track / 2, handling.wheelRadius, layout.axles[a]};
      w.steer = a == 0;
      w.drive = a > 0;
      w.handbrake = a > 0;
      if (!layout.visualPrefix.empty()) w.visual = layout.visualPrefix + std::to_string(index);
      const std::string volumeName = "WheelVolume" + std::to_string(index);
      GameObject& vol = scene.createObject(volumeName, &root);
      if (!layout.wheelTag.empty()) vol.setTag(layout.wheelTag);
      vol.transform().setLocalPosition(w.position);
      if (layout.wheelTriggers) {
        auto& sphere = vol.addComponent<SphereCollider>();
        sphere.radius = handling.wheelRadius * 0.6f;
        sphere.isTrigger = true;
        sphere.group = collision_group::kWheel;
      }
      w.volume = volumeName;
      wheels.push_back(w);
      ++index;
    }
  }
  auto& controller = root.addComponent<VehicleController>();
  controller.handling = handling;
  controller.wheels = std::move(wheels);
  controller.groundMask = layout.groundMask;
  controller.driver = &root.addComponent<PlayerDriveInput>();
  return controller;
}

}  // namespace engine
