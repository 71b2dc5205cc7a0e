#include "scenes/autopilot_switch.hpp"

#include "mission/autopilot.hpp"

namespace scenes {

AutopilotSwitch::AutopilotSwitch(engine::Engine& engine, ViewFactory factory)
    : m_engine(&engine), m_factory(std::move(factory)) {}

void AutopilotSwitch::set(bool on) {
  m_on = on;
  apply();
}

void AutopilotSwitch::apply() {
  engine::Scene* scene = m_engine->activeScene();
  if (!scene) return;
  auto* pilot = scene->findComponent<Autopilot>(true);
  if (!pilot) {
    if (!m_on || !m_factory) return;
    std::shared_ptr<AutopilotView> view = m_factory(*scene);
    if (!view) return;
    pilot = &scene->createObject("Autopilot").addComponent<Autopilot>();
    pilot->view = std::move(view);
  }
  pilot->setOn(m_on);
}

void AutopilotSwitch::addCommand(engine::Console& console) {
  console.addCommand("autopilot", [this](const std::vector<std::string>& a) -> std::string {
    if (a.size() == 1) return m_on ? "on" : "off";
    if (a.size() != 2 || (a[1] != "on" && a[1] != "off")) throw engine::ConsoleError{"usage: autopilot [on|off]"};
    set(a[1] == "on");
    return "ok";
  });
}

}  // namespace scenes
