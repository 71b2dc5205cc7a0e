#pragma once
// Collision volumes. A collider on an object with a RigidBody, or below one, is part of that body;
// otherwise it is static. A trigger collider (`isTrigger`) has no contact response and reports
// enter/stay/exit instead; it follows its object's pose every step.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/triangle_data.hpp"
#include "engine/core/vec3.hpp"
#include "engine/physics/collision_groups.hpp"
#include "engine/physics/physics_handle.hpp"
#include "engine/scene/component.hpp"

namespace engine {

// The shape a collider stands for, in its object's local frame (before the object's scale).
// One box of a box set: full extents `size`, centred at `center`, turned by `rotation` (local frame).
struct PlacedBox {
  Vec3 center;
  Vec3 size{1, 1, 1};
  Quat rotation;
};

struct ShapeDesc {
  enum class Kind { Box, Sphere, Capsule, Mesh, Boxes };
  Kind kind = Kind::Box;
  Vec3 size{1, 1, 1};                // box: full extents, metres
  float radius = 0.5f;               // sphere, capsule: metres
  float height = 2;                  // capsule: total height along local Y, metres
  std::shared_ptr<const TriangleData> mesh;  // mesh: triangles (static colliders only)
  std::vector<PlacedBox> boxes;      // boxes: each its own static box (static colliders only)
};

class Collider : public Component {
 public:
  bool isTrigger = false;     // report overlaps instead of colliding
  Vec3 center;                // offset of the shape from the object's origin, local metres
  std::uint32_t group = 0;    // collision group (collision_group::k*); 0 = the body's or static/trigger
  std::uint32_t mask = 0;     // groups it meets; 0 = the default for its group
  float friction = 0.8f;      // [0, 1+]
  float restitution = 0.0f;   // bounciness [0, 1]

  // The shape to build; see the subclasses.
  virtual ShapeDesc shapeDesc() const = 0;
  // Call after changing the shape, `center`, `isTrigger` or the groups of a registered collider.
  void refresh();

  void onEnable() override;
  void onDisable() override;

  PhysicsHandle handle;  // registration in the scene's PhysicsWorld
};

}  // namespace engine
