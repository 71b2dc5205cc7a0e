#pragma once
// Runs timed routines and delayed calls of one scene. Ticked once a frame after update().
// Game-time waits compare against the step-counted game time, so at time scale 0 nothing that
// waits in game time resumes; frame waits and real-time waits go on.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/routine.hpp"

namespace engine {

class Component;

class Scheduler {
 public:
  // The clocks the scheduler reads; set by the scene before each tick.
  struct Clock {
    double gameTime = 0;   // seconds, steps x 0.02
    double realTime = 0;   // seconds since start-up
    std::int64_t frame = 0;
  };

  RoutineId start(Component* owner, Routine routine, std::string name, const Clock& now);
  void stop(RoutineId id);
  void stop(Component* owner, const std::string& name);
  void stopAll(Component* owner);
  bool isRunning(const Component* owner, const std::string& name) const;

  void invoke(Component* owner, std::string name, double seconds, std::function<void()> fn, const Clock& now);
  void cancelInvoke(Component* owner, const std::string& name);
  void cancelAllInvokes(Component* owner);
  bool isInvoking(const Component* owner, const std::string& name) const;

  // Resumes every routine whose wait is over and fires every call that is due.
  void tick(const Clock& now);
  // Drops everything of a component that is going away.
  void forget(Component* owner);
  std::size_t routineCount() const;

 private:
  struct Entry {
    RoutineId id = 0;
    Component* owner = nullptr;
    std::string name;
    Routine routine;
    WaitKind kind = WaitKind::None;
    double deadline = 0;        // game or real seconds
    std::int64_t frameSet = 0;  // frame in which a frame wait was set
    bool alive = true;
  };
  struct Call {
    Component* owner = nullptr;
    std::string name;
    double deadline = 0;
    std::function<void()> fn;
    bool alive = true;
  };

  // Runs `e` to its next wait and records it; marks it dead when it finished.
  void step(Entry& e, const Clock& now);
  bool due(const Entry& e, const Clock& now) const;
  void compact();

  std::vector<Entry> m_routines;
  std::vector<Call> m_calls;
  RoutineId m_nextId = 1;
  bool m_ticking = false;
  bool m_dirty = false;
};

}  // namespace engine
