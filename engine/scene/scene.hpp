#pragma once
// A scene: owns its objects and components, runs their lifecycle, owns their routines.
// Nothing is freed by hand: destroying an object takes effect at the end of the frame, and a new
// scene replaces every object of the old one.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene_extension.hpp"
#include "engine/scene/scheduler.hpp"

namespace engine {

class SceneManager;
class Services;

class Scene {
 public:
  Scene(Services& services, SceneManager& manager, int index, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Services& engine() const { return *m_services; }  // the run's services
  SceneManager& manager() const { return *m_manager; }  // the manager that built this scene
  int index() const { return m_index; }
  const std::string& name() const { return m_name; }
  bool live() const { return m_live; }
  // True once a frame has run on this scene (its start() handlers have had their turn).
  bool firstFrameRun() const { return m_firstFrameRun; }

  // A new object at the root (or under `parent`), active, at the parent's origin.
  GameObject& createObject(const std::string& name, GameObject* parent = nullptr);
  // A template object: its components never run until it is cloned.
  GameObject& createTemplate(const std::string& name);
  bool isTemplate(const GameObject& obj) const;
  // Clones `source` and its descendants at a world pose, under `parent` (or the root).
  GameObject& instantiate(const GameObject& source, Vec3 position, Quat rotation, GameObject* parent = nullptr);
  // Deactivates now; frees at the end of the frame, with its descendants.
  void destroy(GameObject& obj);

  // First active object with this name; a name with '/' is a path from a root object.
  GameObject* find(const std::string& name) const;
  // Like find() but also inactive objects (active ones are preferred).
  GameObject* findAny(const std::string& name) const;
  std::vector<GameObject*> findWithTag(const std::string& tag) const;  // active only
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return m_objects; }
  std::vector<GameObject*> roots() const;

  template <typename T>
  T* findComponent(bool includeInactive = false) const {
    for (auto& o : m_objects) {
      if (o->destroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
      if (auto* t = o->getComponent<T>()) return t;
    }
    return nullptr;
  }
  template <typename T>
  std::vector<T*> findComponents(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& o : m_objects) {
      if (o->destroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
      for (T* t : o->getComponents<T>()) out.push_back(t);
    }
    return out;
  }
  // By class name, preferring an active and enabled component.
  Component* findComponentByType(const std::string& typeName) const;

  // The scene's service of type T (a SceneExtension), made on first use with T(Scene&).
  template <typename T>
  T& extension() {
    auto& slot = m_extensions[std::type_index(typeid(T))];
    if (!slot) {
      slot = std::make_unique<T>(*this);
      m_extensionOrder.push_back(slot.get());
    }
    return static_cast<T&>(*slot);
  }
  template <typename T>
  T* findExtension() const {
    auto it = m_extensions.find(std::type_index(typeid(T)));
    return it == m_extensions.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  Scheduler& scheduler() { return m_scheduler; }
  Scheduler::Clock clock() const;

  // --- Driven by the engine loop ---
  void activate();         // awake() and onEnable() for everything built so far
  void runStarts();        // start() for components that have not started
  void fixedUpdate();      // one physics step: handlers, then the extensions (physics)
  void update();
  void tickRoutines();
  void lateUpdate();       // handlers, then the extensions' frameEnd()
  void flushDestroyed();   // frees what destroy() marked
  void broadcastApplicationPause(bool paused);

  // Moves whenever an object is made, destroyed, freed, re-tagged, switched on or off or moved to
  // another parent: while it stands, every search by tag or activity gives the answer it gave.
  std::uint64_t structureRevision() const { return m_structureRevision; }

  // --- Internal, called by GameObject and Component ---
  void componentAdded(Component& c);
  void componentActivityChanged(Component& c);
  void structureChanged() { ++m_structureRevision; }

 private:
  int nextId();
  GameObject* findPath(const std::string& path, bool activeOnly) const;
  GameObject& cloneTree(const GameObject& src, GameObject* parent);
  void cloneComponents(const GameObject& src, GameObject& copy);
  void wake(Component& c);
  void markDestroyed(GameObject& obj);
  template <typename Fn>
  void forEachHooked(std::vector<Component*>& list, Fn fn);

  Services* m_services;
  SceneManager* m_manager;
  int m_index;
  std::string m_name;
  bool m_live = false;
  bool m_firstFrameRun = false;
  bool m_hasDestroyed = false;
  std::uint64_t m_structureRevision = 0;
  std::vector<std::unique_ptr<GameObject>> m_objects;
  std::vector<GameObject*> m_templates;
  std::vector<Component*> m_updates, m_lateUpdates, m_fixedUpdates, m_pendingStart;
  Scheduler m_scheduler;
  std::map<std::type_index, std::unique_ptr<SceneExtension>> m_extensions;
  std::vector<SceneExtension*> m_extensionOrder;
};

}  // namespace engine
