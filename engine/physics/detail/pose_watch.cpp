#include "engine/physics/detail/pose_watch.hpp"

#include "engine/scene/transform.hpp"

namespace engine::detail {

namespace {
bool same(const Transform& t, const Vec3& position, const Quat& rotation, const Vec3& scale, const Transform* parent) {
  return t.parent() == parent && t.localPosition() == position && t.localRotation() == rotation && t.localScale() == scale;
}
}  // namespace

bool PoseWatch::changed(const Transform& t) {
  std::size_t i = 0;
  bool differs = false;
  for (const Transform* x = &t; x; x = x->parent(), ++i)
    if (i >= m_chain.size() || !same(*x, m_chain[i].position, m_chain[i].rotation, m_chain[i].scale, m_chain[i].parent)) {
      differs = true;
      break;
    }
  if (!differs && i == m_chain.size()) return false;
  m_chain.clear();
  for (const Transform* x = &t; x; x = x->parent())
    m_chain.push_back({x->parent(), x->localPosition(), x->localRotation(), x->localScale()});
  return true;
}

}  // namespace engine::detail
