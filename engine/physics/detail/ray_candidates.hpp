#pragma once
// Internal to engine/physics: rays that share one query of the broadphase. Bullet's rayTest walks
// both broadphase trees (static and moving) for every ray; rays that lie close together (a fan
// from one origin, the wheels of one vehicle) can instead gather the objects in their common
// bounds once and test each ray against those alone.

#include <cstdint>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include "engine/physics/detail/physics_impl.hpp"

namespace engine::detail {

// The objects a group of rays may meet: those whose bounds overlap the group's bounds and that
// the rays' filter sees, in the order btBroadphaseInterface::aabbTest reports them. A ray cast
// against them gets the same nearest hit as the same ray through btCollisionWorld::rayTest with
// the same FilteredRay: lone boxes are met by slabs, triangle meshes by their triangles within the
// gathered bounds (looked up in the mesh's tree once for all the rays, in the tree's order, and
// tested as Bullet tests them), everything else through btCollisionWorld::rayTestSingle, each only
// when the ray crosses its bounds (unless compounds of boxes are asked to be met exactly, below).
class RayCandidates {
 public:
  // Gathers the objects overlapping [lo, hi] that `filter` sees (its mask, ignore and trigger
  // choice; its segment is not looked at).
  void gather(btBroadphaseInterface& broadphase, const btVector3& lo, const btVector3& hi, const FilteredRay& filter);
  // The same for Bullet's tree broadphase, walked here in the order of its own aabbTest without
  // its call per object (the other overload passes one on to this).
  void gather(btDbvtBroadphase& broadphase, const btVector3& lo, const btVector3& hi, const FilteredRay& filter);
  // The same for the fans of one caller, cast again and again (a traffic car's obstacle rays, step
  // after step): the tree of resting objects (Bullet's fixed set, mostly the town's static boxes),
  // which changes seldom, is walked once with the bounds grown by `reach` on every side and what it
  // holds there is kept for the caller's next gathers, which take from it, in the tree's order, the
  // objects overlapping their own bounds: the very objects a walk would find, while the tree stays
  // as it was and the bounds lie within the grown ones. A caller is known by the body its filter
  // ignores (none is a caller too); a few callers are kept at once.
  void gatherKept(btDbvtBroadphase& broadphase, const btVector3& lo, const btVector3& hi, const FilteredRay& filter,
                  btScalar reach);
  // For rays that all start at `from` (a fan): each lone box's view of `from` is worked out once
  // for all of them, and the boxes `from` lies in are left out, as no ray from inside a box meets
  // it (FilteredRay::hitBox). True when any candidate is left. cast() then takes only rays from
  // `from`, until the next gather().
  bool startAllAt(const btVector3& from);
  // True when the segment [from, to] lies within the gathered bounds, so that cast() is exact for it.
  bool covers(const btVector3& from, const btVector3& to) const;
  // `ray` (with the filter gathered with, its segment covered) against the candidates. With
  // `exactCompoundBoxes`, a compound made only of boxes is met box by box by slabs too, exactly,
  // where rayTest leaves it to Bullet's convex cast (which may stop up to about a centimetre
  // short, at many times the cost).
  void cast(FilteredRay& ray, bool exactCompoundBoxes = false) const;
  void clear();

 private:
  enum class Kind { kLoneBox, kBoxCompound, kMesh, kOther };
  struct Candidate {
    btVector3 bounds[2];  // the object's broadphase bounds: lowest, highest corner
    const btCollisionObject* object;
    Kind kind;
    int triangles = -1;  // a mesh's: its entry in m_meshes once a ray has reached its bounds
    btVector3 localFrom{0, 0, 0};    // a lone box's, after startAllAt(): the rays' common start in its frame
    btVector3 halfExtents{0, 0, 0};  // and its half extents with margin
    bool startInBounds = false;      // and whether that start lies strictly inside `bounds`
  };
  // A mesh's triangles within the gathered bounds, in the mesh's own frame and in its tree's order.
  struct MeshTriangles {
    std::vector<btVector3> corners;  // three a triangle
    std::vector<int> parts, indices;  // each triangle's mesh part and index in it
  };
  // A leaf of the fixed set as a kept walk met it.
  struct FixedLeaf {
    btDbvtAabbMm volume;
    const btBroadphaseProxy* proxy;
  };
  // One caller's kept walk of the fixed set, and the state of the tree it holds for: its root, leaf
  // count and optimisation path. Bullet changes that tree only by taking leaves out (fewer leaves),
  // by putting resting objects in at the end of a pass, which leaves the tree to be optimised, and
  // by optimising it a few leaves a pass from the next pass on, each leaf moving the path on. So a
  // tree with nothing left to optimise (looked at before the walk is used) and the same count,
  // root and path as when it was walked is the tree that was walked.
  struct KeptWalk {
    const btCollisionObject* caller = nullptr;
    btVector3 lo{0, 0, 0}, hi{0, 0, 0};  // the grown bounds walked
    const btDbvtNode* root = nullptr;
    int leafCount = -1;
    unsigned path = 0;
    std::uint64_t used = 0;  // when the caller last gathered, to choose which walk to drop
    std::vector<FixedLeaf> leaves;  // every leaf overlapping the grown bounds, in the tree's order
  };
  friend struct CandidateGatherer;
  friend struct TriangleGatherer;

  // Walks one tree of the broadphase as btDbvt::collideTV does (the same order), keeping what the
  // filter sees.
  void walk(const btDbvt& tree, const btDbvtVolume& bounds, const FilteredRay& filter);
  // Calls `leaf` for each leaf of the tree overlapping `bounds`, in the order of collideTV.
  template <typename Leaf>
  void walkLeaves(const btDbvt& tree, const btDbvtVolume& bounds, Leaf&& leaf);
  bool keptHolds(const KeptWalk& k, const btDbvtBroadphase& broadphase, const btVector3& lo, const btVector3& hi) const;
  KeptWalk& keptWalkOf(const btCollisionObject* caller);
  void keep(const btBroadphaseProxy& proxy, const FilteredRay& filter);  // one reported object
  void start(const btVector3& lo, const btVector3& hi);  // a gather begins: nothing kept yet

  const MeshTriangles& trianglesOf(const Candidate& c) const;
  void castMesh(FilteredRay& ray, const Candidate& c) const;

  // Filled on first need by cast(), which is const for its callers.
  mutable std::vector<Candidate> m_candidates;
  mutable std::vector<MeshTriangles> m_meshes;
  mutable std::size_t m_meshesUsed = 0;
  std::vector<const btDbvtNode*> m_stack;  // walk()'s, kept for its storage
  std::vector<KeptWalk> m_kept;            // gatherKept()'s, a few callers'
  std::uint64_t m_gathers = 0;
  btVector3 m_lo{0, 0, 0}, m_hi{0, 0, 0};
  btVector3 m_from{0, 0, 0};  // the common start given to startAllAt()
  bool m_gathered = false;
  bool m_fromKept = false;  // the lone boxes hold m_from in their frames
};

}  // namespace engine::detail
