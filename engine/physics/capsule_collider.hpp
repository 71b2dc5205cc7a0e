#pragma once
// A capsule along the object's local Y axis (walkers).

#include "engine/physics/collider.hpp"
#include "engine/scene/name_table.hpp"

namespace engine {

class CapsuleCollider : public Collider {
  ENGINE_COMPONENT(CapsuleCollider)
 public:
  float radius = 0.3f;  // metres
  float height = 1.8f;  // total height including the caps, metres

  ShapeDesc shapeDesc() const override {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Capsule;
    d.radius = radius;
    d.height = height;
    return d;
  }
  ENGINE_NAMES_INLINE(CapsuleCollider) {
    ENGINE_FIELD(isTrigger);
    ENGINE_FIELD(radius);
    ENGINE_FIELD(height);
  }
};

}  // namespace engine
