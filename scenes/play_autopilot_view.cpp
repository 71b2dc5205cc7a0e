// The autopilot's view of the play scene. The play scene has no mission controller to read yet,
// so there is no level to drive: the switch stays on and waits.
#include "scenes/autopilot_switch.hpp"

namespace scenes {

std::shared_ptr<AutopilotView> makePlayAutopilotView(engine::Scene&) { return nullptr; }

}  // namespace scenes
