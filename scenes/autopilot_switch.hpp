#pragma once
// The autopilot's on/off switch for a whole run (`busrun --autopilot`, the console's
// `autopilot on|off`): it outlives scene switches, and after every frame the active scene's
// autopilot follows it. A scene with a level to drive gets its autopilot when the switch is first
// on there.

#include <functional>
#include <memory>

#include "engine/console/console.hpp"
#include "engine/engine.hpp"
#include "mission/autopilot_view.hpp"

class Autopilot;

namespace scenes {

// The autopilot's view of the play scene's level, or null where the scene has no level to drive.
std::shared_ptr<AutopilotView> makePlayAutopilotView(engine::Scene& scene);

class AutopilotSwitch {
 public:
  using ViewFactory = std::function<std::shared_ptr<AutopilotView>(engine::Scene&)>;

  explicit AutopilotSwitch(engine::Engine& engine, ViewFactory factory = makePlayAutopilotView);

  void set(bool on);  // takes effect in the active scene at once
  bool on() const { return m_on; }
  // Brings the active scene's autopilot in line with the switch; call after every frame.
  void apply();
  // Adds `autopilot` (answers "on" or "off") and `autopilot on|off` to a console.
  void addCommand(engine::Console& console);

 private:
  engine::Engine* m_engine;
  ViewFactory m_factory;
  bool m_on = false;
  long m_sceneSerial = -1;      // the scene activation m_pilot belongs to
  Autopilot* m_pilot = nullptr;  // that scene's autopilot, once found or made
};

}  // namespace scenes
