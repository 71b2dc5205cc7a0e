/*
 * Works out whether an object is active through its chain of parents and spreads changes to its
 * components and down the tree. The scene is told that the structure changed on each switch, but
 * components are notified only when the effective state flips.
 */
#include "engine/scene/game_object.hpp"

#include "engine/scene/scene.hpp"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name, int instanceId)
    : m_scene(&scene), m_name(std::move(name)), m_id(instanceId), m_transform(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &m_transform; t; t = t->parent())
    if (!t->gameObject().m_activeSelf) return false;
  return true;
}

void GameObject::setActive(bool on) {
  if (on == m_activeSelf) return;
  // Has to be read before the flag changes. Under an inactive parent it is false both before and
  // after, so no component is notified.
  const bool was = activeInHierarchy();
  m_activeSelf = on;
  hierarchyActiveChanged(was);
}

void GameObject::setTag(std::string t) {
  m_tag = std::move(t);
  m_scene->structureChanged();
}

void GameObject::hierarchyActiveChanged(bool wasActive) {
  m_scene->structureChanged();  // a switch or a new parent: who is active may have changed
  const bool now = activeInHierarchy();
  if (now != wasActive) notifyActive(now);
}

void GameObject::notifyActive(bool active) {
  for (auto& c : m_components) m_scene->componentActivityChanged(*c);
  // Copy: a handler may re-parent children. Children that are themselves inactive do not change.
  const std::vector<Transform*> kids = m_transform.children();
  for (Transform* ch : kids)
    if (ch->gameObject().m_activeSelf) ch->gameObject().notifyActive(active);
}

void GameObject::attach(std::unique_ptr<Component> c) {
  // The owner is set and the component stored before the scene hears of it, so code run from there
  // can already reach its object.
  c->m_object = this;
  Component& ref = *c;
  m_components.push_back(std::move(c));
  m_scene->componentAdded(ref);
}

Component* GameObject::componentByTypeName(const std::string& typeName) const {
  // Goes in order of attachment, so the first of several components with the same type name is
  // returned.
  for (auto& c : m_components)
    if (typeName == c->typeName()) return c.get();
  return nullptr;
}

}  // namespace engine
