/*
 * Entering and leaving contacts keep WheelCount current and set or clear the two flags. The stay
 * callback waits for both flags and a standstill, then hands the stop record to MissionManager.
 */
#include "mission/player_event_trigger.hpp"

#include "engine/core/math_util.hpp"
#include "engine/scene/game_object.hpp"
#include "mission/mission_info.hpp"
#include "mission/mission_manager.hpp"
#include "vehicle/vehicle_manager.hpp"

namespace {
constexpr int kWheelsToArm = 6;  // every wheel of a three-axle bus
}

void PlayerEventTrigger::start() {
  WheelCount = 0;
  StopBus = false;
}

void PlayerEventTrigger::onTriggerEnter(const engine::Contact& c) {
  if (c.other && c.other->compareTag("wheel")) ++WheelCount;
  // Any contact while six wheels are inside re-arms the stop.
  if (WheelCount >= kWheelsToArm) {
    StopBus = true;
    triggerStay = true;
  } else {
    StopBus = false;
  }
}

void PlayerEventTrigger::onTriggerExit(const engine::Contact& c) {
  if (c.other && c.other->compareTag("wheel")) --WheelCount;
  if (WheelCount < kWheelsToArm) {
    StopBus = false;
    triggerStay = false;
  }
}

void PlayerEventTrigger::onTriggerStay(const engine::Contact&) {
  if (!StopBus || !triggerStay) return;
  const float speed = VehicleManager::instance ? VehicleManager::instance->VehicleSpeed() : 0.0f;
  // Rounding leaves a small tolerance: 0.4 counts as standing, 0.6 does not. With no
  // VehicleManager the speed reads 0 and also passes.
  if (engine::roundToInt(speed) != 0) return;
  // Cleared before the report, so a bus that stays parked reports once per arming and not on every
  // stay callback.
  triggerStay = false;
  MissionInfo* mi = stopRecord();
  if (mi && MissionManager::instance) MissionManager::instance->ActivityObject(mi);
}

MissionInfo* PlayerEventTrigger::stopRecord() const {
  // The search starts at this object, so the nearest record wins.
  for (engine::Transform* t = &transform(); t; t = t->parent())
    if (auto* mi = t->gameObject().getComponent<MissionInfo>()) return mi;
  return nullptr;
}

ENGINE_NAMES(PlayerEventTrigger) {
  ENGINE_FIELD(StopBus);
  ENGINE_FIELD(triggerStay);
  ENGINE_FIELD(WheelCount);
}
