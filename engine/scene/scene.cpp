/*
 * Creates, clones, wakes, runs and frees the objects of one scene. Objects live in m_objects, and
 * wake() also files a component in the lists for the hooks it uses, which the frame functions walk
 * through forEachHooked(). A component passes awake(), onEnable() and start() before its first
 * update, and m_awake, m_enabledNotified and m_started record how far it has come. Nothing wakes
 * until activate() sets m_live. destroy() only switches off and marks; flushDestroyed() later
 * takes the raw pointers out of the lists and then frees the objects.
 */
#include "engine/scene/scene.hpp"

#include <algorithm>

#include "engine/scene/scene_manager.hpp"
#include "engine/services/services.hpp"

namespace engine {

Scene::Scene(Services& services, SceneManager& manager, int index, std::string name)
    : m_services(&services), m_manager(&manager), m_index(index), m_name(std::move(name)) {}

Scene::~Scene() {
  // Components see onDisable and onDestroy; `instance` slots are cleared by their destructors.
  for (auto& o : m_objects)
    for (auto& c : o->m_components) {
      // Only a component that was sent onEnable() gets onDisable(), so the two stay paired. The
      // flag drops before the call, so a switch-off from inside the handler is not reported twice.
      if (c->m_enabledNotified) {
        c->m_enabledNotified = false;
        c->onDisable();
      }
      if (c->m_awake) c->onDestroy();
    }
  // With this off, componentAdded() and componentActivityChanged() return at once, so neither can
  // start a handler while the objects are freed.
  m_live = false;
  // Detach everything before freeing so no transform points at a freed parent.
  for (auto& o : m_objects) o->transform().m_children.clear();
  m_objects.clear();
  // Extensions (the physics world) go after the objects whose onDestroy() released their handles.
  m_extensionOrder.clear();
  m_extensions.clear();
}

int Scene::nextId() { return m_manager->nextInstanceId(); }

GameObject& Scene::createObject(const std::string& name, GameObject* parent) {
  // Held by unique_ptr, the object keeps its address while m_objects grows, so the returned
  // reference lasts as long as the object.
  m_objects.push_back(std::make_unique<GameObject>(*this, name, nextId()));
  structureChanged();
  GameObject& obj = *m_objects.back();
  if (parent) obj.transform().setParent(&parent->transform(), false);
  return obj;
}

GameObject& Scene::createTemplate(const std::string& name) {
  GameObject& obj = createObject(name);
  m_templates.push_back(&obj);
  // Moved again because the entry in m_templates hides the object from find() and findWithTag().
  structureChanged();
  return obj;
}

// Only the top object of a template is listed, so the walk goes up through the parents and a
// template's children count too. Clones are not listed, so they can wake unless they are put under
// a template.
bool Scene::isTemplate(const GameObject& obj) const {
  for (const Transform* t = &obj.transform(); t; t = t->parent())
    if (std::find(m_templates.begin(), m_templates.end(), &t->gameObject()) != m_templates.end()) return true;
  return false;
}

GameObject& Scene::cloneTree(const GameObject& src, GameObject* parent) {
  GameObject& copy = createObject(src.name(), parent);
  copy.m_tag = src.m_tag;
  copy.m_layer = src.m_layer;
  // Written directly, as the copy has no components yet that would need to hear of it.
  copy.m_activeSelf = src.m_activeSelf;
  copy.transform().setLocalPosition(src.transform().localPosition());
  copy.transform().setLocalRotation(src.transform().localRotation());
  copy.transform().setLocalScale(src.transform().localScale());
  for (Transform* ch : src.transform().children()) cloneTree(ch->gameObject(), &copy);
  return copy;
}

void Scene::cloneComponents(const GameObject& src, GameObject& copy) {
  // Parents before children, in the template's order, so awake() sees the whole tree.
  for (auto& c : src.m_components) copy.attach(c->clone());
  // cloneTree() made the children in the source's order, so equal indexes pair a child with its
  // clone. Handlers may have changed either list by now, so the shorter one ends the loop.
  const auto& from = src.transform().children();
  const auto& to = copy.transform().children();
  for (std::size_t i = 0; i < from.size() && i < to.size(); ++i)
    cloneComponents(from[i]->gameObject(), to[i]->gameObject());
}

GameObject& Scene::instantiate(const GameObject& source, Vec3 position, Quat rotation, GameObject* parent) {
  // The whole tree stands at its pose before any component of the clone wakes.
  GameObject& copy = cloneTree(source, nullptr);
  if (parent) copy.transform().setParent(&parent->transform(), false);
  // The pose is in world space, so it is set after the parent; parenting afterwards would shift it
  // by the parent's own pose.
  copy.transform().setPose(position, rotation);
  cloneComponents(source, copy);
  return copy;
}

void Scene::destroy(GameObject& obj) {
  if (obj.m_destroyed) return;
  obj.setActive(false);
  markDestroyed(obj);
  m_hasDestroyed = true;
}

// Marks the descendants as well, because flushDestroyed() frees by mark and does not walk the
// tree. Searches skip marked objects from here on.
void Scene::markDestroyed(GameObject& obj) {
  obj.m_destroyed = true;
  structureChanged();
  for (Transform* ch : obj.transform().children()) markDestroyed(ch->gameObject());
}

void Scene::flushDestroyed() {
  if (!m_hasDestroyed) return;
  // Cleared before any handler runs, so a destroy() made from an onDestroy() sets it again and the
  // next flush picks it up.
  m_hasDestroyed = false;
  structureChanged();
  // Only what is marked now is freed now: onDestroy() may create objects (growing m_objects) or
  // destroy more, which then wait for the next frame's flush.
  std::vector<GameObject*> freed;
  for (auto& o : m_objects)
    if (o->m_destroyed) freed.push_back(o.get());
  auto gone = [](Component* c) { return c == nullptr || c->gameObject().destroyed(); };
  // The lists hold raw pointers and the test reads the component's object, so they are purged
  // while everything still exists.
  std::erase_if(m_updates, gone);
  std::erase_if(m_lateUpdates, gone);
  std::erase_if(m_fixedUpdates, gone);
  std::erase_if(m_pendingStart, gone);
  for (GameObject* o : freed) {
    // By index with the size read each time, since an onDestroy() may add components and move the
    // vector's storage. A component that never woke gets no onDestroy().
    for (std::size_t k = 0; k < o->m_components.size(); ++k) {
      Component* c = o->m_components[k].get();
      if (c->m_awake) c->onDestroy();
      m_scheduler.forget(c);
    }
  }
  // Sorted by address only for the binary search; doing it after the handlers lets onDestroy() run
  // in creation order.
  std::sort(freed.begin(), freed.end());
  auto isFreed = [&freed](const GameObject* g) { return std::binary_search(freed.begin(), freed.end(), g); };
  for (GameObject* o : freed) o->transform().detach();
  std::erase_if(m_templates, isFreed);
  // Children were marked too and are detached by now; anything still under a freed object was
  // put there by an onDestroy() and stays, at the root.
  for (GameObject* o : freed) {
    for (Transform* ch : o->transform().m_children) {
      // The link is cut by hand on both sides, here and in the clear() below, so no child keeps a
      // pointer to a freed parent.
      ch->m_parent = nullptr;
      ++ch->m_revision;
    }
    o->transform().m_children.clear();
  }
  std::erase_if(m_objects, [&](const std::unique_ptr<GameObject>& o) { return isFreed(o.get()); });
}

// Takes the first segment from a search over the whole scene and each later one from the node
// reached so far. For "A/B/C" it finds A, then B with "C" left, then C with nothing left. A
// missing segment gives null.
GameObject* Scene::findPath(const std::string& name, bool activeOnly) const {
  const auto slash = name.find('/');
  GameObject* node = activeOnly ? find(name.substr(0, slash)) : findAny(name.substr(0, slash));
  std::string rest = name.substr(slash + 1);
  while (node && !rest.empty()) {
    const auto next = rest.find('/');
    Transform* t = node->transform().find(rest.substr(0, next));
    node = t ? &t->gameObject() : nullptr;
    // The last segment needs its own case: npos + 1 wraps to 0, and substr(0) would search for the
    // same segment again.
    rest = next == std::string::npos ? "" : rest.substr(next + 1);
  }
  return node && (!activeOnly || node->activeInHierarchy()) ? node : nullptr;
}

GameObject* Scene::find(const std::string& name) const {
  if (name.find('/') != std::string::npos) return findPath(name, true);
  for (auto& o : m_objects)
    if (!o->destroyed() && o->activeInHierarchy() && o->name() == name && !isTemplate(*o)) return o.get();
  return nullptr;
}

GameObject* Scene::findAny(const std::string& name) const {
  if (GameObject* g = find(name)) return g;
  if (name.find('/') != std::string::npos) return findPath(name, false);
  // No template test here, unlike in find(), so this pass can also return a template object.
  for (auto& o : m_objects)
    if (!o->destroyed() && o->name() == name) return o.get();
  return nullptr;
}

std::vector<GameObject*> Scene::findWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  for (auto& o : m_objects)
    if (!o->destroyed() && o->activeInHierarchy() && o->tag() == tag && !isTemplate(*o)) out.push_back(o.get());
  return out;
}

