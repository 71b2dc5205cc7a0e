#pragma once
// A scene object: name, tag, layer, active flag, its pose holder and its components.
// Objects belong to their scene; create, clone and destroy them through Scene.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"

namespace engine {

class Scene;

class GameObject {
 public:
  GameObject(Scene& scene, std::string name, int instanceId);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return m_name; }
  void setName(std::string n) { m_name = std::move(n); }
  const std::string& tag() const { return m_tag; }
  void setTag(std::string t);
  bool compareTag(const std::string& t) const { return m_tag == t; }
  int layer() const { return m_layer; }  // 0..31
  void setLayer(int l) { m_layer = l; }
  int instanceId() const { return m_id; }  // unique among every object the engine made

  bool activeSelf() const { return m_activeSelf; }
  // Active itself and every ancestor active.
  bool activeInHierarchy() const;
  void setActive(bool on);
  bool destroyed() const { return m_destroyed; }

  Transform& transform() { return m_transform; }
  const Transform& transform() const { return m_transform; }
  Scene& scene() const { return *m_scene; }

  // Adds a component; in a live scene it is woken at once.
  template <typename T, typename... Args>
  T& addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c));
    return ref;
  }
  template <typename T>
  T* getComponent() const {
    for (auto& c : m_components)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : m_components)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Depth-first over this object and its descendants.
  template <typename T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (Transform* ch : m_transform.children())
      if (auto* t = ch->gameObject().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collect<T>(out, includeInactive);
    return out;
  }
  Component* componentByTypeName(const std::string& typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

  // Internal: called when this object's active-in-hierarchy state may have changed.
  void hierarchyActiveChanged(bool wasActive);

 private:
  friend class Scene;
  template <typename T>
  void collect(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : m_components)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* ch : m_transform.children()) ch->gameObject().collect<T>(out, includeInactive);
  }
  void attach(std::unique_ptr<Component> c);
  void notifyActive(bool active);

  Scene* m_scene;
  std::string m_name;
  std::string m_tag = "Untagged";
  int m_layer = 0;
  int m_id;
  bool m_activeSelf = true;
  bool m_destroyed = false;
  Transform m_transform;
  std::vector<std::unique_ptr<Component>> m_components;
};

}  // namespace engine
