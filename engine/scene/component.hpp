#pragma once
// Components: behaviour bound to one scene object, called by the engine at fixed moments.
//
// Lifecycle, in order:
//   awake()            once, when the component's scene becomes the active scene, or at once for a
//                      component added to (or cloned into) a live scene. Sets `instance` slots.
//   onEnable()         after awake() and each time the component becomes active and enabled.
//   start()            once, at the beginning of the first frame in which it is active and enabled.
//   fixedUpdate()      each physics step (0.02 s of game time), when opted in with kFixedUpdate.
//   trigger / collision events, after the physics step that produced them.
//   update()           each frame, when opted in with kUpdate.
//   timed routines and delayed calls, after update(), in game time.
//   lateUpdate()       each frame after routines (cameras), when opted in with kLateUpdate.
//   onDisable()        when it stops being active and enabled (and before destruction).
//   onDestroy()        before the object is freed.
//   onApplicationPause(paused) when the application goes to or comes back from the background.
//
// A disabled component, or one whose object is inactive in the hierarchy, gets no start, step,
// frame or trigger calls. Routines of a component stop when its object is deactivated.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/vec3.hpp"
#include "engine/scene/routine.hpp"

namespace engine {

class GameObject;
class NameTable;
template <typename C>
class NameBinder;
class Scene;
class SceneManager;
class Services;
class Transform;

// What a trigger or collision event reports about the other body.
struct Contact {
  GameObject* other = nullptr;  // the other object (its tag and name are what the game reads)
  Vec3 point;                   // a contact point, world space
  Vec3 normal;                  // contact normal, pointing to this object
  float relativeSpeed = 0;      // metres per second at the start of the contact
};

class Component {
 public:
  enum Hook : std::uint32_t { kNone = 0, kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4 };

  Component() = default;
  Component(const Component& other);  // copies settings, not the binding to an object
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  // The class name used by the console and bindings ("GameManager").
  virtual const char* typeName() const = 0;
  // A copy for cloning an object; see ENGINE_COMPONENT.
  virtual std::unique_ptr<Component> clone() const = 0;
  // The class's fields and operations by name, for the console and bound controls (ENGINE_NAMED);
  // an empty table for a class that exposes none.
  virtual const NameTable& nameTable() const;

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void fixedUpdate() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onTriggerEnter(const Contact& c) {}
  virtual void onTriggerStay(const Contact& c) {}
  virtual void onTriggerExit(const Contact& c) {}
  virtual void onCollisionEnter(const Contact& c) {}
  virtual void onApplicationPause(bool paused) {}

  GameObject& gameObject() const { return *m_object; }
  Transform& transform() const;
  Scene& scene() const;
  // The run's services: time, log, random, prefs, input, audio, screen, app, quality, sprites.
  Services& engine() const;
  // The scene manager: loading and switching scenes.
  SceneManager& scenes() const;

  bool enabled() const { return m_enabled; }
  void setEnabled(bool on);
  // Enabled, object active in the hierarchy, and awake.
  bool isActiveAndEnabled() const;
  std::uint32_t hooks() const { return m_hooks; }

  // Timed routines (coroutines). The routine runs at once up to its first wait.
  RoutineId startRoutine(Routine routine, std::string name = {});
  void stopRoutine(RoutineId id);
  void stopRoutine(const std::string& name);
  void stopAllRoutines();
  bool isRoutineRunning(const std::string& name) const;
  // A call after `seconds` of game time, cancellable by its operation name.
  void invoke(const std::string& name, double seconds, std::function<void()> fn);
  void cancelInvoke(const std::string& name);
  void cancelInvoke();  // every pending call of this component
  bool isInvoking(const std::string& name) const;

 protected:
  // Opt in to per-frame and per-step calls; set in the constructor.
  void setHooks(std::uint32_t hooks) { m_hooks = hooks; }

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* m_object = nullptr;
  std::uint32_t m_hooks = kNone;
  bool m_enabled = true;
  bool m_awake = false;
  bool m_started = false;
  bool m_enabledNotified = false;  // onEnable delivered and not yet matched by onDisable
};

}  // namespace engine

// Declares the type name and the clone of a component class.
#define ENGINE_COMPONENT(Type)                                                   \
 public:                                                                          \
  static constexpr const char* kTypeName = #Type;                                 \
  const char* typeName() const override { return kTypeName; }                     \
  std::unique_ptr<::engine::Component> clone() const override {                  \
    return std::make_unique<Type>(*this);                                         \
  }                                                                               \
                                                                                  \
 private:

// In a component class (public part): declares its name table and the static function that binds
// its names; the access of the declarations after it is unchanged.
#define ENGINE_NAMED(Type)                               \
  const ::engine::NameTable& nameTable() const override; \
  static void bindNames(::engine::NameBinder<Type>& bind)

// Defined in engine/scene/name_table.hpp: ENGINE_NAMES, ENGINE_NAMES_INLINE, ENGINE_FIELD, ENGINE_OP.
