#pragma once
// Scenes by index, built from registered builders. Loading can be asynchronous with activation
// held back: progress rises to 0.9 while held, and the switch happens at the end of the frame once
// allowed. The new scene replaces every component of the old one.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene.hpp"

namespace engine {

class Services;

// Progress of an asynchronous scene load.
class AsyncLoad {
 public:
  float progress() const { return m_progress; }  // 0 .. 0.9 while held, 1 when done
  bool isDone() const { return m_done; }
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  int m_index = 0;
  float m_progress = 0;
  bool m_done = false;
  std::unique_ptr<Scene> m_scene;  // built, not yet activated
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;
  // Progress added per frame while an asynchronous load is under way.
  static constexpr float kProgressPerFrame = 0.15f;

  explicit SceneManager(Services& services) : m_services(&services) {}
  ~SceneManager();

  void registerScene(int index, std::string name, Builder builder);
  bool hasScene(int index) const;
  std::string sceneName(int index) const;

  Scene* active() const { return m_active.get(); }
  // Counts activated scenes: changes exactly when the active scene is replaced, so a holder of a
  // pointer into the old scene can tell it went (a new scene may reuse the old one's address).
  long activations() const { return m_activations; }
  // Replaces the active scene at the end of this frame (at once when no scene is active yet).
  void loadScene(int index);
  // Starts an asynchronous load; the handle stays valid until the load is done and the frame ends.
  std::shared_ptr<AsyncLoad> loadSceneAsync(int index);

  // Called by the engine loop at the end of each frame.
  void endFrame();

  // A new identity for a scene object, unique for the manager's (the run's) life.
  int nextInstanceId() { return ++m_lastId; }

 private:
  struct Entry {
    int index;
    std::string name;
    Builder builder;
  };
  const Entry* entry(int index) const;
  std::unique_ptr<Scene> build(int index);
  void switchTo(std::unique_ptr<Scene> next);

  Services* m_services;
  std::vector<Entry> m_entries;
  std::unique_ptr<Scene> m_active;
  int m_pendingIndex = -1;
  std::vector<std::shared_ptr<AsyncLoad>> m_loads;
  int m_lastId = 0;
  long m_activations = 0;
};

}  // namespace engine
