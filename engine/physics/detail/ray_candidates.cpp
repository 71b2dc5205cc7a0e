#include "engine/physics/detail/ray_candidates.hpp"

#include <LinearMath/btAabbUtil2.h>

#include <vector>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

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

// Bullet's own ray test of a triangle mesh reports through this bridge: the same hit, normal in
// world space, triangle and part.
struct MeshRayReport : btTriangleRaycastCallback {
  MeshRayReport(const btVector3& from, const btVector3& to, FilteredRay& r, const btCollisionObject& o)
      : btTriangleRaycastCallback(from, to, r.m_flags), ray(r), object(o) {}
  btScalar reportHit(const btVector3& normalLocal, btScalar fraction, int part, int triangle) override {
    btCollisionWorld::LocalShapeInfo info;
    info.m_shapePart = part;
    info.m_triangleIndex = triangle;
    btCollisionWorld::LocalRayResult r(&object, &info, object.getWorldTransform().getBasis() * normalLocal, fraction);
    return ray.addSingleResult(r, true);
  }
  FilteredRay& ray;
  const btCollisionObject& object;
};

bool inside(const btVector3& p, const btVector3& lo, const btVector3& hi) {
  return p.x() >= lo.x() && p.y() >= lo.y() && p.z() >= lo.z() && p.x() <= hi.x() && p.y() <= hi.y() && p.z() <= hi.z();
}

bool strictlyInside(const btVector3& p, const btVector3& lo, const btVector3& hi) {
  return p.x() > lo.x() && p.y() > lo.y() && p.z() > lo.z() && p.x() < hi.x() && p.y() < hi.y() && p.z() < hi.z();
}
}  // namespace

// Keeps what the filter sees of what btBroadphaseInterface::aabbTest reports.
struct CandidateGatherer : btBroadphaseAabbCallback {
  CandidateGatherer(const FilteredRay& f, RayCandidates& out) : filter(f), candidates(out) {}
  const FilteredRay& filter;
  RayCandidates& candidates;
  bool process(const btBroadphaseProxy* proxy) override {
    candidates.keep(*proxy, filter);
    return true;
  }
};

// Keeps the triangles a mesh's tree reports, as its ray test would meet them.
struct TriangleGatherer : btTriangleCallback {
  explicit TriangleGatherer(RayCandidates::MeshTriangles& out) : mesh(out) {}
  RayCandidates::MeshTriangles& mesh;
  void processTriangle(btVector3* triangle, int part, int index) override {
    mesh.corners.insert(mesh.corners.end(), triangle, triangle + 3);
    mesh.parts.push_back(part);
    mesh.indices.push_back(index);
  }
};

void RayCandidates::gather(btBroadphaseInterface& broadphase, const btVector3& lo, const btVector3& hi,
                           const FilteredRay& filter) {
  if (auto* trees = dynamic_cast<btDbvtBroadphase*>(&broadphase)) {
    gather(*trees, lo, hi, filter);
    return;
  }
  start(lo, hi);
  CandidateGatherer g(filter, *this);
  broadphase.aabbTest(lo, hi, g);
}

void RayCandidates::gather(btDbvtBroadphase& broadphase, const btVector3& lo, const btVector3& hi,
                           const FilteredRay& filter) {
  start(lo, hi);
  // As its aabbTest: the moving objects' tree, then the resting ones'.
  const btDbvtVolume bounds = btDbvtVolume::FromMM(lo, hi);
  walk(broadphase.m_sets[0], bounds, filter);
  walk(broadphase.m_sets[1], bounds, filter);
}

void RayCandidates::start(const btVector3& lo, const btVector3& hi) {
  m_candidates.clear();
  m_meshesUsed = 0;
  m_lo = lo;
  m_hi = hi;
  m_gathered = true;
  m_fromKept = false;
}

