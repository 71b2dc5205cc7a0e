#include "engine/physics/detail/pose_watch.hpp"

#include "engine/scene/transform.hpp"

namespace engine::detail {

bool PoseWatch::changed(const Transform& t) {
  // Walked from the object up through the live parents. A chain of the same transforms is kept
  // where it is, each link taking its new revision (a moved object keeps its place under the same
  // ancestors, which is the common case); another chain is kept anew.
  Link* kept = links();
  bool moved = false;
  std::size_t i = 0;
  const Transform* x = &t;
  for (; x && i < m_size; x = x->parent(), ++i) {
    if (kept[i].transform != x) break;
    if (kept[i].revision != x->revision()) {
      kept[i].revision = x->revision();
      moved = true;
    }
  }
  if (!x && i == m_size) return moved;
  keep(t);
  return true;
}

void PoseWatch::keep(const Transform& t) {
  std::size_t n = 0;
  for (const Transform* x = &t; x; x = x->parent()) ++n;
  m_size = n;
  if (n > kInline) m_deep.resize(n);
  Link* out = n <= kInline ? m_inline.data() : m_deep.data();
  for (const Transform* x = &t; x; x = x->parent()) *out++ = {x, x->revision()};
}

}  // namespace engine::detail
