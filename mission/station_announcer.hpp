#pragma once
// Plays the cabin's sounds at the moments of a drive, through the mission controller's own
// operations: the welcome when the engine first runs, the door sound while passengers board at
// a stop, "mind the doors" as the delivery ends, and the next-stop call once the bus drives off.

#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"

class StationAnnouncer : public engine::Component {
  ENGINE_COMPONENT(StationAnnouncer)
 public:
  StationAnnouncer();

  int WelcomeClip = 0;      // announcement played when the engine first runs
  int NextStopClip = 1;     // announcement played when the bus drives off from a stop
  int MindDoorsClip = 2;    // announcement played as the doors close after boarding
  float DriveOffSpeed = 5;  // speed units above which the bus has driven off

  void update() override;
  ENGINE_NAMED(StationAnnouncer);

 private:
  bool m_welcomed = false;  // the welcome has played
  bool m_boarding = false;  // the delivery panel was open last frame
  bool m_leaving = false;   // a delivery ended and the bus has not driven off yet
};
