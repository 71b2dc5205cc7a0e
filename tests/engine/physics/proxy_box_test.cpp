// A broadphase box set through ProxyBox leaves the broadphase exactly as setAabb() leaves it. Two
// broadphases get the same proxies and the same script of boxes and pair passes, one through
// setAabb() and one through ProxyBox; after every call each proxy's box, stage and place in its
// stage's list, the broadphase's count of calls and, after each pass, its pairs must agree.
#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <vector>

#include "engine/physics/detail/proxy_box.hpp"

namespace engine::test {
namespace {

struct Op {
  int proxy;  // which proxy is given a box; -1: a pair pass instead
  float x;    // the box's lowest x, metres (each box is 1 m a side, from (x, 0, 0))
};

struct Broadphase {
  Broadphase() {
    for (int i = 0; i < 3; ++i) {
      const btVector3 min(static_cast<float>(i) * 0.6f, 0, 0);
      proxies.push_back(bp.createProxy(min, min + btVector3(1, 1, 1), 0, nullptr, 1, 1, &dispatcher));
    }
  }
  ~Broadphase() {
    for (btBroadphaseProxy* p : proxies) bp.destroyProxy(p, &dispatcher);
  }
  void run(const Op& op, const detail::ProxyBox* boxes) {
    if (op.proxy < 0) {
      bp.calculateOverlappingPairs(&dispatcher);
      return;
    }
    const btVector3 min(op.x, 0, 0), max = min + btVector3(1, 1, 1);
    btBroadphaseProxy* p = proxies[static_cast<std::size_t>(op.proxy)];
    if (boxes) boxes->set(bp, p, min, max, &dispatcher);
    else bp.setAabb(p, min, max, &dispatcher);
  }
  // Each stage's list as the proxies' indices, front first.
  std::vector<std::vector<int>> stages() const {
    std::vector<std::vector<int>> out;
    for (btDbvtProxy* p : bp.m_stageRoots) {
      out.emplace_back();
      for (; p; p = p->links[1])
        for (std::size_t i = 0; i < proxies.size(); ++i)
          if (proxies[i] == p) out.back().push_back(static_cast<int>(i));
    }
    return out;
  }
  std::vector<std::pair<int, int>> pairs() {
    std::vector<std::pair<int, int>> out;
    btBroadphasePairArray& a = bp.getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < a.size(); ++i) out.emplace_back(a[i].m_pProxy0->getUid(), a[i].m_pProxy1->getUid());
    return out;
  }
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase bp;
  std::vector<btBroadphaseProxy*> proxies;
};

TEST(ProxyBoxTest, LeavesTheBroadphaseAsSetAabbDoes) {
  const Op script[] = {
      {0, 0},    {-1, 0},  // proxy 0 given its own box again, then a pass
      {0, 0},    {1, 0.6f}, {-1, 0}, {-1, 0},  // proxy 2 left alone for two passes: among the still ones
      {2, 1.2f},           // the same box for a still proxy: back among the moving ones
      {1, 0.6f}, {1, 0.7f}, {1, 0.7f}, {-1, 0},  // a box that moves inside its leaf, then stays
      {0, 5},    {0, 5},    {-1, 0},  // a box that leaves its leaf and its pairs, then stays
      {2, 1.2f}, {0, 0},   {-1, 0},  // back where it was: a pair again
      {1, 0.7f}, {2, 1.2f}, {1, 0.7f}, {-1, 0}, {-1, 0},
  };
  Broadphase plain, kept;
  const detail::ProxyBox boxes(&kept.bp);
  int step = 0;
  for (const Op& op : script) {
    plain.run(op, nullptr);
    kept.run(op, &boxes);
    SCOPED_TRACE(step++);
    ASSERT_EQ(plain.stages(), kept.stages());
    ASSERT_EQ(plain.bp.m_updates_call, kept.bp.m_updates_call);
    ASSERT_EQ(plain.pairs(), kept.pairs());
    for (std::size_t i = 0; i < plain.proxies.size(); ++i) {
      const auto* a = static_cast<btDbvtProxy*>(plain.proxies[i]);
      const auto* b = static_cast<btDbvtProxy*>(kept.proxies[i]);
      ASSERT_EQ(a->stage, b->stage);
      ASSERT_EQ(a->m_aabbMin, b->m_aabbMin);
      ASSERT_EQ(a->m_aabbMax, b->m_aabbMax);
      ASSERT_EQ(a->leaf->volume.Mins(), b->leaf->volume.Mins());
      ASSERT_EQ(a->leaf->volume.Maxs(), b->leaf->volume.Maxs());
    }
  }
}

}  // namespace
}  // namespace engine::test
