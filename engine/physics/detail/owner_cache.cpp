/*
 * Remembers one owner answer and recognises it by comparing ancestor pointers from the object
 * upwards, without searching components.
 */
#include "engine/physics/detail/owner_cache.hpp"

#include "engine/scene/transform.hpp"

namespace engine::detail {

bool OwnerCache::find(const Transform& t, std::uint64_t registry, int& owner) const {
  if (m_size == 0 || registry != m_registry) return false;
  const Transform* link = &t;
  // A chain that has become shorter yields null here, which matches no kept link, so parent() is
  // never called on null.
  for (std::size_t i = 0; i < m_size; ++i, link = link->parent())
    if (link != m_chain[i]) return false;
  if (link) return false;  // the chain has grown above the kept root
  owner = m_owner;
  return true;
}

void OwnerCache::keep(const Transform& t, std::uint64_t registry, int owner) {
  // Emptied first, so a chain of nine links returns with nothing kept rather than the previous
  // answer.
  m_size = 0;
  std::size_t n = 0;
  for (const Transform* link = &t; link; link = link->parent()) {
    if (n == kLinks) return;
    m_chain[n++] = link;
  }
  m_size = n;
  m_registry = registry;
  m_owner = owner;
}

}  // namespace engine::detail
