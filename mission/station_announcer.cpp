/*
 * Polls MissionManager on each update and plays a clip when a state changes. Boarding edges come
 * from comparing the delivery panel's visibility with the value kept from the previous update.
 */
#include "mission/station_announcer.hpp"

#include "mission/mission_manager.hpp"
#include "vehicle/vehicle_manager.hpp"

StationAnnouncer::StationAnnouncer() { setHooks(kUpdate); }

void StationAnnouncer::update() {
  MissionManager* mm = MissionManager::instance;
  if (!mm) return;
  if (!m_welcomed && mm->engineOn()) {
    m_welcomed = true;
    mm->AnouncePlayClip(WelcomeClip);
  }
  const bool boarding = mm->DelieverPanel && mm->DelieverPanel->activeSelf();
  if (boarding && !m_boarding) mm->DoorPlayClip(true);
  if (!boarding && m_boarding) {
    mm->AnouncePlayClip(MindDoorsClip);
    // After the last delivery MissionComplete is set, so no next-stop call is queued.
    m_leaving = !mm->MissionComplete;
  }
  // Stored after both comparisons; stored earlier, neither edge would ever show.
  m_boarding = boarding;
  if (m_leaving && VehicleManager::instance && VehicleManager::instance->VehicleSpeed() > DriveOffSpeed) {
    m_leaving = false;
    mm->AnouncePlayClip(NextStopClip);
  }
}

ENGINE_NAMES(StationAnnouncer) {
  ENGINE_FIELD(WelcomeClip);
  ENGINE_FIELD(NextStopClip);
  ENGINE_FIELD(MindDoorsClip);
  ENGINE_FIELD(DriveOffSpeed);
  bind.computed("welcomed", [](StationAnnouncer& self) { return engine::toText(self.m_welcomed); });
}