namespace {
// btDbvt's Intersect() of a node's box with the query's (lowest corner `lo`, highest `hi`): each
// axis overlaps, a NaN anywhere meaning no overlap, with one compare of each kind for the three axes.
#if defined(__SSE__)
inline bool overlaps(const btDbvtAabbMm& box, __m128 lo, __m128 hi) {
  const __m128 ok = _mm_and_ps(_mm_cmple_ps(_mm_loadu_ps(box.Mins().m_floats), hi),
                               _mm_cmpge_ps(_mm_loadu_ps(box.Maxs().m_floats), lo));
  return (_mm_movemask_ps(ok) & 7) == 7;
}
#endif
}  // namespace

template <typename Leaf>
void RayCandidates::walkLeaves(const btDbvt& tree, const btDbvtVolume& bounds, Leaf&& leaf) {
  if (!tree.m_root) return;
  // A stack as deep as the tree's deepest path needs (collideTV's order: both children pushed,
  // the second visited first).
  if (m_stack.size() < 64) m_stack.resize(64);
  const btDbvtNode** stack = m_stack.data();
  std::size_t top = 0;
  stack[top++] = tree.m_root;
#if defined(__SSE__)
  const __m128 lo = _mm_loadu_ps(bounds.Mins().m_floats), hi = _mm_loadu_ps(bounds.Maxs().m_floats);
#endif
  do {
    const btDbvtNode* n = stack[--top];
#if defined(__SSE__)
    if (!overlaps(n->volume, lo, hi)) continue;
#else
    if (!Intersect(n->volume, bounds)) continue;
#endif
    if (n->isleaf()) {
      leaf(*n);
      continue;
    }
    if (top + 2 > m_stack.size()) {
      m_stack.resize(m_stack.size() * 2);
      stack = m_stack.data();
    }
    stack[top++] = n->childs[0];
    stack[top++] = n->childs[1];
  } while (top > 0);
}

void RayCandidates::walk(const btDbvt& tree, const btDbvtVolume& bounds, const FilteredRay& filter) {
  walkLeaves(tree, bounds, [&](const btDbvtNode& n) { keep(*static_cast<const btBroadphaseProxy*>(n.data), filter); });
}

void RayCandidates::gatherKept(btDbvtBroadphase& broadphase, const btVector3& lo, const btVector3& hi,
                               const FilteredRay& filter, btScalar reach) {
  start(lo, hi);
  const btDbvtVolume bounds = btDbvtVolume::FromMM(lo, hi);
  walk(broadphase.m_sets[0], bounds, filter);
  const btDbvt& fixed = broadphase.m_sets[1];
  if (broadphase.m_fixedleft != 0) {  // the tree is being optimised: it changes every pass
    walk(fixed, bounds, filter);
    return;
  }
  KeptWalk& k = keptWalkOf(filter.ignore);
  if (!keptHolds(k, broadphase, lo, hi)) {
    const btVector3 grow(reach, reach, reach);
    k.lo = lo - grow;
    k.hi = hi + grow;
    k.leaves.clear();
    walkLeaves(fixed, btDbvtVolume::FromMM(k.lo, k.hi), [&k](const btDbvtNode& n) {
      k.leaves.push_back({n.volume, static_cast<const btBroadphaseProxy*>(n.data)});
    });
    k.root = fixed.m_root;
    k.leafCount = fixed.m_leaves;
    k.path = fixed.m_opath;
  }
  // The leaves a walk with these bounds would reach, in its order: every ancestor's volume holds
  // its leaves', so a walk reaches exactly the leaves whose own volumes overlap the bounds.
#if defined(__SSE__)
  const __m128 qlo = _mm_loadu_ps(lo.m_floats), qhi = _mm_loadu_ps(hi.m_floats);
  for (const FixedLeaf& leaf : k.leaves)
    if (overlaps(leaf.volume, qlo, qhi)) keep(*leaf.proxy, filter);
#else
  for (const FixedLeaf& leaf : k.leaves)
    if (Intersect(leaf.volume, bounds)) keep(*leaf.proxy, filter);
#endif
}

