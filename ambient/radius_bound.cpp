#include "ambient/radius_bound.hpp"

#include "ambient/steer_math.hpp"

float RadiusBound::of(float radius) {
  if (radius != m_radius) {  // a NaN radius never matches and is worked out each time (to 0)
    m_radius = radius;
    m_bound = ambient::squaredBound(radius);
  }
  return m_bound;
}
