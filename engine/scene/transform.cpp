/*
 * Moves transforms between parents and converts positions and rotations between local and world
 * space. Setters write only local values and move the revision; nothing is pushed down to
 * children. A read goes through world() to refreshWorld(), which first brings the parent up to
 * date and then compares stamps, so a change high up reaches a descendant when that one is next
 * read.
 */
#include "engine/scene/transform.hpp"

#include <algorithm>
#include <string>

#include "engine/core/math_util.hpp"
#include "engine/scene/game_object.hpp"

namespace engine {

namespace {
// A zero scale axis divides by 1 to avoid infinities: (6, 4, 5) by (2, 0, 1) gives (3, 4, 5).
Vec3 divScale(Vec3 a, Vec3 b) {
  auto safe = [](float v) { return v == 0 ? 1.0f : v; };
  return {a.x / safe(b.x), a.y / safe(b.y), a.z / safe(b.z)};
}
}  // namespace

Transform* Transform::find(const std::string& name) const {
  for (Transform* c : m_children)
    if (c->gameObject().name() == name) return c;
  return nullptr;
}

void Transform::detach() {
  if (!m_parent) return;
  auto& siblings = m_parent->m_children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  m_parent = nullptr;
  placed();
}

// A mask of 5 (binary 101) adds one to counters 0 and 2.
void Transform::countChange() const {
  for (int i = 0; i < kCounters; ++i)
    if (m_countedIn & (1u << i)) ++m_counters[i];
}

bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* p = m_parent; p; p = p->m_parent)
    if (p == &ancestor) return true;
  return false;
}

void Transform::setParent(Transform* parent, bool worldStays) {
  if (parent == m_parent || parent == this || (parent && parent->isChildOf(*this))) return;
  // Pose and active state must be read before detach(), since both depend on the old parent chain.
  // Scale is not carried over.
  const Vec3 pos = position();
  const Quat rot = rotation();
  const bool wasActive = m_owner->activeInHierarchy();
  detach();
  m_parent = parent;
  // Stamps of two different parents can be equal, so only this new revision forces a fresh
  // composition under the new one.
  placed();
  if (parent) parent->m_children.push_back(this);
  if (worldStays) setPose(pos, rot);
  m_owner->hierarchyActiveChanged(wasActive);
}

const Transform::WorldPose& Transform::refreshWorld() const {
  if (!m_parent) {
    m_world = {m_localPosition, m_localRotation, m_localScale};
    m_worldRevision = m_revision;
    ++m_worldStamp;
    return m_world;
  }
  const WorldPose& p = m_parent->world();
  const bool parentKept = m_worldParentStamp == m_parent->m_worldStamp;
  if (m_worldRevision == m_revision && parentKept) return m_world;
  // Only turned since the kept pose was composed, under the parent pose it was composed from (a
  // drone or a bird faces its way every step): the position and scale come out as they are.
  const bool onlyTurned = parentKept && m_worldRevision != UINT64_MAX && m_worldRevision >= m_placedRevision;
  // With the pose kept at revision 7, the last placement at 6 and a turn making it 8, 7 >= 6 holds
  // and only the rotation is composed. UINT64_MAX means nothing was composed yet.
  if (!onlyTurned) {
    m_world.position = p.position + p.rotation * mulScale(p.scale, m_localPosition);
    m_world.scale = mulScale(p.scale, m_localScale);
  }
  m_world.rotation = p.rotation * m_localRotation;
  m_worldRevision = m_revision;
  m_worldParentStamp = m_parent->m_worldStamp;
  ++m_worldStamp;
  return m_world;
}

void Transform::setPosition(Vec3 world) {
  setLocalPosition(m_parent ? m_parent->inverseTransformPoint(world) : world);
}

void Transform::setRotation(Quat world) {
  setLocalRotation(m_parent ? normalize(m_parent->world().rotation.inverse() * world) : world);
}

// setPosition then setRotation, the parent's pose looked up once and the revision moved once.
void Transform::setPose(Vec3 worldPosition, Quat worldRotation) {
  if (m_parent) {
    const WorldPose& p = m_parent->world();
    m_localPosition = divScale(p.rotation.inverse() * (worldPosition - p.position), p.scale);
    m_localRotation = normalize(p.rotation.inverse() * worldRotation);
  } else {
    m_localPosition = worldPosition;
    m_localRotation = worldRotation;
  }
  placed();
}

Vec3 Transform::transformPoint(Vec3 local) const {
  const WorldPose& w = world();
  return w.position + w.rotation * mulScale(w.scale, local);
}

Vec3 Transform::inverseTransformPoint(Vec3 worldPoint) const {
  const WorldPose& w = world();
  return divScale(w.rotation.inverse() * (worldPoint - w.position), w.scale);
}

Vec3 Transform::inverseTransformDirection(Vec3 direction) const { return rotation().inverse() * direction; }

}  // namespace engine
