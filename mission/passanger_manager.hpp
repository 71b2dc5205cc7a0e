#pragma once
// Counts the passengers at the current stop for the delivery panel and turns the camera to them.
// One per play scene. The walking passengers (ambient/single_player.hpp) report to it; it reaches
// their fields by the names they are bound under, since the walkers build on the mission.

#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"

class MissionInfo;

class PassangerManager : public engine::Component {
  ENGINE_COMPONENT(PassangerManager)
 public:
  ~PassangerManager() override;

  static PassangerManager* instance;  // the live counter of the play scene, or null

  int Sitposition = 0;                             // carried by the component
  std::vector<engine::GameObject*> PassangerPref;  // passenger templates (inactive walker figures)
  std::vector<engine::GameObject*> PassangerList;  // the passengers AllPassangerDrop handles
  bool PickPass = false;                           // carried by the component
  bool AutoPick = true;                            // carried by the component
  int PickCountUI = 0;                             // passengers counted on screen at the current stop
  int PickCount = 0;                               // cleared at every stop
  int DropCount = 0;                               // cleared at every stop and by AllPassangerDrop(false)
  int PickCountTotal = 0;                          // carried by the component
  int DropCountTotal = 0;                          // carried by the component
  int sitPassCount = 0;                            // seated passengers marked for drop-off
  float waitPassTime = 0.2f;                       // seconds; carried by the component
  bool VehicleStandMove = false;                   // carried by the component

  // A walker reached its first redirecting node: one more passenger on screen; the camera turns
  // to the passengers one second after the first of a burst.
  void PickCountForUI();
  // Seated passengers: marked with the current stop (true), or unmarked and listed in the
  // mission's usedValues by their index in PassangerList (false).
  void AllPassangerDrop(bool IsAllDrop);
  // Places a passenger waiting at `stop`: a clone of template `templateIndex` at the stop's spawn
  // slot `slot`, marked with the stop's mid in its SpawnPointNum and added to PassangerList.
  // Returns the clone, or null when the template or the slot does not exist.
  engine::GameObject* waitAtStop(MissionInfo& stop, int templateIndex, int slot);

  void awake() override;
  ENGINE_NAMED(PassangerManager);

 private:
  void InvokeCamera();
  bool IsPicking = false;  // carried by the component
};
