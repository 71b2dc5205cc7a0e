#include "engine/platform/application.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include "engine/core/log.hpp"

extern char** environ;

namespace engine {

void Application::quit() {
  m_quit = true;
  m_log->line("application quit requested");
}

void Application::openUrl(const std::string& url) {
  m_lastUrl = url;
  m_log->line("open url: " + url);
  if (m_headless || url.empty()) return;
  // posix_spawnp with an argument vector: the link is one argument, never parsed by a shell.
  char prog[] = "xdg-open";
  std::string arg = url;
  char* argv[] = {prog, arg.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, prog, nullptr, nullptr, argv, environ) != 0) {
    m_log->line("could not start xdg-open to open the link");
    return;
  }
  // xdg-open returns quickly after handing the link over; reap it so no zombie is left.
  int status = 0;
  waitpid(pid, &status, 0);
}

void Application::setKeepScreenOn(bool on) {
  m_keepScreenOn = on;
  if (onKeepScreenOn) onKeepScreenOn(on);
}

}  // namespace engine
