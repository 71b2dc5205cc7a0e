#pragma once
// The boarding at a bus stop, around the mission's stops: when the bus has reached a pick-up stop
// the stop's door and the bus's sliding door open (with the door sound), the bus is held, and the
// passengers waiting at that stop walk a node chain from the pavement through the door to a seat or
// a standing place inside the bus, where they ride along. Once every one of them is aboard the
// doors close, and when the bus door is shut the bus is free to drive on. At the finish every
// passenger aboard leaves the bus and stands on the pavement.
//
// Its parts are found by name under the player's vehicle, in a child "Boarding": "Kerb", "Door",
// "Aisle" (where the chain's three nodes go), "Seat0".. and "Stand0".. (the places inside),
// "SlideDoor", "SlideOpen", "SlideClosed" (the sliding door and its two poses, which become the
// mission's DoorIndex).

#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"

class MissionInfo;
class SinglePlayer;

class PassengerBoarding : public engine::Component {
  ENGINE_COMPONENT(PassengerBoarding)
 public:
  PassengerBoarding();

  std::vector<engine::Transform*> chain;  // the node chain's three nodes: kerb, door, aisle
  float walkerSpeed = 1.4f;               // metres per second given to a passenger who sets off
  float startGap = 0.9f;                  // seconds between two passengers setting off
  float firstStart = 0.8f;                // seconds from the doors opening to the first passenger setting off
  float maxBoarding = 40;                 // seconds after which the doors close on whoever is still outside
  int phase = 0;                          // 0 idle, 1 passengers walking in, 2 doors closing

  // The doors are open or closing: the bus waits.
  bool boarding() const { return phase != 0; }

  void fixedUpdate() override;
  ENGINE_NAMED(PassengerBoarding);

 private:
  void bindVehicle();
  void begin(MissionInfo& stop);
  void walkIn();
  void close();
  void release();
  void alight(MissionInfo& finish);
  void hold();
  void doorSound();
  engine::Transform* place(const char* name, int i) const;
  engine::Transform* nextPlace();

  engine::Transform* m_vehicle = nullptr;  // the vehicle whose parts are bound
  engine::Transform* m_parts = nullptr;    // its "Boarding" child
  MissionInfo* m_stop = nullptr;           // the last stop handled
  std::vector<SinglePlayer*> m_walkers;    // the passengers of the current boarding
  std::vector<bool> m_assigned;            // each one has been given its place inside
  float m_clock = 0;                       // seconds since the doors opened
  float m_closing = 0;                     // seconds since the doors began to close
  int m_placesTaken = 0;                   // places inside given so far
  bool m_held = false;                     // the bus's body is frozen by the boarding
  bool m_brakeBefore = false;              // the body was frozen before the boarding
  bool m_controlsHidden = false;           // the driving controls are hidden by the boarding
  bool m_alighted = false;                 // the passengers have left at the finish
};
