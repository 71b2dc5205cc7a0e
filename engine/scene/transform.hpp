#pragma once
// The pose holder of a scene object: local position, rotation and scale relative to the parent,
// the parent and the ordered children. World poses are composed on demand and kept: a kept pose
// stands while the object's revision and the parent's kept pose are the ones it was composed from,
// so the children of one parent compose its pose once between its changes, and one only turned
// since its pose was composed composes its rotation alone. An object's own pose read alone is
// composed from its parent's kept one (a leaf moved every step is read about once).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/vec3.hpp"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : m_owner(&owner) {}

  GameObject& gameObject() const { return *m_owner; }
  Transform* parent() const { return m_parent; }
  const std::vector<Transform*>& children() const { return m_children; }
  std::size_t childCount() const { return m_children.size(); }
  Transform* child(std::size_t i) const { return i < m_children.size() ? m_children[i] : nullptr; }
  // Direct child by object name, or null.
  Transform* find(const std::string& name) const;

  // Moves under `parent` (null for the scene root). With worldStays the world pose is kept.
  void setParent(Transform* parent, bool worldStays = true);
  bool isChildOf(const Transform& ancestor) const;

  Vec3 localPosition() const { return m_localPosition; }
  Quat localRotation() const { return m_localRotation; }
  Vec3 localScale() const { return m_localScale; }
  void setLocalPosition(Vec3 p) {
    m_localPosition = p;
    placed();
  }
  void setLocalRotation(Quat q) {
    m_localRotation = q;
    changed();
  }
  void setLocalScale(Vec3 s) {
    m_localScale = s;
    placed();
  }
  // Counts the changes of the local pose, scale and parent: while it and the ancestors' stay the
  // same, so does the world pose (a cheap test for whoever keeps a copy of it).
  std::uint64_t revision() const { return m_revision; }
  // Whoever keeps copies of many world poses (the physics) can learn that none of them may have
  // moved without looking at each: from now on every change of this transform (those revision()
  // counts) also adds one to `counters[i]` for each bit i set in `which`, on top of the bits asked
  // for before. `counters` holds kCounters counters and must outlive the transform; a transform
  // counts into one array only (a later call with another array takes its place).
  static constexpr int kCounters = 4;
  void countChangesIn(std::uint64_t* counters, unsigned which) const {
    m_counters = counters;
    m_countedIn |= static_cast<std::uint8_t>(which);
  }

  // World, metres; a root object's is its local one, answered without a call. A child's is its
  // kept world pose (composed from its parent's as transformPoint() would), so the positions that
  // many read each step and few change (a crowd's walkers, a swarm's drones) are composed once.
  Vec3 position() const { return m_parent ? world().position : m_localPosition; }
  // World; a root object's is its local one, a child's its kept world pose's.
  Quat rotation() const { return m_parent ? world().rotation : m_localRotation; }
  // World position and rotation from one look at the kept pose.
  void worldPose(Vec3& position, Quat& rotation) const {
    if (!m_parent) {
      position = m_localPosition;
      rotation = m_localRotation;
      return;
    }
    const WorldPose& w = world();
    position = w.position;
    rotation = w.rotation;
  }
  // World scale: the product of the local scales up to the root (inline: the physics asks for
  // every body it places).
  Vec3 lossyScale() const {
    if (!m_parent) return m_localScale;
    return mulScale(m_parent->world().scale, m_localScale);
  }
  void setPosition(Vec3 world);
  void setRotation(Quat world);
  void setPose(Vec3 worldPosition, Quat worldRotation);

  Vec3 forward() const { return rotation() * Vec3::forward(); }
  Vec3 right() const { return rotation() * Vec3::right(); }
  Vec3 up() const { return rotation() * Vec3::up(); }
  Vec3 transformPoint(Vec3 local) const;        // local point to world
  Vec3 inverseTransformPoint(Vec3 world) const;  // world point to local
  Vec3 inverseTransformDirection(Vec3 world) const;
  void translate(Vec3 delta) { setLocalPosition(m_localPosition + delta); }  // in the parent's frame
  void rotate(Quat delta) { setLocalRotation(m_localRotation * delta); }

 private:
  // Scales multiplied axis by axis (a scale times a scale, or a scale times a local position).
  static Vec3 mulScale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  friend class GameObject;
  friend class Scene;
  void detach();
  // One more change: the revision and the counters asked for (countChangesIn()).
  void changed() {
    ++m_revision;
    if (m_countedIn) countChange();
  }
  // One more change that may move the world position or scale (any but a local rotation's).
  void placed() {
    changed();
    m_placedRevision = m_revision;
  }
  void countChange() const;
  // The world pose, composed from the parent's kept one: the position as the parent's
  // transformPoint() carries a point, the rotation and scale as products with the local ones.
  struct WorldPose {
    Vec3 position;
    Quat rotation;
    Vec3 scale = Vec3::one();
  };
  // A root's kept pose is answered inline while it is current; refreshWorld() brings any other
  // kept pose up to date (composing it only when it or something above it changed).
  const WorldPose& world() const {
    if (!m_parent && m_worldRevision == m_revision) return m_world;
    return refreshWorld();
  }
  const WorldPose& refreshWorld() const;

  GameObject* m_owner;
  Transform* m_parent = nullptr;
  std::vector<Transform*> m_children;
  Vec3 m_localPosition;
  Quat m_localRotation;
  Vec3 m_localScale = Vec3::one();
  std::uint64_t m_revision = 0;
  std::uint64_t m_placedRevision = 0;  // the revision of the last change but a local rotation's
  mutable std::uint64_t* m_counters = nullptr;  // see countChangesIn()
  mutable std::uint8_t m_countedIn = 0;         // bits: which of m_counters count this one's changes
  // The kept world pose, the own revision and parent's stamp it was composed from, and this
  // transform's stamp: it moves each time the kept pose is composed again (children compare it).
  mutable WorldPose m_world;
  mutable std::uint64_t m_worldRevision = UINT64_MAX;
  mutable std::uint64_t m_worldParentStamp = 0;
  mutable std::uint64_t m_worldStamp = 0;
};

}  // namespace engine
