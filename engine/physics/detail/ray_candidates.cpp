#include "engine/physics/detail/ray_candidates.hpp"

#include <LinearMath/btAabbUtil2.h>

namespace engine::detail {

namespace {
// A compound whose children are all boxes.
bool isBoxCompound(const btCollisionShape& shape) {
  if (!shape.isCompound()) return false;
  const auto& compound = static_cast<const btCompoundShape&>(shape);
  for (int i = 0; i < compound.getNumChildShapes(); ++i)
    if (compound.getChildShape(i)->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
  return true;
}

bool inside(const btVector3& p, const btVector3& lo, const btVector3& hi) {
  return p.x() >= lo.x() && p.y() >= lo.y() && p.z() >= lo.z() && p.x() <= hi.x() && p.y() <= hi.y() && p.z() <= hi.z();
}
}  // namespace

// Keeps what the filter sees, with its bounds and how rays meet it, side by side for the casts.
struct CandidateGatherer : btBroadphaseAabbCallback {
  CandidateGatherer(const FilteredRay& f, std::vector<RayCandidates::Candidate>& out) : filter(f), candidates(out) {}
  const FilteredRay& filter;
  std::vector<RayCandidates::Candidate>& candidates;
  bool process(const btBroadphaseProxy* proxy) override {
    if (!filter.sees(*proxy)) return true;
    const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    using Kind = RayCandidates::Kind;
    const Kind kind = FilteredRay::isLoneBox(*obj)                ? Kind::kLoneBox
                      : isBoxCompound(*obj->getCollisionShape()) ? Kind::kBoxCompound
                                                                 : Kind::kOther;
    candidates.push_back({{proxy->m_aabbMin, proxy->m_aabbMax}, obj, kind});
    return true;
  }
};

void RayCandidates::gather(btBroadphaseInterface& broadphase, const btVector3& lo, const btVector3& hi,
                           const FilteredRay& filter) {
  m_candidates.clear();
  m_lo = lo;
  m_hi = hi;
  m_gathered = true;
  CandidateGatherer g(filter, m_candidates);
  broadphase.aabbTest(lo, hi, g);
}

bool RayCandidates::covers(const btVector3& from, const btVector3& to) const {
  return m_gathered && inside(from, m_lo, m_hi) && inside(to, m_lo, m_hi);
}

void RayCandidates::clear() {
  m_candidates.clear();
  m_gathered = false;
}

void RayCandidates::cast(FilteredRay& ray, bool exactCompoundBoxes) const {
  const btVector3& from = ray.m_rayFromWorld;
  const btVector3 dir = ray.m_rayToWorld - from;
  btVector3 inv;
  unsigned sign[3];
  for (int i = 0; i < 3; ++i) {
    inv[i] = dir[i] == btScalar(0) ? BT_LARGE_FLOAT : btScalar(1) / dir[i];
    sign[i] = inv[i] < 0;
  }
  const btTransform fromTrans(btMatrix3x3::getIdentity(), from), toTrans(btMatrix3x3::getIdentity(), ray.m_rayToWorld);
  for (const Candidate& c : m_candidates) {
    if (ray.m_closestHitFraction == btScalar(0)) return;  // as rayTest: nothing comes nearer
    // Every hit lies within the object's bounds (Bullet widens them by its contact threshold), so
    // a ray that misses them, or meets them only beyond the nearest hit so far, cannot do better.
    btScalar enter = 0;
    if (!btRayAabb2(from, inv, sign, c.bounds, enter, 0, ray.m_closestHitFraction)) continue;
    const btCollisionObject& obj = *c.object;
    if (c.kind == Kind::kLoneBox) {
      ray.hitBox(obj);
    } else if (c.kind == Kind::kBoxCompound && exactCompoundBoxes) {
      const auto& boxes = *static_cast<const btCompoundShape*>(obj.getCollisionShape());
      for (int i = 0; i < boxes.getNumChildShapes(); ++i)
        ray.hitBox(obj, *static_cast<const btBoxShape*>(boxes.getChildShape(i)),
                   obj.getWorldTransform() * boxes.getChildTransform(i), i);
    } else {
      btCollisionWorld::rayTestSingle(fromTrans, toTrans, const_cast<btCollisionObject*>(&obj), obj.getCollisionShape(),
                                      obj.getWorldTransform(), ray);
    }
  }
}

}  // namespace engine::detail