std::vector<GameObject*> Scene::roots() const {
  std::vector<GameObject*> out;
  for (auto& o : m_objects)
    if (!o->destroyed() && !o->transform().parent()) out.push_back(o.get());
  return out;
}

Component* Scene::findComponentByType(const std::string& typeName) const {
  Component* fallback = nullptr;
  for (auto& o : m_objects) {
    if (o->destroyed() || isTemplate(*o)) continue;
    for (auto& c : o->m_components) {
      if (typeName != c->typeName()) continue;
      if (c->isActiveAndEnabled()) return c.get();
      if (!fallback) fallback = c.get();
    }
  }
  return fallback;
}

Scheduler::Clock Scene::clock() const {
  const Time& t = m_services->time();
  return {t.time(), t.realtimeSinceStartup(), t.frameCount()};
}

void Scene::wake(Component& c) {
  if (c.m_awake || isTemplate(c.gameObject())) return;
  if (!c.gameObject().activeInHierarchy()) return;  // woken when first activated
  // Set before awake(), so a handler that changes its own activity does not wake the component a
  // second time. A disabled component still wakes if its object is active; only onEnable() waits
  // for m_enabled.
  c.m_awake = true;
  if (c.m_hooks & Component::kUpdate) m_updates.push_back(&c);
  if (c.m_hooks & Component::kLateUpdate) m_lateUpdates.push_back(&c);
  if (c.m_hooks & Component::kFixedUpdate) m_fixedUpdates.push_back(&c);
  m_pendingStart.push_back(&c);
  c.awake();
}

