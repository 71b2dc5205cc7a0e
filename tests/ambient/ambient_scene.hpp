#pragma once
// Fixture pieces for the ambient tests: a live scene and flying bodies that hold their height.

#include "engine/physics/collision_groups.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/scene/game_object.hpp"
#include "tests/engine/scene/test_scene.hpp"

namespace test {

// A small body that meets only static colliders and feels no gravity.
inline engine::RigidBody& addFlyingBody(engine::GameObject& obj) {
  obj.addComponent<engine::SphereCollider>().radius = 0.3f;
  auto& body = obj.addComponent<engine::RigidBody>();
  body.mask = engine::collision_group::kStatic;
  body.useGravity = false;
  return body;
}

}  // namespace test
