#pragma once
// A radius's squared bound (ambient::squaredBound), kept until the radius changes: the bound takes
// a few dozen roots to find, and a neighbour test asks for it every step.

class RadiusBound {
 public:
  // The squared bound of `radius`, worked out again only when it differs from the last one (a NaN
  // radius never matches and is worked out each time, to 0). Inline: every drone and crowd member
  // asks for it in every turn.
  float of(float radius) { return radius == m_radius ? m_bound : workOut(radius); }

 private:
  float workOut(float radius);
  float m_radius = -1;  // squaredBound(-1) is 0: a fresh cache already holds a right answer
  float m_bound = 0;
};
