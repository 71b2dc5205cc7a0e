#pragma once
// A towed trailer drawn behind its vehicle: the component sits on the trailer object, a child of
// the vehicle placed at the hitch, and swings it about the hitch the way a towed axle follows
// (the axle point is dragged along the hitch's path). Zeroing the trailer's local rotation
// straightens it; the swing goes on from there.

#include "engine/core/vec3.hpp"
#include "engine/scene/component.hpp"

namespace engine {

class TrailerHitch : public Component {
  ENGINE_COMPONENT(TrailerHitch)
 public:
  TrailerHitch() { setHooks(kLateUpdate); }

  float axleDistance = 3;  // metres from the hitch back to the trailer's axle
  float maxAngle = 75;     // degrees the trailer may swing either way

  void onEnable() override;
  void lateUpdate() override;

 private:
  Vec3 m_axle;          // world position of the axle last frame
  Quat m_lastLocal;     // local rotation set last frame (a change from outside restarts the swing)
  bool m_placed = false;
};

}  // namespace engine
