#include "engine/core/random.hpp"

namespace engine {

float Random::range(float lo, float hi) {
  // 24 random bits over 2^24 - 1 steps reach both ends exactly. Our own mapping (not
  // std::uniform_real_distribution) keeps the sequence the same on every standard library.
  const float t = static_cast<float>(next() >> 8) / static_cast<float>((1u << 24) - 1);
  return lo + (hi - lo) * t;
}

int Random::range(int lo, int hi) {
  if (hi <= lo) return lo;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
  return static_cast<int>(lo + static_cast<std::int64_t>(m_gen() % span));
}

Vec2 Random::insideUnitCircle() {
  for (;;) {
    Vec2 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
    if (p.x * p.x + p.y * p.y <= 1.0f) return p;
  }
}

Vec3 Random::insideUnitSphere() {
  for (;;) {
    Vec3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
    if (p.lengthSquared() <= 1.0f) return p;
  }
}

}  // namespace engine
