#pragma once
// Switches a top-down view (a camera object that also carries the grab behaviour) on and off, for
// arranging objects with the pointer before driving.

#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"

namespace engine {
class GameObject;
}

class TopDownView : public engine::Component {
  ENGINE_COMPONENT(TopDownView)
 public:
  engine::GameObject* view = nullptr;  // the camera object; inactive while the view is off
  engine::GameObject* enterControl = nullptr;  // shown while the view is off (opens it), if any
  engine::GameObject* leaveControl = nullptr;  // shown while the view is on (closes it), if any

  // On (true) makes the view the drawing camera and lets the pointer grab; off hands back.
  void Show(bool on);
  bool Shown() const;
  ENGINE_NAMED(TopDownView);
};
