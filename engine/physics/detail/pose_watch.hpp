#pragma once
// Internal to engine/physics: tells whether an object's world pose may have changed since the last
// look without composing it. It keeps the object and its ancestors with their revisions (the count
// of changes to their local poses, scales and parents) and compares those: hundreds of town
// colliders and trigger zones that never move cost a few comparisons a step instead of a walk that
// multiplies their poses up the hierarchy. A setter that wrote the same value counts as a change;
// the caller compares poses then. A chain of up to kInline links is kept in the watch itself, so
// a look at an unmoved object reads only the watch and the transforms.

#include <array>
#include <cstdint>
#include <vector>

namespace engine {
class Transform;
}

namespace engine::detail {

class PoseWatch {
 public:
  // True when anything in the chain differs from the copy kept (or none is kept yet); keeps the
  // chain as it is now (in place when it is the same transforms with new revisions). False means the world pose is the one of the last look.
  bool changed(const Transform& t);

 private:
  struct Link {
    const Transform* transform;
    std::uint64_t revision;
  };
  static constexpr std::size_t kInline = 6;  // links kept in the watch; a deeper chain goes to m_deep
  Link* links() { return m_size <= kInline ? m_inline.data() : m_deep.data(); }
  void keep(const Transform& t);
  std::array<Link, kInline> m_inline{};  // the object first, then each ancestor
  std::vector<Link> m_deep;              // the whole chain, when it is deeper than kInline
  std::size_t m_size = 0;                // links kept
};

}  // namespace engine::detail
