/*
 * Switches the play camera between its views. ChangeCamera() advances a wrapping counter and hands
 * it to ChangeCamera(int), which refreshes distance and height from the vehicle's configuration,
 * turns both follower cameras off, and then enables one of them or attaches the camera to the
 * vehicle. The target is found in start(); until it is set, neither call does anything. The chosen
 * vehicle's mounts and driver figure are looked up through VehicleManager at each change.
 */
#include "vehicle/car_cam_manager.hpp"

#include "engine/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scene.hpp"
#include "engine/vehicles/camera_config.hpp"
#include "engine/vehicles/chase_camera.hpp"
#include "engine/vehicles/orbit_camera.hpp"
#include "vehicle/part_manager.hpp"
#include "vehicle/vehicle_manager.hpp"

CarCamManager* CarCamManager::instance = nullptr;

CarCamManager::~CarCamManager() {
  if (instance == this) instance = nullptr;
}

void CarCamManager::awake() { instance = this; }

void CarCamManager::start() {
  cameraChangeCount = 0;
  carCamera = gameObject().getComponent<engine::ChaseCamera>();
  target = carCamera ? carCamera->playerCar : nullptr;
  orbitScript = gameObject().getComponent<engine::OrbitCamera>();
  if (!orbitScript) {
    orbitScript = &gameObject().addComponent<engine::OrbitCamera>();
    // Added switched off, so that it does not drive the same object as the chase camera before
    // view 5 is chosen.
    orbitScript->setEnabled(false);
  }
  if (target) CamConfig = target->gameObject().getComponent<engine::CameraConfig>();
  else engine().log().line("CarCamManager: no target to film");
}

void CarCamManager::ChangeCamera() {
  if (!target) return;
  ++cameraChangeCount;
  // With a limit of 6 the counter goes 4, 5, 0. A view requested by number does not alter the
  // counter, so the next step continues from the last cycled view.
  if (cameraChangeCount >= cameraNumLimit) cameraChangeCount = 0;
  ChangeCamera(cameraChangeCount);
}

void CarCamManager::ChangeCamera(int view) {
  if (!target) return;
  // Looked up again while still null. Without a configuration, dist and height keep their previous
  // values.
  if (!CamConfig) CamConfig = target->gameObject().getComponent<engine::CameraConfig>();
  VehicleManager* vm = VehicleManager::instance;
  if (CamConfig) {
    const bool trailer = vm && vm->TrailerOn;
    dist = trailer ? CamConfig->distanceTrailer : CamConfig->distance;
    height = trailer ? CamConfig->heightTrailer : CamConfig->height;
    if (carCamera) {
      carCamera->distance = dist;
      carCamera->height = height;
    }
  }
  if (useOrbitCamera && orbitScript) {
    orbitScript->target = target;
    orbitScript->distance = dist;
  }
  // Both followers go off before the switch, so a view has to enable only the one it needs and the
  // mount views are not overridden by either.
  if (orbitScript) orbitScript->setEnabled(false);
  if (carCamera) carCamera->setEnabled(false);
  PartManager* parts = nullptr;
  // Without a valid vehicle number `parts` stays null, and the mount views then receive a null
  // mount.
  if (vm && vm->vehicleNum >= 0 && vm->vehicleNum < static_cast<int>(vm->VehiclePart.size()))
    parts = vm->VehiclePart[static_cast<std::size_t>(vm->vehicleNum)];
  switch (view) {
    case 0:
      if (carCamera) carCamera->setEnabled(true);
      transform().setParent(nullptr, true);
      // The other views leave the field of view as they find it.
      if (auto* cam = gameObject().getComponent<engine::Camera>()) cam->fieldOfView = 60;
      setDriverShown(true);
      break;
    case 1:
      placeOnMount(parts ? parts->CameraPos1 : nullptr, true);
      // This mount is at the driver's seat, so the driver figure is hidden to keep it out of the
      // picture.
      setDriverShown(false);
      break;
    case 2:
      placeOnMount(parts ? parts->CameraPos2 : nullptr, true);
      setDriverShown(true);
      break;
    case 3:
      placeOnMount(parts ? parts->CameraPos3 : nullptr, false);
      setDriverShown(true);
      break;
    case 4:
      placeOnMount(parts ? parts->CameraPos4 : nullptr, false);
      setDriverShown(true);
      break;
    case 5:
      if (useOrbitCamera) {
        if (orbitScript) orbitScript->setEnabled(true);
        transform().setParent(nullptr, true);
      } else {
        // The recursion ends because the counter moves on: from 5 with a limit of 6 it wraps to 0.
        ChangeCamera();  // goes on to view 0
      }
      break;
    default:
      break;  // both followers off, the camera stays where it is
  }
}

void CarCamManager::placeOnMount(engine::Transform* mount, bool relativeToMountParent) {
  if (!target) return;
  // Attached before the pose is set, since the local position and rotation below are meant
  // relative to the vehicle. With no mount the camera is still attached.
  transform().setParent(target, true);
  if (!mount) return;
  if (relativeToMountParent) {
    // The mount's pose relative to its own parent becomes the camera's pose relative to the vehicle.
    transform().setLocalPosition(mount->localPosition());
    transform().setLocalRotation(mount->localRotation());
  } else {
    transform().setPose(mount->position(), mount->rotation());
  }
}

void CarCamManager::setDriverShown(bool shown) {
  // The mission's DriverModel is the chosen vehicle's parts record's driver (filled from it).
  VehicleManager* vm = VehicleManager::instance;
  if (!vm || vm->vehicleNum < 0 || vm->vehicleNum >= static_cast<int>(vm->VehiclePart.size())) return;
  PartManager* parts = vm->VehiclePart[static_cast<std::size_t>(vm->vehicleNum)];
  if (parts && parts->DriverModel) parts->DriverModel->setActive(shown);
}

ENGINE_NAMES(CarCamManager) {
  ENGINE_FIELD(carCamera);
  ENGINE_FIELD(orbitScript);
  ENGINE_FIELD(useOrbitCamera);
  ENGINE_FIELD(cameraNumLimit);
  ENGINE_FIELD(dist);
  ENGINE_FIELD(height);
  ENGINE_FIELD(cameraChangeCount);
  ENGINE_FIELD(target);
  ENGINE_FIELD(CamConfig);
  // One name serves both overloads, told apart by the argument count. A number outside 0 to 5 is
  // accepted and ends in the switch's default case.
  bind.op("ChangeCamera", {0, 1},
          [](CarCamManager& self, const engine::NameTable::Args& args) -> engine::NameTable::OpResult {
            if (args.empty()) {
              self.ChangeCamera();
              return {true, ""};
            }
            int view = 0;
            if (args.size() != 1 || !engine::parseArg(args[0], view))
              return {false, "ChangeCamera takes no argument or a view number"};
            self.ChangeCamera(view);
            return {true, ""};
          });
}
