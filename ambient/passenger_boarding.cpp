#include "ambient/passenger_boarding.hpp"

#include <string>

#include "ambient/single_player.hpp"
#include "engine/core/math_util.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/services/services.hpp"
#include "engine/ui/image.hpp"
#include "mission/mission_info.hpp"
#include "mission/mission_manager.hpp"
#include "mission/passanger_manager.hpp"
#include "mission/trigger_next.hpp"
#include "vehicle/car_cam_manager.hpp"

namespace {
constexpr float kDoorShut = 1e-3f;  // metres from the closed pose at which the door is shut
constexpr float kDoorTimeout = 4;   // seconds the bus waits for its door at most
constexpr int kWaitingCode = 1;     // pose code of a passenger waiting on the pavement

SinglePlayer* walkerOf(engine::GameObject* o) { return o ? o->getComponent<SinglePlayer>() : nullptr; }

void setColliders(SinglePlayer& w, bool on) {
  for (engine::Collider* c : w.gameObject().getComponentsInChildren<engine::Collider>(true)) c->setEnabled(on);
}
}  // namespace

PassengerBoarding::PassengerBoarding() { setHooks(kFixedUpdate); }

engine::Transform* PassengerBoarding::place(const char* name, int i) const {
  return m_parts ? m_parts->find(std::string(name) + (i >= 0 ? std::to_string(i) : "")) : nullptr;
}

void PassengerBoarding::bindVehicle() {
  MissionManager* mm = MissionManager::instance;
  if (!mm || mm->PlayerIns == m_vehicle) return;
  m_vehicle = mm->PlayerIns;
  m_parts = m_vehicle ? m_vehicle->find("Boarding") : nullptr;
  engine::Transform* door = place("SlideDoor", -1);
  engine::Transform* open = place("SlideOpen", -1);
  engine::Transform* shut = place("SlideClosed", -1);
  if (door && open && shut) mm->DoorIndex = {door, open, shut};
}

void PassengerBoarding::fixedUpdate() {
  MissionManager* mm = MissionManager::instance;
  if (!mm) return;
  bindVehicle();
  if (mm->mInfo && mm->mInfo != m_stop && phase == 0) {
    m_stop = mm->mInfo;
    if (!m_stop->IsThisFinish) begin(*m_stop);
  }
  if (mm->MissionComplete && mm->mInfo && mm->mInfo->IsThisFinish && !m_alighted) alight(*mm->mInfo);
  if (phase == 0) return;
  hold();
  m_clock += engine().time().fixedDeltaTime();
  if (phase == 1) {
    walkIn();
    return;
  }
  m_closing += engine().time().fixedDeltaTime();
  const auto& d = mm->DoorIndex;
  const bool shut = d.size() < 3 || !d[0] || !d[2] || engine::distance(d[0]->position(), d[2]->position()) < kDoorShut;
  // A camera change still due would stop the view after the bus has left: wait for it too.
  const bool cameraDue = PassangerManager::instance && PassangerManager::instance->isInvoking("InvokeCamera");
  if ((shut && !cameraDue) || m_closing >= kDoorTimeout) release();
}

void PassengerBoarding::begin(MissionInfo& stop) {
  MissionManager* mm = MissionManager::instance;
  m_walkers.clear();
  m_assigned.clear();
  if (PassangerManager* pm = PassangerManager::instance)
    for (engine::GameObject* o : pm->PassangerList) {
      SinglePlayer* w = walkerOf(o);
      if (w && w->SpawnPointNum == stop.mid && !w->FollowOn && !w->transform().parent()) {
        m_walkers.push_back(w);
        m_assigned.push_back(false);
      }
    }
  // The chain's nodes go to the bus's door as it stands; the aisle node hands out the places inside.
  const char* names[] = {"Kerb", "Door", "Aisle"};
  for (std::size_t i = 0; i < chain.size() && i < 3; ++i)
    if (engine::Transform* at = place(names[i], -1); at && chain[i]) chain[i]->setPose(at->position(), at->rotation());
  if (chain.size() >= 3 && chain[2])
    if (auto* aisle = chain[2]->gameObject().getComponent<TriggerNext>()) {
      engine::Transform* next = nextPlace();
      aisle->Next = next ? &next->gameObject() : nullptr;
    }
  m_brakeBefore = mm->PlayerRB && mm->PlayerRB->isKinematic();
  m_held = false;
  m_controlsHidden = false;
  mm->DoorActiveCal = true;
  mm->IsDoorOpen = true;
  stop.DoorAnimate(true);
  doorSound();
  m_clock = 0;
  phase = 1;
}

engine::Transform* PassengerBoarding::nextPlace() {
  // Two seats, then a standing place, in turn, while both last; then whatever is left.
  std::vector<engine::Transform*> places;
  for (int s = 0, t = 0; place("Seat", s) || place("Stand", t);) {
    for (int k = 0; k < 2 && place("Seat", s); ++k) places.push_back(place("Seat", s++));
    if (place("Stand", t)) places.push_back(place("Stand", t++));
  }
  if (places.empty()) return nullptr;
  return places[static_cast<std::size_t>(m_placesTaken) % places.size()];
}

