#pragma once
// Internal to engine/physics: the versioned slot table behind every physics handle (bodies,
// colliders, wheel sets). Guarantees: an id names one slot and one use of it; after the slot is
// released, that id never finds it again, even when the slot is handed out anew (its generation
// moves on); freed slots are reused last-freed first, so the same sequence of calls always
// yields the same ids. Id 0 is never handed out.
//
// An id is index + 1 in the low 20 bits and the slot's generation (12 bits) above.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::detail {

inline constexpr std::uint32_t kGenerationMask = 0xFFFu;  // generations wrap after 4096 uses of a slot

// T has `bool used` and `std::uint32_t generation`; a default T is a free slot.
template <typename T>
class SlotTable {
 public:
  // A slot for a new use: `used`, its generation moved on; the rest as a default T.
  std::size_t allocate() {
    std::size_t i;
    if (!m_free.empty()) {
      i = m_free.back();
      m_free.pop_back();
    } else {
      i = m_slots.size();
      m_slots.emplace_back();
    }
    T& s = m_slots[i];
    s.used = true;
    s.generation = (s.generation + 1) & kGenerationMask;
    return i;
  }
  // Back to a default T, keeping the generation, and onto the free list.
  void release(std::size_t i) {
    const std::uint32_t gen = m_slots[i].generation;
    m_slots[i] = T{};
    m_slots[i].generation = gen;
    m_free.push_back(i);
  }
  // The id of slot `i` in its current use.
  std::uint32_t id(std::size_t i) const {
    return static_cast<std::uint32_t>(i + 1) | (m_slots[i].generation << 20);
  }
  static std::size_t indexOf(std::uint32_t id) { return (id & 0xFFFFFu) - 1; }
  // The slot `id` names, or null when it is 0, released or of an older use.
  T* get(std::uint32_t id) {
    if (id == 0) return nullptr;
    const std::size_t i = indexOf(id);
    if (i >= m_slots.size() || !m_slots[i].used || m_slots[i].generation != (id >> 20)) return nullptr;
    return &m_slots[i];
  }

  std::size_t size() const { return m_slots.size(); }
  T& operator[](std::size_t i) { return m_slots[i]; }
  const T& operator[](std::size_t i) const { return m_slots[i]; }
  auto begin() { return m_slots.begin(); }
  auto end() { return m_slots.end(); }
  auto begin() const { return m_slots.begin(); }
  auto end() const { return m_slots.end(); }

 private:
  std::vector<T> m_slots;
  std::vector<std::size_t> m_free;
};

}  // namespace engine::detail
