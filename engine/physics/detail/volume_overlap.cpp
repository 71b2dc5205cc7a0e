#include "engine/physics/detail/volume_overlap.hpp"

#include <algorithm>

namespace engine::detail {

namespace {
btVector3 halfExtents(const btCollisionShape& s) { return static_cast<const btBoxShape&>(s).getHalfExtentsWithMargin(); }
btScalar radiusOf(const btCollisionShape& s) { return static_cast<const btSphereShape&>(s).getRadius(); }
bool isBox(const btCollisionObject& o) { return o.getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE; }
}  // namespace

bool VolumeOverlap::takes(const btCollisionObject& object) {
  const int type = object.getCollisionShape()->getShapeType();
  return type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE;
}

bool VolumeOverlap::test(const btCollisionObject& a, const btCollisionObject& b) {
  const btTransform& ta = a.getWorldTransform();
  const btTransform& tb = b.getWorldTransform();
  const btCollisionShape& sa = *a.getCollisionShape();
  const btCollisionShape& sb = *b.getCollisionShape();
  if (isBox(a) && isBox(b)) return boxBox(ta, halfExtents(sa), tb, halfExtents(sb));
  if (isBox(a)) return boxSphere(ta, halfExtents(sa), tb.getOrigin(), radiusOf(sb), true);
  if (isBox(b)) return boxSphere(tb, halfExtents(sb), ta.getOrigin(), radiusOf(sa), false);
  return sphereSphere(ta.getOrigin(), radiusOf(sa), tb.getOrigin(), radiusOf(sb));
}

bool VolumeOverlap::sphereSphere(const btVector3& ca, btScalar ra, const btVector3& cb, btScalar rb) {
  const btVector3 d = ca - cb;
  const btScalar reach = ra + rb, len2 = d.length2();
  if (len2 >= reach * reach) return false;
  normal = len2 > SIMD_EPSILON ? d / btSqrt(len2) : btVector3(0, 1, 0);
  point = ca - normal * ra;
  return true;
}

// The sphere's centre in the box's frame, clamped into the box, is the box's point nearest it;
// a centre inside the box leaves by the nearest face.
bool VolumeOverlap::boxSphere(const btTransform& box, const btVector3& half, const btVector3& centre, btScalar radius,
                              bool boxIsA) {
  const btVector3 local = box.invXform(centre);
  btVector3 nearest = local;
  for (int i = 0; i < 3; ++i) nearest[i] = std::clamp(local[i], -half[i], half[i]);
  const btVector3 d = local - nearest;
  const btScalar len2 = d.length2();
  if (len2 >= radius * radius) return false;
  btVector3 out;  // in the box's frame, from the box towards the sphere
  if (len2 > SIMD_EPSILON) {
    out = d / btSqrt(len2);
  } else {
    int axis = 0;
    btScalar least = BT_LARGE_FLOAT;
    for (int i = 0; i < 3; ++i) {
      const btScalar depth = half[i] - btFabs(local[i]);
      if (depth < least) {
        least = depth;
        axis = i;
      }
    }
    out.setZero();
    out[axis] = local[axis] < 0 ? -1 : 1;
  }
  const btVector3 outWorld = box.getBasis() * out;
  if (boxIsA) {
    point = box * nearest;
    normal = -outWorld;
  } else {
    point = centre - outWorld * radius;
    normal = outWorld;
  }
  return true;
}

// Separating axes: the three faces of each box and the nine crossings of their edges; the boxes
// overlap when no axis parts them. The edge axes' lengths are padded, so that parallel edges (two
// boxes turned about the same axis) give no false parting.
bool VolumeOverlap::boxBox(const btTransform& a, const btVector3& ha, const btTransform& b, const btVector3& hb) {
  const btMatrix3x3& ra = a.getBasis();
  const btMatrix3x3 r = ra.transposeTimes(b.getBasis());  // b's axes in a's frame: column j is b's axis j
  const btVector3 t = ra.transpose() * (b.getOrigin() - a.getOrigin());  // b's centre in a's frame
  btScalar absR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) absR[i][j] = btFabs(r[i][j]) + btScalar(1e-6);
  btScalar least = BT_LARGE_FLOAT;
  btVector3 leastAxis(0, 1, 0);  // in a's frame, from a towards b
  auto face = [&](btScalar dist, btScalar reach, const btVector3& axis) {
    const btScalar depth = reach - btFabs(dist);
    if (depth <= 0) return false;
    if (depth < least) {
      least = depth;
      leastAxis = dist < 0 ? -axis : axis;
    }
    return true;
  };
  for (int i = 0; i < 3; ++i) {
    const btScalar rb = hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2];
    btVector3 axis(0, 0, 0);
    axis[i] = 1;
    if (!face(t[i], ha[i] + rb, axis)) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const btScalar ra2 = ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j];
    const btVector3 axis(r[0][j], r[1][j], r[2][j]);
    if (!face(t.dot(axis), ra2 + hb[j], axis)) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const btScalar reachA = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j];
      const btScalar reachB = hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
      if (btFabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) >= reachA + reachB) return false;
    }
  }
  normal = -(ra * leastAxis);
  btVector3 nearest = t;
  for (int i = 0; i < 3; ++i) nearest[i] = std::clamp(t[i], -ha[i], ha[i]);
  point = a * nearest;
  return true;
}

}  // namespace engine::detail
