#include "engine/scene/scheduler.hpp"

#include <algorithm>

namespace engine {

namespace {
// Game time is a multiple of 0.02 s: a little slack keeps 1.0 s from waiting one step too long.
constexpr double kSlack = 1e-9;
}  // namespace

RoutineId Scheduler::start(Component* owner, Routine routine, std::string name, const Clock& now) {
  if (!routine.valid()) return 0;
  const RoutineId id = m_nextId++;
  // Construct in place and run the routine to its first wait. The entry is looked up again by id
  // after resuming, because the routine may itself start routines (growing the vector).
  m_routines.push_back(Entry{id, owner, std::move(name), std::move(routine)});
  Routine& r = m_routines.back().routine;
  Routine running = std::move(r);
  const WaitRequest w = running.resume();
  auto it = std::find_if(m_routines.begin(), m_routines.end(), [id](const Entry& e) { return e.id == id; });
  if (it == m_routines.end() || !it->alive || w.kind == WaitKind::None) {
    if (it != m_routines.end()) it->alive = false;
    m_dirty = true;
    return id;
  }
  it->routine = std::move(running);
  it->kind = w.kind;
  it->frameSet = now.frame;
  it->deadline = w.kind == WaitKind::RealSeconds ? now.realTime + w.seconds : now.gameTime + w.seconds;
  return id;
}

void Scheduler::stop(RoutineId id) {
  for (auto& e : m_routines)
    if (e.id == id) e.alive = false;
  m_dirty = true;
}

void Scheduler::stop(Component* owner, const std::string& name) {
  for (auto& e : m_routines)
    if (e.owner == owner && e.name == name) e.alive = false;
  m_dirty = true;
}

void Scheduler::stopAll(Component* owner) {
  for (auto& e : m_routines)
    if (e.owner == owner) e.alive = false;
  m_dirty = true;
}

bool Scheduler::isRunning(const Component* owner, const std::string& name) const {
  return std::any_of(m_routines.begin(), m_routines.end(),
                     [&](const Entry& e) { return e.alive && e.owner == owner && e.name == name; });
}

void Scheduler::invoke(Component* owner, std::string name, double seconds, std::function<void()> fn,
                       const Clock& now) {
  m_calls.push_back(Call{owner, std::move(name), now.gameTime + std::max(0.0, seconds), std::move(fn)});
}

void Scheduler::cancelInvoke(Component* owner, const std::string& name) {
  for (auto& c : m_calls)
    if (c.owner == owner && c.name == name) c.alive = false;
  m_dirty = true;
}

void Scheduler::cancelAllInvokes(Component* owner) {
  for (auto& c : m_calls)
    if (c.owner == owner) c.alive = false;
  m_dirty = true;
}

bool Scheduler::isInvoking(const Component* owner, const std::string& name) const {
  return std::any_of(m_calls.begin(), m_calls.end(),
                     [&](const Call& c) { return c.alive && c.owner == owner && c.name == name; });
}

bool Scheduler::due(const Entry& e, const Clock& now) const {
  switch (e.kind) {
    case WaitKind::Frame: return now.frame > e.frameSet;
    case WaitKind::GameSeconds: return now.gameTime + kSlack >= e.deadline;
    case WaitKind::RealSeconds: return now.realTime + kSlack >= e.deadline;
    case WaitKind::None: return true;
  }
  return true;
}

void Scheduler::step(Entry& e, const Clock& now) {
  // Move the coroutine out while it runs: code inside it may start or stop routines.
  Routine running = std::move(e.routine);
  const RoutineId id = e.id;
  const WaitRequest w = running.resume();
  auto it = std::find_if(m_routines.begin(), m_routines.end(), [id](const Entry& x) { return x.id == id; });
  if (it == m_routines.end()) return;
  if (!it->alive || w.kind == WaitKind::None) {
    it->alive = false;
    m_dirty = true;
    return;
  }
  it->routine = std::move(running);
  it->kind = w.kind;
  it->frameSet = now.frame;
  it->deadline = w.kind == WaitKind::RealSeconds ? now.realTime + w.seconds : now.gameTime + w.seconds;
}

void Scheduler::tick(const Clock& now) {
  m_ticking = true;
  // Only entries that existed before the tick run in it; indices stay valid because entries are
  // only appended or marked dead while ticking.
  const std::size_t routineCount = m_routines.size();
  for (std::size_t i = 0; i < routineCount; ++i) {
    Entry& e = m_routines[i];
    if (e.alive && due(e, now)) step(e, now);
  }
  const std::size_t callCount = m_calls.size();
  for (std::size_t i = 0; i < callCount; ++i) {
    if (!m_calls[i].alive || now.gameTime + kSlack < m_calls[i].deadline) continue;
    m_calls[i].alive = false;
    m_dirty = true;
    std::function<void()> fn = std::move(m_calls[i].fn);
    fn();  // may schedule or cancel calls: m_calls may grow, so no reference is kept
  }
  m_ticking = false;
  if (m_dirty) compact();
}

void Scheduler::forget(Component* owner) {
  stopAll(owner);
  cancelAllInvokes(owner);
  if (!m_ticking) compact();
}

void Scheduler::compact() {
  std::erase_if(m_routines, [](const Entry& e) { return !e.alive; });
  std::erase_if(m_calls, [](const Call& c) { return !c.alive; });
  m_dirty = false;
}

std::size_t Scheduler::routineCount() const {
  return static_cast<std::size_t>(
      std::count_if(m_routines.begin(), m_routines.end(), [](const Entry& e) { return e.alive; }));
}

}  // namespace engine