bool RayCandidates::keptHolds(const KeptWalk& k, const btDbvtBroadphase& broadphase, const btVector3& lo,
                              const btVector3& hi) const {
  const btDbvt& fixed = broadphase.m_sets[1];
  return k.leafCount >= 0 && fixed.m_root == k.root && fixed.m_leaves == k.leafCount && fixed.m_opath == k.path &&
         inside(lo, k.lo, k.hi) && inside(hi, k.lo, k.hi);
}

RayCandidates::KeptWalk& RayCandidates::keptWalkOf(const btCollisionObject* caller) {
  constexpr std::size_t kCallers = 16;  // more than a scene's traffic
  ++m_gathers;
  KeptWalk* oldest = nullptr;
  for (KeptWalk& k : m_kept) {
    if (k.caller == caller) {
      k.used = m_gathers;
      return k;
    }
    if (!oldest || k.used < oldest->used) oldest = &k;
  }
  KeptWalk& k = m_kept.size() < kCallers ? m_kept.emplace_back() : *oldest;
  k.caller = caller;
  k.leafCount = -1;  // nothing kept for this caller yet
  k.used = m_gathers;
  return k;
}

// Keeps what the filter sees, with its bounds and how rays meet it, side by side for the casts.
void RayCandidates::keep(const btBroadphaseProxy& proxy, const FilteredRay& filter) {
  if (!filter.sees(proxy)) return;
  const auto* obj = static_cast<const btCollisionObject*>(proxy.m_clientObject);
  const btCollisionShape& shape = *obj->getCollisionShape();
  const Kind kind = FilteredRay::isLoneBox(*obj)                             ? Kind::kLoneBox
                    : isBoxCompound(shape)                                  ? Kind::kBoxCompound
                    : shape.getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE ? Kind::kMesh
                                                                            : Kind::kOther;
  m_candidates.push_back({{proxy.m_aabbMin, proxy.m_aabbMax}, obj, kind});
}

bool RayCandidates::startAllAt(const btVector3& from) {
  std::erase_if(m_candidates, [&from](Candidate& c) {
    if (c.kind != Kind::kLoneBox) return false;
    c.halfExtents = static_cast<const btBoxShape*>(c.object->getCollisionShape())->getHalfExtentsWithMargin();
    c.localFrom = c.object->getWorldTransform().invXform(from);
    c.startInBounds = strictlyInside(from, c.bounds[0], c.bounds[1]);
    return inside(c.localFrom, -c.halfExtents, c.halfExtents);
  });
  m_from = from;
  m_fromKept = true;
  return !m_candidates.empty();
}

bool RayCandidates::covers(const btVector3& from, const btVector3& to) const {
  return m_gathered && inside(from, m_lo, m_hi) && inside(to, m_lo, m_hi);
}

void RayCandidates::clear() {
  m_candidates.clear();
  m_meshesUsed = 0;
  m_gathered = false;
  m_fromKept = false;
}

