#pragma once
// Internal to engine/physics: a broadphase box set the way btDbvtBroadphase::setAabb() sets it,
// at a fraction of its cost when the box is the one the proxy already has. A body in free flight
// or a moving trigger volume keeps a grown box for several steps, and that box is set again every
// step all the same (a proxy not set between two pair passes is moved into the tree of still
// proxies, and back at great cost when it moves). For an unchanged box, setAabb() finds the box
// inside the proxy's leaf, leaves the tree as it is, counts the call and stamps the proxy with the
// current stage (to the front of that stage's list); ProxyBox does exactly that and nothing more.
// Any other box, or a proxy among the still ones, goes through setAabb().

#include <btBulletCollisionCommon.h>

namespace engine::detail {

class ProxyBox {
 public:
  // `broadphase` null: every box goes through the broadphase's own setAabb().
  explicit ProxyBox(btDbvtBroadphase* broadphase) : m_broadphase(broadphase) {}
  // Gives `proxy` the box [min, max], as broadphase.setAabb() would.
  void set(btBroadphaseInterface& broadphase, btBroadphaseProxy* proxy, const btVector3& min, const btVector3& max,
           btDispatcher* dispatcher) const;

 private:
  btDbvtBroadphase* m_broadphase;
};

}  // namespace engine::detail
