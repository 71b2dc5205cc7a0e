/*
 * Refills the cache that of() reads on a miss.
 */
#include "ambient/radius_bound.hpp"

#include "ambient/steer_math.hpp"

// Sets both fields together, so a matching radius implies its bound.
float RadiusBound::workOut(float radius) {
  m_radius = radius;
  m_bound = ambient::squaredBound(radius);
  return m_bound;
}
