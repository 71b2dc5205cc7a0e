#pragma once
// A radius's squared bound (ambient::squaredBound), kept until the radius changes: the bound takes
// a few dozen roots to find, and a neighbour test asks for it every step.

class RadiusBound {
 public:
  // The squared bound of `radius`, worked out again only when it differs from the last one.
  float of(float radius);

 private:
  float m_radius = -1;  // squaredBound(-1) is 0: a fresh cache already holds a right answer
  float m_bound = 0;
};
