#include "engine/scene/transform.hpp"

#include <algorithm>
#include <string>

#include "engine/core/math_util.hpp"
#include "engine/scene/game_object.hpp"

namespace engine {

namespace {
Vec3 mulScale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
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
  ++m_revision;
}

bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* p = m_parent; p; p = p->m_parent)
    if (p == &ancestor) return true;
  return false;
}

void Transform::setParent(Transform* parent, bool worldStays) {
  if (parent == m_parent || parent == this || (parent && parent->isChildOf(*this))) return;
  const Vec3 pos = position();
  const Quat rot = rotation();
  const bool wasActive = m_owner->activeInHierarchy();
  detach();
  m_parent = parent;
  ++m_revision;
  if (parent) parent->m_children.push_back(this);
  if (worldStays) setPose(pos, rot);
  m_owner->hierarchyActiveChanged(wasActive);
}

Vec3 Transform::position() const {
  if (!m_parent) return m_localPosition;
  return m_parent->transformPoint(m_localPosition);
}

Quat Transform::rotation() const {
  return m_parent ? m_parent->rotation() * m_localRotation : m_localRotation;
}

Vec3 Transform::lossyScale() const {
  return m_parent ? mulScale(m_parent->lossyScale(), m_localScale) : m_localScale;
}

void Transform::setPosition(Vec3 world) {
  setLocalPosition(m_parent ? m_parent->inverseTransformPoint(world) : world);
}

void Transform::setRotation(Quat world) {
  setLocalRotation(m_parent ? normalize(m_parent->rotation().inverse() * world) : world);
}

void Transform::setPose(Vec3 worldPosition, Quat worldRotation) {
  setPosition(worldPosition);
  setRotation(worldRotation);
}

Vec3 Transform::transformPoint(Vec3 local) const {
  return position() + rotation() * mulScale(lossyScale(), local);
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  return divScale(rotation().inverse() * (world - position()), lossyScale());
}

Vec3 Transform::inverseTransformDirection(Vec3 world) const { return rotation().inverse() * world; }

}  // namespace engine
