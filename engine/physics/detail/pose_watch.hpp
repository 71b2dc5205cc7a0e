#pragma once
// Internal to engine/physics: tells whether an object's world pose may have changed since the last
// look without composing it. It keeps the object and its ancestors with their revisions (the count
// of changes to their local poses, scales and parents) and compares those: hundreds of town
// colliders and trigger zones that never move cost a few comparisons a step instead of a walk that
// multiplies their poses up the hierarchy. A setter that wrote the same value counts as a change;
// the caller compares poses then.

#include <cstdint>
#include <vector>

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
    const Transform* transform;
    std::uint64_t revision;
  };
  std::vector<Link> m_chain;  // the object first, then each ancestor
};

}  // namespace engine::detail
