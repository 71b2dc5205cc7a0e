#pragma once
// Internal to engine/physics: the bit-for-bit comparison of engine/core/math_util.hpp for Bullet's
// vectors (a zero of the other sign, or another NaN, is a difference).

#include <btBulletCollisionCommon.h>

#include <cstring>

namespace engine {

inline bool sameBits(const btVector3& a, const btVector3& b) {
  return std::memcmp(a.m_floats, b.m_floats, 3 * sizeof(btScalar)) == 0;
}

}  // namespace engine
