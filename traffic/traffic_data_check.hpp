#pragma once
// The checks of the traffic's scene data before the traffic starts, so that nothing runs out of
// range at play time: a direction for the level (and for every level the scene covers), node links
// two deep in that direction from every node, spawn points for every car and usable templates.

#include <string>
#include <vector>

class AiManager;

class TrafficDataCheck {
 public:
  // Every fault of `manager`'s data for the level in its PathDir, one line each; empty when sound.
  static std::vector<std::string> check(const AiManager& manager);
};
