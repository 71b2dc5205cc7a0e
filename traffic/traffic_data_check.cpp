/*
 * Runs four groups of checks over a manager and collects each fault as a line of text, so a
 * refused start reports them together. No group stops the others, so each one guards its own
 * indexing against data that another group has already reported.
 */
#include "traffic/traffic_data_check.hpp"

#include <algorithm>

#include "engine/core/text_format.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/vehicles/vehicle_controller.hpp"
#include "traffic/ai_car_driver.hpp"
#include "traffic/ai_manager.hpp"
#include "traffic/node_point.hpp"

namespace {

void directions(const AiManager& m, std::vector<std::string>& out) {
  // Covers at least the level played: with levelCount 0 and PathDir 2, levels 0 to 2 are checked.
  const int levels = std::max(m.levelCount, m.PathDir + 1);
  for (int level = 0; level < levels; ++level) {
    if (level >= static_cast<int>(m.PathDirection.size())) {
      out.push_back(engine::fmt("PathDirection has no entry for level {0}", level));
      continue;
    }
    const int d = m.PathDirection[static_cast<std::size_t>(level)];
    if (d != 1 && d != 2) out.push_back(engine::fmt("PathDirection[{0}] is {1}, not 1 or 2", level, d));
  }
  // Needs its own test, because a PathDir of -1 with levelCount 0 makes the loop above run no
  // turns.
  if (m.PathDir < 0) out.push_back(engine::fmt("level number {0} is negative", m.PathDir));
}

// Every node can be the one nearest the player, so each needs the two links of the level's direction.
void nodes(const AiManager& m, std::vector<std::string>& out) {
  if (!m.UseNodePoint) return;
  if (!m.NodePath) out.push_back("NodePath is not set");
  if (m.NodePostion.empty()) out.push_back("NodePostion is empty");
  // Already reported by directions(); returning here avoids indexing outside PathDirection.
  if (m.PathDir < 0 || m.PathDir >= static_cast<int>(m.PathDirection.size())) return;
  const int d = m.PathDirection[static_cast<std::size_t>(m.PathDir)];
  // An open chain fails at its end: if A, B, C, D are all listed and run in direction 1, both C
  // and D are reported.
  for (std::size_t i = 0; i < m.NodePostion.size(); ++i) {
    const NodePoint* n = m.NodePostion[i];
    if (!n) out.push_back(engine::fmt("NodePostion[{0}] is empty", static_cast<int>(i)));
    else if ((d == 1 || d == 2) && !n->twoAhead(d))
      out.push_back(engine::fmt("node {0} ({1}) has no node two links {2}", static_cast<int>(i), n->gameObject().name(),
                                d == 1 ? "ahead (nextPoint)" : "back (prevPoint)"));
  }
}

void spawns(const AiManager& m, std::vector<std::string>& out) {
  if (!m.PlayerPos) out.push_back("PlayerPos is not set");
  // Null entries are not counted, so six entries with two of them null are too few for five cars.
  const auto usable = std::count_if(m.PartPostion.begin(), m.PartPostion.end(), [](auto* t) { return t != nullptr; });
  if (usable < m.PartPoolLimit)
    out.push_back(engine::fmt("PartPostion holds {0} spawn points for {1} cars", static_cast<int>(usable), m.PartPoolLimit));
}

void templates(const AiManager& m, std::vector<std::string>& out) {
  if (m.PartPoolLimit < 1) return;
  if (m.PoolObjPrefeb.empty()) out.push_back("PoolObjPrefeb has no car template");
  for (std::size_t i = 0; i < m.PoolObjPrefeb.size(); ++i) {
    const engine::GameObject* t = m.PoolObjPrefeb[i];
    // An empty slot is a fault here, although createCars would skip it. The null test must come
    // first, as the others dereference the template.
    if (!t || !t->getComponent<engine::VehicleController>() || !t->getComponent<AiCarDriver>())
      out.push_back(engine::fmt("PoolObjPrefeb[{0}] is not a car with a vehicle controller and an AI driver",
                                static_cast<int>(i)));
  }
}

}  // namespace

std::vector<std::string> TrafficDataCheck::check(const AiManager& manager) {
  std::vector<std::string> out;
  directions(manager, out);
  nodes(manager, out);
  spawns(manager, out);
  templates(manager, out);
  return out;
}