void Scene::activate() {
  m_live = true;
  // Awake every component first (so `instance` slots are set), then enable them.
  const std::size_t count = m_objects.size();
  // Indexes, not iterators, because awake() may create objects. Those lie beyond count and wake
  // through componentAdded(), as m_live is already set; the second pass includes them and skips
  // what was already notified.
  for (std::size_t i = 0; i < count; ++i)
    for (std::size_t k = 0; k < m_objects[i]->m_components.size(); ++k) wake(*m_objects[i]->m_components[k]);
  for (std::size_t i = 0; i < m_objects.size(); ++i)
    for (std::size_t k = 0; k < m_objects[i]->m_components.size(); ++k)
      componentActivityChanged(*m_objects[i]->m_components[k]);
}

void Scene::componentAdded(Component& c) {
  if (!m_live) return;
  wake(c);
  componentActivityChanged(c);
}

void Scene::componentActivityChanged(Component& c) {
  // A destroyed object's component gets through only if it still has an onDisable() due.
  if (!m_live || (c.gameObject().destroyed() && !c.m_enabledNotified)) return;
  if (!c.m_awake) {
    wake(c);
    if (!c.m_awake) return;
  }
  const bool objectActive = c.gameObject().activeInHierarchy();
  const bool shouldBeOn = c.m_enabled && objectActive;
  // Depends on the object alone: disabling just the component leaves its routines running.
  if (!objectActive) m_scheduler.stopAll(&c);  // routines end with their object's activity
  if (shouldBeOn == c.m_enabledNotified) return;
  // Stored before the handler, so a nested change made inside it compares against the new state.
  c.m_enabledNotified = shouldBeOn;
  if (shouldBeOn) c.onEnable();
  else c.onDisable();
}

template <typename Fn>
void Scene::forEachHooked(std::vector<Component*>& list, Fn fn) {
  // Components added during the pass wait for the next one.
  const std::size_t count = list.size();
  // Indexing survives a list that grows during the pass. Entries are removed only in
  // flushDestroyed(), so a destroyed component is skipped here by its mark.
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    if (c->m_started && c->m_enabledNotified && !c->gameObject().destroyed()) fn(*c);
  }
}

void Scene::runStarts() {
  m_firstFrameRun = true;
  if (m_pendingStart.empty()) return;
  std::vector<Component*> ready;
  // Ready components are moved out before any start() runs, since a start() may wake others and
  // push to m_pendingStart. Disabled ones stay listed until they are switched on.
  std::erase_if(m_pendingStart, [&](Component* c) {
    if (c->gameObject().destroyed()) return true;
    if (!c->m_enabledNotified) return false;
    ready.push_back(c);
    return true;
  });
  for (Component* c : ready) {
    if (c->m_started || c->gameObject().destroyed()) continue;
    c->m_started = true;
    c->start();
  }
}

void Scene::fixedUpdate() {
  forEachHooked(m_fixedUpdates, [](Component& c) { c.fixedUpdate(); });
  for (SceneExtension* e : m_extensionOrder) e->step(FixedClock::kStep);
}
void Scene::update() { forEachHooked(m_updates, [](Component& c) { c.update(); }); }
void Scene::lateUpdate() {
  forEachHooked(m_lateUpdates, [](Component& c) { c.lateUpdate(); });
  for (SceneExtension* e : m_extensionOrder) e->frameEnd();
}
void Scene::tickRoutines() { m_scheduler.tick(clock()); }

void Scene::broadcastApplicationPause(bool paused) {
  for (std::size_t i = 0; i < m_objects.size(); ++i)
    for (std::size_t k = 0; k < m_objects[i]->m_components.size(); ++k) {
      Component& c = *m_objects[i]->m_components[k];
      // Does not ask for m_started, so a component that is on but has not started hears the pause
      // too.
      if (c.m_enabledNotified) c.onApplicationPause(paused);
    }
}

}  // namespace engine
