// The autopilot's view of the play scene: what the mission controller, the vehicle set-up and the
// shell's panels show a player, read without changing anything.
#include <cmath>

#include "ambient/passenger_boarding.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/scene/kept_component.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/image.hpp"
#include "engine/vehicles/vehicle_controller.hpp"
#include "mission/mission_info.hpp"
#include "mission/mission_manager.hpp"
#include "scenes/autopilot_switch.hpp"
#include "scenes/level_data.hpp"
#include "shell/game_manager.hpp"
#include "vehicle/vehicle_manager.hpp"

namespace scenes {

namespace {

bool shown(const engine::GameObject* object) { return object && object->activeInHierarchy(); }

// A stop's zone as the autopilot needs it: its centre, its long axis and its length.
AutopilotTarget zoneOf(const MissionInfo& stop) {
  AutopilotTarget t;
  t.exists = true;
  t.isStop = true;
  t.point = stop.transform().position();
  const engine::Vec3 f = stop.transform().forward();
  t.heading = std::atan2(f.x, f.z) * 57.29578f;
  if (engine::Transform* zone = stop.transform().find("Zone")) {
    if (auto* box = zone->gameObject().getComponent<engine::BoxCollider>()) {
      t.point = zone->transformPoint(box->center);
      t.length = box->size.z;
    }
  }
  t.point.y = stop.transform().position().y;
  return t;
}

class PlayAutopilotView : public AutopilotView {
 public:
  engine::VehicleController* bus() const override {
    return VehicleManager::instance ? VehicleManager::instance->selectedController() : nullptr;
  }

  // The level's drawn route; without one, straight lines from the bus through the stops in the
  // order they count (pick-up stops first, the finish last).
  std::vector<engine::Vec3> route() const override {
    std::vector<engine::Vec3> points;
    fillRoute(points);
    return points;
  }
  void fillRoute(std::vector<engine::Vec3>& out) const override {
    out.clear();
    const MissionManager* mm = MissionManager::instance;
    if (!mm) return;
    const auto& levels = LevelTable::standard().levels;
    const int L = mm->LvlNumver;
    if (L >= 0 && L < static_cast<int>(levels.size()) && levels[static_cast<std::size_t>(L)].route.size() >= 2) {
      out.assign(levels[static_cast<std::size_t>(L)].route.begin(), levels[static_cast<std::size_t>(L)].route.end());
      return;
    }
    if (const engine::VehicleController* b = bus()) out.push_back(b->transform().position());
    for (const MissionInfo* stop : orderedStops()) out.push_back(zoneOf(*stop).point);
  }

  // The first active stop in the order orderedStops() gives, found without building that list
  // (asked every step).
  AutopilotTarget nextTarget() const override {
    const MissionManager* m = mm();
    if (!m) return {};
    const MissionInfo* finish = nullptr;
    for (const MissionInfo* stop : m->missionList) {
      if (!stop) continue;
      if (stop->IsThisFinish) finish = stop;
      else if (stop->IsActive) return zoneOf(*stop);
    }
    if (finish && finish->IsActive) return zoneOf(*finish);
    return {};
  }

  bool engineRunning() const override {
    const engine::VehicleController* b = bus();
    return b && b->engineRunning;
  }
  // The cabin's states, not their icons' visibility: the driving controls with the icons are hidden
  // during a delivery and a boarding, and the belt stays fastened all the same.
  bool beltFastened() const override { return mm() && mm()->seatOn(); }
  bool handBrakeOn() const override { return mm() && mm()->handBrakeOn(); }
  bool tutorialShowing() const override { return mm() && shown(mm()->TutorialPrompt); }
  // The delivery bar fills, or passengers are boarding behind open doors.
  bool deliveryRunning() const override {
    if (!mm()) return false;
    const PassengerBoarding* b = boarding();
    return shown(mm()->DelieverPanel) || (b && b->boarding());
  }
  bool levelComplete() const override { return mm() && mm()->MissionComplete; }
  bool levelFailed() const override {
    const GameManager* gm = GameManager::instance;
    return gm && gm->GamePanel.size() > 2 && shown(gm->GamePanel[2]);
  }
  AutopilotButtons buttons() const override {
    return {"MissionManager.EngineActive", "MissionManager.SeatActive", "MissionManager.VehicleActive",
            "MissionManager.EngineTutorial false"};
  }

 private:
  static const MissionManager* mm() { return MissionManager::instance; }
  // The mission controller's boarding, asked for every step.
  const PassengerBoarding* boarding() const { return m_boarding.get(mm()->gameObject()); }
  // The stops in the order they count: every pick-up stop in creation order, then the finish.
  static std::vector<const MissionInfo*> orderedStops() {
    std::vector<const MissionInfo*> out;
    const MissionManager* m = mm();
    if (!m) return out;
    const MissionInfo* finish = nullptr;
    for (const MissionInfo* stop : m->missionList) {
      if (!stop) continue;
      if (stop->IsThisFinish) finish = stop;
      else out.push_back(stop);
    }
    if (finish) out.push_back(finish);
    return out;
  }

  engine::KeptComponent<PassengerBoarding> m_boarding;
};

}  // namespace

std::shared_ptr<AutopilotView> makePlayAutopilotView(engine::Scene& scene) {
  if (!scene.findComponent<MissionManager>(true)) return nullptr;
  return std::make_shared<PlayAutopilotView>();
}

}  // namespace scenes
