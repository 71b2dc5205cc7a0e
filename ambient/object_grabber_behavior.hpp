#pragma once
// Drags the object pressed with the pointer, when it has a rigid body, to the pointer's ground
// point in every frame in which the held pointer moved. Whichever object carries this component,
// the pressed object is the one moved.

#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"

class ObjectGrabberBehavior : public engine::Component {
  ENGINE_COMPONENT(ObjectGrabberBehavior)
 public:
  float dragFactor = 1;  // kept for the scene; the drag follows the pointer exactly

  ObjectGrabberBehavior() { setHooks(kUpdate); }
  void update() override;
  ENGINE_NAMED(ObjectGrabberBehavior);
};
