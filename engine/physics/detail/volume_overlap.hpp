#pragma once
// Internal to engine/physics: whether two trigger volumes overlap, in closed form, for the volume
// shapes that have one (sphere and box, a box turned any way). Bullet's narrow phase meets a
// sphere deep in a box through GJK and EPA, at many times the cost, to the same answer.

#include <btBulletCollisionCommon.h>

namespace engine::detail {

class VolumeOverlap {
 public:
  // True when `object`'s shape is one the test below takes (a sphere or a box).
  static bool takes(const btCollisionObject& object);
  // True when the two objects' shapes (both taken) share some volume: the distance between them
  // is negative, as a contact point Bullet would report. Then `point` is a world point of `a`
  // nearest `b` (inside both when `b` reaches past it) and `normal` points from `b` towards `a`
  // along the direction of least penetration.
  bool test(const btCollisionObject& a, const btCollisionObject& b);

  btVector3 point{0, 0, 0};
  btVector3 normal{0, 1, 0};

 private:
  bool sphereSphere(const btVector3& ca, btScalar ra, const btVector3& cb, btScalar rb);
  bool boxSphere(const btTransform& box, const btVector3& half, const btVector3& centre, btScalar radius, bool boxIsA);
  bool boxBox(const btTransform& a, const btVector3& ha, const btTransform& b, const btVector3& hb);
};

}  // namespace engine::detail
