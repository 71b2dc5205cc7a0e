/*
 * Turns findings added in any order into a sorted vector without duplicates, which contains()
 * searches by halves, so settle() must follow the last add().
 */
#include "engine/physics/detail/pair_list.hpp"

#include <algorithm>

namespace engine::detail {

void PairList::settle() {
  // Stable, so the earliest finding of a key stays in front and is the one std::unique keeps.
  std::stable_sort(m_pairs.begin(), m_pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  m_pairs.erase(std::unique(m_pairs.begin(), m_pairs.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
                m_pairs.end());
}

bool PairList::contains(PairKey key) const {
  auto it = std::lower_bound(m_pairs.begin(), m_pairs.end(), key, [](const auto& p, PairKey k) { return p.first < k; });
  return it != m_pairs.end() && it->first == key;
}

void PairList::forget(int index) {
  // Erasing keeps the remaining order, so contains() needs no new settle().
  std::erase_if(m_pairs, [index](const auto& kv) {
    return static_cast<int>(kv.first >> 32) == index || static_cast<int>(kv.first & 0xFFFFFFFFu) == index;
  });
}

}  // namespace engine::detail
