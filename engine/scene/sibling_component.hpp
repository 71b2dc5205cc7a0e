#pragma once
// A component of the holder's own object, found by type once and kept: for components that ask
// for a sibling every step. Components leave an object only with the object itself, and one added
// later comes after those already there, so the first found stays the one getComponent() answers.
// A copy starts empty: a cloned component finds the sibling on its own (cloned) object.

#include "engine/scene/game_object.hpp"

namespace engine {

template <typename T>
class SiblingComponent {
 public:
  SiblingComponent() = default;
  SiblingComponent(const SiblingComponent&) {}
  SiblingComponent& operator=(const SiblingComponent&) {
    m_found = nullptr;
    return *this;
  }

  // The first T on `owner`, or null while it has none (looked for again next time).
  T* get(const GameObject& owner) const {
    if (!m_found) m_found = owner.getComponent<T>();
    return m_found;
  }

 private:
  mutable T* m_found = nullptr;
};

}  // namespace engine
