/*
 * Keeps the registered scene builders, the active scene and the loads under way. Both kinds of
 * load go through build(), which fills a scene that is not yet live, and switchTo(), which swaps
 * it in and activates it. With a scene active, the swap waits for endFrame(), so no scene is
 * replaced while its own handlers run.
 */
#include "engine/scene/scene_manager.hpp"

#include <algorithm>

#include "engine/services/services.hpp"

namespace engine {

SceneManager::~SceneManager() {
  m_loads.clear();
  m_active.reset();
}

void SceneManager::registerScene(int index, std::string name, Builder builder) {
  // Registering an index again replaces its entry, so entry() has at most one match.
  std::erase_if(m_entries, [index](const Entry& e) { return e.index == index; });
  m_entries.push_back({index, std::move(name), std::move(builder)});
}

const SceneManager::Entry* SceneManager::entry(int index) const {
  for (auto& e : m_entries)
    if (e.index == index) return &e;
  return nullptr;
}

bool SceneManager::hasScene(int index) const { return entry(index) != nullptr; }

std::string SceneManager::sceneName(int index) const {
  const Entry* e = entry(index);
  return e ? e->name : std::string{};
}

std::unique_ptr<Scene> SceneManager::build(int index) {
  const Entry* e = entry(index);
  if (!e) {
    m_services->log().line("scene " + std::to_string(index) + " is not registered; load ignored");
    return nullptr;
  }
  auto scene = std::make_unique<Scene>(*m_services, *this, index, e->name);
  e->builder(*scene);
  return scene;
}

void SceneManager::switchTo(std::unique_ptr<Scene> next) {
  // The old scene goes first, so its destructors clear `instance` slots before the new awake()s.
  m_active.reset();
  m_active = std::move(next);
  // Counted before activate(), so the new scene's awake() handlers already see the new number and
  // active() returns their scene.
  ++m_activations;
  m_active->activate();
}

void SceneManager::loadScene(int index) {
  if (!hasScene(index)) {
    m_services->log().line("scene " + std::to_string(index) + " is not registered; load ignored");
    return;
  }
  if (!m_active) {
    switchTo(build(index));
    return;
  }
  // A later call in the same frame overwrites this, so the last one wins.
  m_pendingIndex = index;
}

std::shared_ptr<AsyncLoad> SceneManager::loadSceneAsync(int index) {
  auto load = std::make_shared<AsyncLoad>();
  load->m_index = index;
  if (!hasScene(index)) {
    m_services->log().line("scene " + std::to_string(index) + " is not registered; load ignored");
    return load;  // never progresses
  }
  m_loads.push_back(load);
  return load;
}

void SceneManager::endFrame() {
  if (m_active) m_active->flushDestroyed();
  std::unique_ptr<Scene> next;
  for (auto& load : m_loads) {
    if (load->m_done) continue;
    if (!load->m_scene) load->m_scene = build(load->m_index);  // built now, activated later
    // Six frames reach the cap: 0.15, 0.30 and so on up to 0.90. A held load stays there, and the
    // first allowed one in list order takes the switch.
    load->m_progress = std::min(0.9f, load->m_progress + kProgressPerFrame);
    if (load->m_progress >= 0.9f && load->allowSceneActivation && !next) {
      next = std::move(load->m_scene);
      load->m_progress = 1.0f;
      load->m_done = true;
    }
  }
  std::erase_if(m_loads, [](const std::shared_ptr<AsyncLoad>& l) { return l->m_done; });
  if (next) {
    m_loads.clear();  // other loads were started by the old scene; they end with it
    // A finished asynchronous load also cancels a loadScene() waiting for this frame.
    m_pendingIndex = -1;
    switchTo(std::move(next));
    return;
  }
  if (m_pendingIndex >= 0) {
    const int index = m_pendingIndex;
    // Reset before the switch, so a loadScene() made by the new scene's awake() is kept for the
    // next frame.
    m_pendingIndex = -1;
    switchTo(build(index));
  }
}

}  // namespace engine