void PassengerBoarding::walkIn() {
  TriggerNext* aisle = chain.size() >= 3 && chain[2] ? chain[2]->gameObject().getComponent<TriggerNext>() : nullptr;
  bool allAboard = true;
  for (std::size_t k = 0; k < m_walkers.size(); ++k) {
    SinglePlayer& w = *m_walkers[k];
    const bool started = w.FollowOn || m_assigned[k] || w.transform().parent();
    if (!started) {
      allAboard = false;
      if (m_clock < firstStart + startGap * static_cast<float>(k) || chain.empty() || !chain[0]) continue;
      w.target = chain[0];
      w.speed = walkerSpeed;
      w.FollowOn = true;
      w.ClipNum = SinglePlayer::kWalking;
      w.SetAnimateValue();
      continue;
    }
    // The aisle node has sent this walker to the place it offered: the walker sits there if it is
    // a seat, and the node offers the next place.
    if (!m_assigned[k] && aisle && aisle->Next && w.target == &aisle->Next->transform()) {
      m_assigned[k] = true;
      w.sit = aisle->Next->name().rfind("Seat", 0) == 0;
      ++m_placesTaken;
      engine::Transform* next = nextPlace();
      aisle->Next = next ? &next->gameObject() : nullptr;
    }
    if (w.FollowOn) {
      allAboard = false;
    } else if (!w.transform().parent() && m_vehicle) {
      // Seated or standing inside: the passenger rides with the bus from now on.
      setColliders(w, false);
      w.transform().setParent(m_vehicle, true);
    }
  }
  if (allAboard || m_clock >= maxBoarding) close();
}

void PassengerBoarding::close() {
  for (SinglePlayer* w : m_walkers)
    if (w->FollowOn && !w->transform().parent()) {
      // Left behind on the pavement: the passenger stops and waits again.
      w->FollowOn = false;
      w->ClipNum = kWaitingCode;
      w->SetAnimateValue();
    }
  if (MissionManager* mm = MissionManager::instance) mm->IsDoorOpen = false;
  if (m_stop) m_stop->DoorAnimate(false);
  doorSound();
  m_closing = 0;
  phase = 2;
}

void PassengerBoarding::hold() {
  MissionManager* mm = MissionManager::instance;
  if (mm->PlayerRB && !mm->PlayerRB->isKinematic()) {
    mm->PlayerRB->setKinematic(true);
    m_held = true;
  }
  if (mm->HideControls && mm->HideControls->activeSelf()) {
    mm->HideControls->setActive(false);
    m_controlsHidden = true;
  }
}

void PassengerBoarding::release() {
  MissionManager* mm = MissionManager::instance;
  phase = 0;
  if (m_held && mm->PlayerRB) {
    const bool brake = mm->HandBreakImage ? mm->HandBreakImage->enabled() : m_brakeBefore;
    if (mm->PlayerRB->isKinematic() != brake) mm->PlayerRB->setKinematic(brake);
  }
  const bool delivering = mm->DelieverPanel && mm->DelieverPanel->activeSelf();
  if (m_controlsHidden && mm->HideControls && !delivering) mm->HideControls->setActive(true);
  // The counted passengers turned the camera to them, where it stood still: the player's view
  // follows the bus again.
  const bool counted = PassangerManager::instance && PassangerManager::instance->PickCountUI > 0;
  if (CarCamManager* cam = CarCamManager::instance; cam && counted) cam->ChangeCamera(cam->cameraChangeCount);
}

void PassengerBoarding::alight(MissionInfo& finish) {
  m_alighted = true;
  MissionManager* mm = MissionManager::instance;
  if (PassangerManager* pm = PassangerManager::instance) pm->AllPassangerDrop(true);
  // The game pauses a moment after the finish: the doors are shown open at once.
  mm->IsDoorOpen = true;
  if (mm->DoorIndex.size() >= 3 && mm->DoorIndex[0] && mm->DoorIndex[1])
    mm->DoorIndex[0]->setPosition(mm->DoorIndex[1]->position());
  finish.DoorAnimate(true);
  doorSound();
  PassangerManager* pm = PassangerManager::instance;
  if (!pm || !m_vehicle) return;
  int n = 0;
  for (engine::GameObject* o : pm->PassangerList) {
    SinglePlayer* w = walkerOf(o);
    if (!w || !w->transform().isChildOf(*m_vehicle)) continue;
    w->transform().setParent(nullptr, true);
    const int slots = static_cast<int>(finish.SpawnPos.size());
    if (engine::Transform* at = slots > 0 ? finish.SpawnPos[static_cast<std::size_t>(n % slots)] : nullptr)
      w->transform().setPose(at->position() + engine::Vec3{0, 0, 0.5f * static_cast<float>(n / slots)}, at->rotation());
    w->ClipNum = SinglePlayer::kStanding;
    w->SetAnimateValue();
    ++n;
  }
}

void PassengerBoarding::doorSound() {
  // The door sound belongs to the cabin's sound source; a scene without it stays silent.
  if (MissionManager* mm = MissionManager::instance) engine::NameTable::call(*mm, "DoorPlayClip", {"true"});
}

ENGINE_NAMES(PassengerBoarding) {
  ENGINE_FIELD(chain);
  ENGINE_FIELD(walkerSpeed);
  ENGINE_FIELD(startGap);
  ENGINE_FIELD(firstStart);
  ENGINE_FIELD(maxBoarding);
  ENGINE_FIELD(phase);
  bind.computed("boarding", [](PassengerBoarding& self) { return engine::toText(self.boarding()); });
}
