#pragma once
// An automatic gearbox by road speed: shifts up at fixed shares of the top speed, down a little
// below them, with a short pause in drive while it changes gear.

#include <vector>

namespace engine {

class Gearbox {
 public:
  // `upshiftAt`: shares of `topSpeed` (speed units) where gears 1, 2, ... shift up; `shiftTime` seconds.
  void configure(std::vector<float> upshiftAt, float topSpeed, float shiftTime);
  // Advances by dt seconds at `speed` (speed units, >= 0).
  void update(float dt, float speed);
  // Back to first gear, not shifting.
  void reset();

  int gear() const { return m_gear; }                // 0 = first
  bool changingGear() const { return m_shiftLeft > 0; }
  int gearCount() const { return static_cast<int>(m_upshift.size()) + 1; }

 private:
  std::vector<float> m_upshift;  // speed units
  float m_shiftTime = 0.3f;
  float m_shiftLeft = 0;
  int m_gear = 0;
};

}  // namespace engine
