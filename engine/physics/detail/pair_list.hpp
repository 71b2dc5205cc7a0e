#pragma once
// Internal to engine/physics: the trigger or contact pairs of one step, each pair once, sorted by
// its key (the lower collider slot first) so that events go out in a stable order.

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/vec3.hpp"

namespace engine::detail {

// A pair of collider slots, lower index first.
using PairKey = std::uint64_t;
inline PairKey makePair(int a, int b) {
  const auto lo = static_cast<std::uint64_t>(a < b ? a : b), hi = static_cast<std::uint64_t>(a < b ? b : a);
  return (lo << 32) | hi;
}

struct PairInfo {
  Vec3 point;
  Vec3 normal;     // towards the first (lower) collider
  float speed = 0;
};

// Pairs by key, each once: found in any order with add(), then settle() sorts them and keeps each
// key's first finding.
class PairList {
 public:
  void clear() { m_pairs.clear(); }
  void add(PairKey key, const PairInfo& info) { m_pairs.push_back({key, info}); }
  void settle();
  bool contains(PairKey key) const;
  void forget(int colliderSlot);  // every pair with this collider
  auto begin() const { return m_pairs.begin(); }
  auto end() const { return m_pairs.end(); }

 private:
  std::vector<std::pair<PairKey, PairInfo>> m_pairs;
};

}  // namespace engine::detail
