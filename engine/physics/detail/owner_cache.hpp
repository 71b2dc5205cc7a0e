#pragma once
// Internal to engine/physics: the body that owns an object (its own RigidBody or its nearest
// ancestor's), kept for the object last asked about. Finding it walks the object's components and
// its ancestors' by type; the chase camera asks for the same object every frame, so the answer is
// kept while the object's chain of ancestors is the one it was found through and no body has
// joined or left the world's registry since (the registry's count of registrations).

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {
class Transform;
}

namespace engine::detail {

class OwnerCache {
 public:
  // True with the kept owner slot (or -1: none) in `owner` when it still stands for `t`.
  bool find(const Transform& t, std::uint64_t registry, int& owner) const;
  // Keeps `owner` as the answer for `t` at `registry`; a chain deeper than kLinks is not kept.
  void keep(const Transform& t, std::uint64_t registry, int owner);

 private:
  static constexpr std::size_t kLinks = 8;  // the object first, then each ancestor up to the root
  std::array<const Transform*, kLinks> m_chain{};
  std::size_t m_size = 0;  // links kept; 0: nothing kept
  std::uint64_t m_registry = 0;
  int m_owner = -1;
};

}  // namespace engine::detail
