#pragma once
// Seedable random numbers. One generator per engine; tests and --seed make runs repeatable.

#include <cstdint>
#include <random>

#include "engine/core/vec3.hpp"

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) : m_gen(seed) {}
  void seed(std::uint64_t s) { m_gen.seed(s); }
  // Uniform float in [lo, hi], both ends included.
  float range(float lo, float hi);
  // Uniform integer in [lo, hi): the upper end is excluded; hi <= lo gives lo.
  int range(int lo, int hi);
  float value() { return range(0.0f, 1.0f); }  // [0, 1]
  Vec2 insideUnitCircle();                      // uniform in the disc of radius 1
  Vec3 insideUnitSphere();                      // uniform in the ball of radius 1

 private:
  std::uint32_t next() { return static_cast<std::uint32_t>(m_gen()); }
  std::mt19937_64 m_gen;
};

}  // namespace engine
