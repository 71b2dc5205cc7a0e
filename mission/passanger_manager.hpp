#pragma once
// Counts the passengers at the current stop for the delivery panel and turns the camera to them.
// One per play scene. The walking passengers report to it; until they walk, its lists stay empty.

#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"

class PassangerManager : public engine::Component {
  ENGINE_COMPONENT(PassangerManager)
 public:
  ~PassangerManager() override;

  static PassangerManager* instance;  // the live counter of the play scene, or null

  int Sitposition = 0;                             // carried by the component
  std::vector<engine::GameObject*> PassangerPref;  // passenger templates (only their count is used)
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
  // Marks the seated passengers for drop-off at the current stop (true) or clears the marks.
  void AllPassangerDrop(bool IsAllDrop);

  void awake() override;
  ENGINE_NAMED(PassangerManager);

 private:
  void InvokeCamera();
  bool IsPicking = false;  // carried by the component
};
