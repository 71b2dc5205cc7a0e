#pragma once
// A component found by type on an object once and kept: for components that ask for one every
// step (a sibling on their own object, or one on a target object). Components leave an object only
// with the object itself, and one added later comes after those already there, so the first found
// stays the one getComponent() answers while the object is the same. Asked about another object
// (another address, or a new object at the same address: another instance id), it looks again.
// A copy starts empty: a cloned component finds its own.

#include "engine/scene/game_object.hpp"

namespace engine {

template <typename T>
class KeptComponent {
 public:
  KeptComponent() = default;
  KeptComponent(const KeptComponent&) {}
  KeptComponent& operator=(const KeptComponent&) {
    m_found = nullptr;
    return *this;
  }

  // The first T on `object`, or null while it has none (looked for again next time).
  T* get(const GameObject& object) const {
    if (!m_found || m_object != &object || m_objectId != object.instanceId()) {
      m_found = object.getComponent<T>();
      m_object = &object;
      m_objectId = object.instanceId();
    }
    return m_found;
  }

 private:
  mutable T* m_found = nullptr;
  mutable const GameObject* m_object = nullptr;
  mutable int m_objectId = 0;
};

}  // namespace engine
