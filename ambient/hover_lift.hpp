#pragma once
// Holds a flying body's height: each physics step it adds an upward force equal to the body's
// weight, so birds and drones moved by velocity do not sink under gravity.

#include "engine/scene/component.hpp"

namespace engine {
class RigidBody;
}
#include "engine/scene/name_table.hpp"

class HoverLift : public engine::Component {
  ENGINE_COMPONENT(HoverLift)
 public:
  HoverLift() { setHooks(kFixedUpdate); }
  void fixedUpdate() override;
  ENGINE_NAMES_INLINE(HoverLift) {}

 private:
  engine::RigidBody* m_body = nullptr;  // found on the first step (an object keeps its components)
};