void RayCandidates::cast(FilteredRay& ray, bool exactCompoundBoxes) const {
  const btVector3& from = ray.m_rayFromWorld;
  btAssert(!m_fromKept || from == m_from);
  const btVector3 dir = ray.m_rayToWorld - from;
  btVector3 inv;
  unsigned sign[3];
  for (int i = 0; i < 3; ++i) {
    inv[i] = dir[i] == btScalar(0) ? BT_LARGE_FLOAT : btScalar(1) / dir[i];
    sign[i] = inv[i] < 0;
  }
  for (const Candidate& c : m_candidates) {
    if (ray.m_closestHitFraction == btScalar(0)) return;  // as rayTest: nothing comes nearer
    // Every hit lies within the object's bounds (Bullet widens them by its contact threshold), so
    // a ray that misses them, or meets them only beyond the nearest hit so far, cannot do better.
    // (A ray starting strictly inside the bounds always passes that test.)
    btScalar enter = 0;
    if (!(m_fromKept && c.startInBounds) && !btRayAabb2(from, inv, sign, c.bounds, enter, 0, ray.m_closestHitFraction))
      continue;
    const btCollisionObject& obj = *c.object;
    if (c.kind == Kind::kLoneBox) {
      if (m_fromKept) ray.hitBoxFrom(obj, c.halfExtents, obj.getWorldTransform(), -1, c.localFrom);
      else ray.hitBox(obj);
    } else if (c.kind == Kind::kBoxCompound && exactCompoundBoxes) {
      const auto& boxes = *static_cast<const btCompoundShape*>(obj.getCollisionShape());
      for (int i = 0; i < boxes.getNumChildShapes(); ++i)
        ray.hitBox(obj, *static_cast<const btBoxShape*>(boxes.getChildShape(i)),
                   obj.getWorldTransform() * boxes.getChildTransform(i), i);
    } else if (c.kind == Kind::kMesh) {
      castMesh(ray, c);
    } else {
      const btTransform fromTrans(btMatrix3x3::getIdentity(), from),
          toTrans(btMatrix3x3::getIdentity(), ray.m_rayToWorld);
      btCollisionWorld::rayTestSingle(fromTrans, toTrans, const_cast<btCollisionObject*>(&obj), obj.getCollisionShape(),
                                      obj.getWorldTransform(), ray);
    }
  }
}

// The mesh's triangles that overlap the gathered bounds, looked up once. The tree reports every
// triangle a covered ray can meet (its boxes are rounded outwards), in the order its ray walk
// visits them, so that ties go to the same triangle.
const RayCandidates::MeshTriangles& RayCandidates::trianglesOf(const Candidate& c) const {
  if (c.triangles >= 0) return m_meshes[static_cast<std::size_t>(c.triangles)];
  if (m_meshesUsed == m_meshes.size()) m_meshes.emplace_back();
  MeshTriangles& mesh = m_meshes[m_meshesUsed];
  mesh.corners.clear();
  mesh.parts.clear();
  mesh.indices.clear();
  const_cast<Candidate&>(c).triangles = static_cast<int>(m_meshesUsed++);
  // The gathered box in the mesh's frame: the bounds of its corners there.
  const btTransform toLocal = c.object->getWorldTransform().inverse();
  btVector3 lo = toLocal * m_lo, hi = lo;
  for (int k = 1; k < 8; ++k) {
    const btVector3 corner = toLocal * btVector3(k & 1 ? m_hi.x() : m_lo.x(), k & 2 ? m_hi.y() : m_lo.y(), k & 4 ? m_hi.z() : m_lo.z());
    lo.setMin(corner);
    hi.setMax(corner);
  }
  TriangleGatherer g(mesh);
  static_cast<const btBvhTriangleMeshShape*>(c.object->getCollisionShape())->processAllTriangles(&g, lo, hi);
  return mesh;
}

// As btCollisionWorld::rayTestSingle meets a triangle mesh: the ray in the mesh's frame, each
// triangle tested by Bullet's own triangle test, from the nearest hit so far.
void RayCandidates::castMesh(FilteredRay& ray, const Candidate& c) const {
  const MeshTriangles& mesh = trianglesOf(c);
  const btTransform toLocal = c.object->getWorldTransform().inverse();
  MeshRayReport report(toLocal * ray.m_rayFromWorld, toLocal * ray.m_rayToWorld, ray, *c.object);
  report.m_hitFraction = ray.m_closestHitFraction;
  for (std::size_t t = 0; t < mesh.parts.size(); ++t)
    report.processTriangle(const_cast<btVector3*>(&mesh.corners[t * 3]), mesh.parts[t], mesh.indices[t]);
}

}  // namespace engine::detail
