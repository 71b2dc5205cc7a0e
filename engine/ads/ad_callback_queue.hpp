#pragma once
// Callbacks of the ad services waiting for the main thread's next delivery: a request never
// calls back inside itself; what it reports is posted here and run by AdServices::advance().

#include <functional>
#include <utility>
#include <vector>

namespace engine {

class AdCallbackQueue {
 public:
  void post(std::function<void()> callback) { m_pending.push_back(std::move(callback)); }
  // Runs what was posted before this call, oldest first; what they post waits for the next one.
  void deliver() {
    std::vector<std::function<void()>> now;
    now.swap(m_pending);
    for (auto& callback : now) callback();
  }
  bool empty() const { return m_pending.empty(); }

 private:
  std::vector<std::function<void()>> m_pending;
};

}  // namespace engine
