#pragma once
// The largest turn of one steering step, kept with its cosine and sine until it changes: a walker
// turns by the same angle step after step, and the turn test needs no arc cosine away from the
// limit (ambient::rotateTowards).

class TurnLimit {
 public:
  // Sets the largest turn, radians; the sine and cosine are worked out again only when it changes.
  void set(float maxRadians);
  float radians() const { return m_radians; }
  float cosine() const { return m_cos; }  // std::cos(radians()), as a float
  float sine() const { return m_sin; }    // std::sin(radians()), as a float
  // Whether std::acos(cosine) > radians() for a cosine in [-1, 1] (false for a NaN). The arc
  // cosine is taken only within a narrow band around the limit's cosine: outside it the answer is
  // the same whatever the rounding of acos, which is far finer than the band.
  bool exceeds(float cosine) const;

 private:
  float m_radians = 0;
  float m_cos = 1, m_sin = 0;
  // Cosines below m_turnBelow are surely past the limit, those above m_keepAbove surely within.
  double m_turnBelow = -2, m_keepAbove = 2;
};
