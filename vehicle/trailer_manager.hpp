#pragma once
// The trailer record of a vehicle that can pull one: the trailer and the loads it can carry, one
// shown at a time.

#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"

class TrailerManager : public engine::Component {
  ENGINE_COMPONENT(TrailerManager)
 public:
  engine::GameObject* Trailer = nullptr;           // the trailer object
  std::vector<engine::GameObject*> PlayerLoader;   // loads carried on the trailer
  int CurrentTrailer = 0;                          // number of the load shown

  // Shows load `load` on the trailer.
  void SetTrailer(int load);
  // Trailer on; every load off but PlayerLoader[CurrentTrailer] (nothing for a number out of range).
  void TrailerActive();
  // Straightens the trailer behind the vehicle (scenes with trailers only).
  void resetTrailer();
  ENGINE_NAMED(TrailerManager);
};
