/*
 * Keeps the wanted state in m_on and pushes it to the active scene's Autopilot on each apply. The
 * pilot pointer is cached per scene activation and looked up again when the activation count
 * changes.
 */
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
  // Called after every frame: the scene is searched once per scene, not once per frame.
  if (m_sceneSerial != m_engine->scenes().activations()) {
    m_sceneSerial = m_engine->scenes().activations();
    // Replaces the previous scene's pointer even when nothing is found, so an old pilot is not
    // used after a switch.
    m_pilot = scene->findComponent<Autopilot>(true);
  }
  if (!m_pilot) {
    if (!m_on || !m_factory) return;
    std::shared_ptr<AutopilotView> view = m_factory(*scene);
    // Without a view no object is created, and the factory is asked again on the next apply while
    // the switch is on.
    if (!view) return;
    m_pilot = &scene->createObject("Autopilot").addComponent<Autopilot>();
    m_pilot->view = std::move(view);
  }
  m_pilot->setOn(m_on);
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
