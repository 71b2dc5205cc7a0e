/*
 * Supplies a box as a collider shape: shapeDesc() copies size into a new ShapeDesc on each call,
 * so one already handed out does not follow later edits.
 */
#pragma once
// A box-shaped collider.

#include "engine/physics/collider.hpp"
#include "engine/scene/name_table.hpp"

namespace engine {

class BoxCollider : public Collider {
  ENGINE_COMPONENT(BoxCollider)
 public:
  Vec3 size{1, 1, 1};  // full extents, local metres

  ShapeDesc shapeDesc() const override {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Box;
    d.size = size;
    return d;
  }
  ENGINE_NAMES_INLINE(BoxCollider) {
    ENGINE_FIELD(isTrigger);
    ENGINE_FIELD(size);
  }
};

}  // namespace engine
