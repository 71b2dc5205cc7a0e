#pragma once
// A static collider made of many boxes (a block's buildings, the ground in pieces): each box is
// its own static object in the physics world, so bodies meet them box against box and rays meet
// them exactly, as lone boxes, and the broadphase hands a body only the boxes near it. On a rigid
// body or as a trigger it is ignored with a log line.

#include <vector>

#include "engine/physics/collider.hpp"

namespace engine {

class BoxSetCollider : public Collider {
  ENGINE_COMPONENT(BoxSetCollider)
 public:
  using Boxes = std::vector<PlacedBox>;
  Boxes boxes;  // in the object's local frame (scaled with the object along its own axes)

  ShapeDesc shapeDesc() const override {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Boxes;
    d.boxes = boxes;
    return d;
  }
};

}  // namespace engine
