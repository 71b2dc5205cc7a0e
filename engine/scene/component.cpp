/*
 * Passes a component's requests on to the object it is bound to, and through that to the scene,
 * its scheduler and its manager. These calls dereference the object pointer, so the component has
 * to be attached first; in its constructor it is not.
 */
#include "engine/scene/component.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/name_table.hpp"
#include "engine/scene/scene.hpp"
#include "engine/services/services.hpp"

namespace engine {

// The object pointer and the awake, started and notified flags keep their defaults, so a copy of a
// running component begins unattached and not yet woken.
Component::Component(const Component& other) : m_hooks(other.m_hooks), m_enabled(other.m_enabled) {}

Component::~Component() = default;

// One empty table shared by every class that does not override this, so callers can look names up
// without a null check.
const NameTable& Component::nameTable() const {
  static const NameTable kNone;
  return kNone;
}

Transform& Component::transform() const { return m_object->transform(); }
Scene& Component::scene() const { return m_object->scene(); }
Services& Component::engine() const { return m_object->scene().engine(); }
SceneManager& Component::scenes() const { return m_object->scene().manager(); }

void Component::setEnabled(bool on) {
  if (on == m_enabled) return;
  m_enabled = on;
  // Before attachment there is no scene to tell, so only the flag changes.
  if (m_object) scene().componentActivityChanged(*this);
}

// Reads the record of a delivered onEnable() instead of combining m_enabled with the hierarchy.
bool Component::isActiveAndEnabled() const { return m_enabledNotified; }

RoutineId Component::startRoutine(Routine routine, std::string name) {
  Scene& s = scene();
  return s.scheduler().start(this, std::move(routine), std::move(name), s.clock());
}
void Component::stopRoutine(RoutineId id) { scene().scheduler().stop(id); }
void Component::stopRoutine(const std::string& name) { scene().scheduler().stop(this, name); }
void Component::stopAllRoutines() { scene().scheduler().stopAll(this); }
bool Component::isRoutineRunning(const std::string& name) const { return scene().scheduler().isRunning(this, name); }

void Component::invoke(const std::string& name, double seconds, std::function<void()> fn) {
  Scene& s = scene();
  s.scheduler().invoke(this, name, seconds, std::move(fn), s.clock());
}
void Component::cancelInvoke(const std::string& name) { scene().scheduler().cancelInvoke(this, name); }
void Component::cancelInvoke() { scene().scheduler().cancelAllInvokes(this); }
bool Component::isInvoking(const std::string& name) const { return scene().scheduler().isInvoking(this, name); }

}  // namespace engine
