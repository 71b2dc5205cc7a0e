#pragma once
// A component's registration in the physics world: an id with a generation, 0 meaning none.
// Copying a component (cloning an object) never copies its registration.

#include <cstdint>

namespace engine {

struct PhysicsHandle {
  std::uint32_t id = 0;  // slot index + 1 in the low 20 bits, generation above; 0 = none

  PhysicsHandle() = default;
  PhysicsHandle(const PhysicsHandle&) {}
  PhysicsHandle& operator=(const PhysicsHandle&) { return *this; }
  explicit operator bool() const { return id != 0; }
};

}  // namespace engine
