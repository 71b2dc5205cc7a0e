#pragma once
// Timed routines as C++20 coroutines:
//
//   Routine Blink() {
//     for (;;) { toggle(); co_await waitSeconds(0.5); }
//   }
//   startRoutine(Blink(), "Blink");
//
// waitSeconds() waits in game time (stops while the time scale is 0), waitRealSeconds() in real
// time, nextFrame() until the next frame. The scheduler owns the coroutine frame.

#include <coroutine>
#include <cstdint>
#include <utility>

namespace engine {

using RoutineId = std::uint64_t;

enum class WaitKind { None, Frame, GameSeconds, RealSeconds };

struct WaitRequest {
  WaitKind kind = WaitKind::None;
  double seconds = 0;
};

class Routine {
 public:
  struct promise_type {
    WaitRequest wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { throw; }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : m_handle(h) {}
  Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      m_handle = std::exchange(o.m_handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  bool valid() const { return static_cast<bool>(m_handle); }
  bool done() const { return !m_handle || m_handle.done(); }
  // Runs the routine up to its next wait; returns that wait (None when it finished).
  WaitRequest resume() {
    if (done()) return {};
    m_handle.promise().wait = {};
    m_handle.resume();
    return m_handle.done() ? WaitRequest{} : m_handle.promise().wait;
  }

 private:
  void reset() {
    if (m_handle) m_handle.destroy();
    m_handle = {};
  }
  Handle m_handle;
};

// Awaitable that records the wait in the promise and suspends.
struct WaitAwaiter {
  WaitRequest request;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept { h.promise().wait = request; }
  void await_resume() const noexcept {}
};

inline WaitAwaiter nextFrame() { return {{WaitKind::Frame, 0}}; }
inline WaitAwaiter waitSeconds(double s) { return {{WaitKind::GameSeconds, s}}; }
inline WaitAwaiter waitRealSeconds(double s) { return {{WaitKind::RealSeconds, s}}; }

}  // namespace engine
