/*
 * Describes a sphere collider's shape to the physics code, built afresh from the radius field on
 * each call, so it holds the value at that moment.
 */
#pragma once
// A sphere-shaped collider.

#include "engine/physics/collider.hpp"
#include "engine/scene/name_table.hpp"

namespace engine {

class SphereCollider : public Collider {
  ENGINE_COMPONENT(SphereCollider)
 public:
  float radius = 0.5f;  // metres

  ShapeDesc shapeDesc() const override {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Sphere;
    d.radius = radius;
    return d;
  }
  ENGINE_NAMES_INLINE(SphereCollider) {
    ENGINE_FIELD(isTrigger);
    ENGINE_FIELD(radius);
  }
};

}  // namespace engine
