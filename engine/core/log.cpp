#include "engine/core/log.hpp"

#include <cstdio>

namespace engine {

void Log::line(std::string text) {
  if (m_echo) std::fprintf(stderr, "%s\n", text.c_str());
  // Keep memory bounded on long runs: the oldest half goes once the log is large.
  constexpr std::size_t kMax = 20000;
  if (m_all.size() >= kMax) {
    const std::size_t drop = kMax / 2;
    m_all.erase(m_all.begin(), m_all.begin() + static_cast<long>(drop));
    m_drained = m_drained > drop ? m_drained - drop : 0;
  }
  m_all.push_back(std::move(text));
}

std::vector<std::string> Log::drain() {
  std::vector<std::string> out(m_all.begin() + static_cast<long>(m_drained), m_all.end());
  m_drained = m_all.size();
  return out;
}

bool Log::contains(const std::string& fragment) const {
  for (const auto& l : m_all)
    if (l.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace engine
