#pragma once
// What the game asks of the application: version and package identifier (settings), quitting,
// opening links, keeping the screen awake.

#include <functional>
#include <string>

namespace engine {

class Log;

class Application {
 public:
  explicit Application(Log& log) : m_log(&log) {}

  const std::string& version() const { return m_version; }
  void setVersion(std::string v) { m_version = std::move(v); }
  const std::string& packageId() const { return m_packageId; }
  void setPackageId(std::string id) { m_packageId = std::move(id); }

  void quit();
  bool quitRequested() const { return m_quit; }

  // Opens a web, "mailto:" or store link. In a window the link goes to `xdg-open`, run directly
  // (no shell), so no part of the link is ever read as a command; headless runs only log it.
  void openUrl(const std::string& url);
  const std::string& lastOpenedUrl() const { return m_lastUrl; }
  void setHeadless(bool headless) { m_headless = headless; }
  bool headless() const { return m_headless; }

  // Keeps the display from dimming while the game runs.
  void setKeepScreenOn(bool on);
  bool keepScreenOn() const { return m_keepScreenOn; }
  // Called when the keep-awake flag changes (the window layer disables the screen saver).
  std::function<void(bool)> onKeepScreenOn;

 private:
  Log* m_log;
  std::string m_version = "1.0";
  std::string m_packageId = "com.busrun.game";
  std::string m_lastUrl;
  bool m_quit = false;
  bool m_headless = true;
  bool m_keepScreenOn = false;
};

}  // namespace engine
