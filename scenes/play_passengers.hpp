#pragma once
// The passengers of the play scene: figures waiting at the pick-up stops, the node chain they walk
// into the bus, the places inside every garage bus, the buses' sliding doors and the stops' doors.

namespace engine {
class Scene;
}
class MissionManager;
class VehicleManager;

namespace scenes {

// Adds the passenger templates to the mission's PassangerManager, the door and waiting places to
// the stop template, the boarding parts to every vehicle and the boarding itself to the mission.
// Call after the stop template has its MissionInfo.
void buildPlayPassengers(engine::Scene& scene, MissionManager& mm, VehicleManager& vm);

}  // namespace scenes
