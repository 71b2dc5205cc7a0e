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

#include "engine/scene/transform.hpp"

namespace engine::detail {

class PoseWatch {
 public:
  // True when anything in the chain differs from the copy kept (or none is kept yet); keeps the
  // chain as it is now (in place when it is the same transforms with new revisions). False means
  // the world pose is the one of the last look. Inline: hundreds of unmoved objects ask every step.
  bool changed(const Transform& t) { return look(t) != Moved::Nothing; }

  // What changed() tells, and more: whether only the object's own revision moved, under the same
  // ancestors at the same revisions (the game turned a drone: its world position is composed from
  // the same parent pose as before), and whether the chain itself was kept anew (the first look,
  // or the object or an ancestor has another parent): a caller that has the chain's transforms
  // count their changes (Transform::countChangesIn()) asks the new ones then.
  enum class Moved { Nothing, ItselfOnly, More, Anew };
  Moved look(const Transform& t) {
    // Walked from the object up through the live parents. A chain of the same transforms is kept
    // where it is, each link taking its new revision (a moved object keeps its place under the
    // same ancestors, which is the common case); another chain is kept anew.
    Link* kept = links();
    bool itself = false, ancestor = false;
    std::size_t i = 0;
    const Transform* x = &t;
    for (; x && i < m_size; x = x->parent(), ++i) {
      if (kept[i].transform != x) break;
      if (kept[i].revision != x->revision()) {
        kept[i].revision = x->revision();
        (i == 0 ? itself : ancestor) = true;
      }
    }
    if (!x && i == m_size) return ancestor ? Moved::More : itself ? Moved::ItselfOnly : Moved::Nothing;
    keep(t);
    return Moved::Anew;
  }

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
