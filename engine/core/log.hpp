#pragma once
// Debug log: plain text lines, printed to standard error and kept in memory for tests and the
// console's `log` command.

#include <string>
#include <vector>

namespace engine {

class Log {
 public:
  void line(std::string text);
  // Lines since the last drain(), oldest first.
  std::vector<std::string> drain();
  const std::vector<std::string>& all() const { return m_all; }
  bool contains(const std::string& fragment) const;
  void setEcho(bool echo) { m_echo = echo; }

 private:
  std::vector<std::string> m_all;
  std::size_t m_drained = 0;
  bool m_echo = false;
};

}  // namespace engine
