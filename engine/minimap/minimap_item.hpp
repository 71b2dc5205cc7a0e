#pragma once
// One mark on the minimap: its object's position drawn as a dot of `color`, while shown. The stops,
// the player's vehicle and anything else the game wants on the map carry one.

#include "engine/core/vec3.hpp"
#include "engine/scene/component.hpp"

namespace engine {

class MinimapItem : public Component {
  ENGINE_COMPONENT(MinimapItem)
 public:
  MinimapItem() = default;

  Color color{1, 1, 1, 1};  // the mark's colour, RGBA in [0, 1]
  float size = 10;          // diameter of the mark, pixels of the reference 1920 x 1080 screen
  bool shown = false;       // drawn only while true (and while the object is active)
  bool pointer = false;     // drawn as an arrow along the object's heading instead of a dot
  bool keepOnEdge = false;  // off the map it stays on the map's rim, pointing the way to it

  // The game's two operations on an item: its icon colour, and show or hide.
  void setColor(Color c) { color = c; }
  void show(bool on) { shown = on; }
  // Shown and on an active object, enabled.
  bool visible() const { return shown && isActiveAndEnabled(); }
  ENGINE_NAMED(MinimapItem);
};

}  // namespace engine
