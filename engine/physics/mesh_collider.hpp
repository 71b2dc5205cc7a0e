#pragma once
// A static triangle-mesh collider (ground, ramps, kerbs). On a rigid body it is ignored with a
// log line: moving triangle meshes are not supported.

#include "engine/physics/collider.hpp"

namespace engine {

class MeshCollider : public Collider {
  ENGINE_COMPONENT(MeshCollider)
 public:
  std::shared_ptr<const TriangleData> mesh;  // triangles; usually a Mesh shared with a MeshRenderer

  ShapeDesc shapeDesc() const override {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Mesh;
    d.mesh = mesh;
    return d;
  }
};

}  // namespace engine
