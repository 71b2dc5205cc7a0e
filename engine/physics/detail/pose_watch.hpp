#pragma once
// Internal to engine/physics: tells whether an object's world pose may have changed since the last
// look without composing it. It keeps the object's and its ancestors' parents and local poses and
// compares them: hundreds of town colliders and trigger zones that never move cost a few
// comparisons a step instead of a walk that multiplies their poses up the hierarchy.

#include <vector>

#include "engine/core/vec3.hpp"

namespace engine {
class Transform;
}

namespace engine::detail {

class PoseWatch {
 public:
  // True when anything in the chain differs from the copy kept (or none is kept yet); keeps the
  // chain as it is now. False means the world pose is the one of the last look.
  bool changed(const Transform& t);

 private:
  struct Link {
    const Transform* parent;
    Vec3 position;
    Quat rotation;
    Vec3 scale;
  };
  std::vector<Link> m_chain;  // the object first, then each ancestor
};

}  // namespace engine::detail
