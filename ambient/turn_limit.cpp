#include "ambient/turn_limit.hpp"

#include <cmath>

namespace {
// Half the width of the band of cosines where the arc cosine is taken. Outside it the angle lies
// at least this far (radians) from the limit, thousands of times the arc cosine's rounding.
constexpr double kBand = 1e-4;
}  // namespace

void TurnLimit::set(float maxRadians) {
  if (maxRadians == m_radians) return;
  m_radians = maxRadians;
  m_cos = std::cos(maxRadians);
  m_sin = std::sin(maxRadians);
  m_turnBelow = -2;
  m_keepAbove = 2;  // every test takes the arc cosine: a limit outside (0, pi) or NaN
  if (maxRadians > 0 && maxRadians < 3) {
    const double c = std::cos(static_cast<double>(maxRadians));
    m_turnBelow = c - kBand;
    m_keepAbove = c + kBand;
  }
}

bool TurnLimit::exceeds(float cosine) const {
  if (cosine < m_turnBelow) return true;
  if (cosine > m_keepAbove) return false;
  return std::acos(cosine) > m_radians;
}
