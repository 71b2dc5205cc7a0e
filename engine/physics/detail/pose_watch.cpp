#include "engine/physics/detail/pose_watch.hpp"

#include "engine/scene/transform.hpp"

namespace engine::detail {

bool PoseWatch::changed(const Transform& t) {
  // Walked from the object up: a link that kept its revision kept its parent, which is alive.
  std::size_t i = 0;
  const Transform* x = &t;
  for (; x && i < m_chain.size(); x = x->parent(), ++i)
    if (m_chain[i].transform != x || m_chain[i].revision != x->revision()) break;
  if (!x && i == m_chain.size()) return false;
  m_chain.clear();
  for (x = &t; x; x = x->parent()) m_chain.push_back({x, x->revision()});
  return true;
}

}  // namespace engine::detail
