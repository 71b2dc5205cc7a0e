/*
 * Records a transform chain afresh, counting links first because their number picks the storage.
 */
#include "engine/physics/detail/pose_watch.hpp"

#include "engine/scene/transform.hpp"

namespace engine::detail {

void PoseWatch::keep(const Transform& t) {
  std::size_t n = 0;
  for (const Transform* x = &t; x; x = x->parent()) ++n;
  m_size = n;
  if (n > kInline) m_deep.resize(n);
  // Must match the test in links(): 6 links stay inline, 7 go to m_deep.
  Link* out = n <= kInline ? m_inline.data() : m_deep.data();
  for (const Transform* x = &t; x; x = x->parent()) *out++ = {x, x->revision()};
}

}  // namespace engine::detail
