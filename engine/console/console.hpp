#pragma once
// The console: drives the game as a player would, one command a line, one answer line each.
// Names are a scene object's name, or `Component.field` / `Component.field[i]` as a component
// exposes them in its name table. A bad command answers "error: <what is wrong>" and the run goes on.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/name_table.hpp"

namespace engine {

class Button;
class SceneManager;
class Services;

class Console {
 public:
  // Drives the active scene of `scenes`; `runFrames` runs N frames of 1/60 s (the engine loop's).
  Console(Services& services, SceneManager& scenes, std::function<void(long long frames)> runFrames);

  // Runs one line; nothing for an empty line or a comment, else the answer line. The answer never
  // holds a line break or a NUL: they are written as \n, \r and \0, and a backslash as \\.
  std::optional<std::string> execute(const std::string& line);
  bool anyFailed() const { return m_failed; }
  // True after the `quit` command or once the game asked the application to quit.
  bool quitRequested() const;

  // The most game time one `advance` or `frames` may run: a day.
  static constexpr double kMaxAdvanceSeconds = 86400;
  static constexpr long long kMaxFrames = 86400LL * 60;

  // Runs N frames of 1/60 s; window mode replaces it to draw each frame too.
  std::function<void(long long frames)> runFrames;
  // Writes a screenshot; only set in window mode.
  std::function<bool(const std::string& path)> screenshot;

  // A command the game adds: it gets the line's words (its name first) and returns the answer
  // line; throwing ConsoleError answers "error: ...". Built-in commands keep their names.
  using Command = std::function<std::string(const std::vector<std::string>& args)>;
  void addCommand(const std::string& name, Command command);

 private:
  // What a name resolves to: an object, a component, or a plain value's text.
  struct Target {
    GameObject* object = nullptr;
    Component* component = nullptr;
    std::string text;
    bool isValue = false;   // a plain value (no object)
    bool isList = false;    // a whole array field (text holds the joined list)
  };
  using Args = std::vector<std::string>;

  std::string run(const Args& a);
  // Runs frames until the active scene has had its first frame (start-up handlers), so that
  // answers read a started scene; saved-state and timing commands do not wait.
  void awaitSceneStart();
  std::optional<Target> resolve(const std::string& name, std::string& error) const;
  Component* findComponent(const std::string& typeName, std::string& error) const;
  Button* findButton(const std::string& name, std::string& error) const;
  std::vector<Button*> usableButtons() const;

  std::string cmdAdvance(const Args& a);
  std::string cmdFrames(const Args& a);
  std::string cmdPref(const Args& a);
  std::string cmdSetPref(const Args& a);
  std::string cmdText(const Args& a);
  std::string cmdShown(const Args& a);
  std::string cmdFill(const Args& a);
  std::string cmdValue(const Args& a);
  std::string cmdField(const Args& a);
  std::string cmdButtons(const Args& a);
  std::string cmdTap(const Args& a);
  std::string cmdHold(const Args& a, bool down);
  std::string cmdKey(const Args& a);
  std::string cmdType(const Args& a);
  std::string cmdCall(const Args& a);
  std::string cmdLog(const Args& a);
  std::string cmdFields(const Args& a);
  std::string cmdScreenshot(const Args& a);
  std::string cmdPose(const Args& a);

  Services* m_services;
  SceneManager* m_scenes;
  std::map<std::string, Command> m_commands;  // added by the game
  bool m_failed = false;
  bool m_quit = false;
};

// Thrown inside the console only, turned into "error: ..." answers.
struct ConsoleError {
  std::string what;
};

}  // namespace engine
