#include "engine/physics/detail/proxy_box.hpp"

#include "engine/physics/detail/bullet_bits.hpp"

namespace engine::detail {

namespace {

// The broadphase's lists of proxies by stage: doubly linked through links[0] (towards the front)
// and links[1], the front in the root.
void unlink(btDbvtProxy* proxy, btDbvtProxy*& root) {
  if (proxy->links[0]) proxy->links[0]->links[1] = proxy->links[1];
  else root = proxy->links[1];
  if (proxy->links[1]) proxy->links[1]->links[0] = proxy->links[0];
}

void linkFront(btDbvtProxy* proxy, btDbvtProxy*& root) {
  proxy->links[0] = nullptr;
  proxy->links[1] = root;
  if (root) root->links[0] = proxy;
  root = proxy;
}
}  // namespace

void ProxyBox::set(btBroadphaseInterface& broadphase, btBroadphaseProxy* proxy, const btVector3& min, const btVector3& max,
                   btDispatcher* dispatcher) const {
  auto* p = static_cast<btDbvtProxy*>(proxy);
  if (!m_broadphase || &broadphase != m_broadphase || p->stage == btDbvtBroadphase::STAGECOUNT ||
      !sameBits(p->m_aabbMin, min) || !sameBits(p->m_aabbMax, max) || !p->leaf->volume.Contain(btDbvtVolume::FromMM(min, max))) {
    broadphase.setAabb(proxy, min, max, dispatcher);
    return;
  }
  // setAabb() would find the box inside the proxy's leaf and keep the tree as it is; it counts
  // the call and restamps the proxy.
  btDbvtBroadphase& bp = *m_broadphase;
  ++bp.m_updates_call;
  unlink(p, bp.m_stageRoots[p->stage]);
  p->stage = bp.m_stageCurrent;
  linkFront(p, bp.m_stageRoots[bp.m_stageCurrent]);
}

}  // namespace engine::detail
