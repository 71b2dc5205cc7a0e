// The mission's start sequence, level clock, timer routine, frame rate and reload.
#include "mission/mission_manager.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/math_util.hpp"
#include "engine/services/services.hpp"
#include "engine/minimap/minimap_item.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/tween.hpp"
#include "engine/vehicles/chase_camera.hpp"
#include "mission/mission_info.hpp"
#include "mission/passanger_manager.hpp"
#include "shell/game_manager.hpp"
#include "vehicle/car_cam_manager.hpp"
#include "vehicle/trailer_manager.hpp"
#include "vehicle/vehicle_manager.hpp"
#include "shell/pref_keys.hpp"

MissionManager* MissionManager::instance = nullptr;

namespace {
const engine::Color kPickUpColor{1, 0, 0, 1};
const engine::Color kFinishColor{0, 1, 0, 1};
constexpr int kRandomLevels = 19;   // the random mode draws levels 0 to 18
constexpr int kFewPassengerLevel = 7;  // from this level on a pick-up stop has one passenger

// An index outside the table gives null, just like an empty entry, so callers need a single test
// for both.
template <typename T>
T* at(const std::vector<T*>& v, int i) {
  return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(i)] : nullptr;
}
}  // namespace

MissionManager::MissionManager() { setHooks(kUpdate | kFixedUpdate); }

MissionManager::~MissionManager() {
  // Cleared only when it still names this object: if a newer controller has already registered
  // itself in awake(), destroying the old one must not unregister it.
  if (instance == this) instance = nullptr;
}

void MissionManager::awake() { instance = this; }

void MissionManager::start() {
  IsGameInitialize = false;
  if (VehicleManager* vm = VehicleManager::instance) vm->GameStart();
  LvlNumver = engine().prefs().getInt(prefkey::kLevelNumber);
  MissionComplete = false;
  GearDriveActive(true);
  // Must follow the read of LvlNumver, which the check may move into range, and precede
  // buildLevel(), which indexes LevelPick with it unchecked. On a fault no stop is built and
  // fixedUpdate() stays idle, but the rest of the start still runs.
  if (checkLevelData()) {
    modeSetUp();
    buildLevel();
  }
  engine().time().setTimeScale(1.0f);
  if (!engine().prefs().hasKey(prefkey::kEngineStartTut)) StartTutorial(1, true);
  RadioPlayEvent(0, false);  // every track row unselected
  if (VehicleManager* vm = VehicleManager::instance) {
    vm->TrailerOn = vm->tManager != nullptr;  // only the coach pulls one
    if (vm->CarCam) vm->CarCam->snap();
    vm->InitiMissionCar(vm->MissionCarSlots);
  }
  startRoutine(firstView());
}

engine::Routine MissionManager::firstView() {
  // The camera views find their chase camera on their own first frame, which runs after this one:
  // only from the next frame on does view 0 reach it (with the trailer distances when the vehicle
  // pulls one).
  co_await engine::nextFrame();
  if (CarCamManager::instance) CarCamManager::instance->ChangeCamera(0);
}

bool MissionManager::checkLevelData() {
  if (!UseLevelSystem) return true;  // no stop and no level clock: the tables are not read
  // Every level number a mode can pick needs an entry in every table: the career and the extreme
  // mode up to the last start pose, the random mode 0 to 18, the time levels and free mode below.
  const int levels = std::max(static_cast<int>(StartPos.size()), kRandomLevels);
  // Returns false in every case, so a check can log, store the message and give up in one return
  // statement. The first fault found ends the whole check.
  auto fault = [this](const std::string& text) {
    m_levelError = "level data: " + text + "; the level does not start";
    engine().log().line(m_levelError);
    return false;
  };
  // Levels count from 0, so a table's size is also the first level it lacks: with 12 entries the
  // message names level 12.
  auto need = [&](const char* table, std::size_t size) {
    if (static_cast<int>(size) >= levels) return true;
    return fault(std::string(table) + " has no entry for level " + std::to_string(size) + " (needs " +
                 std::to_string(levels) + ")");
  };
  if (!need("StartPos", StartPos.size()) || !need("DropPos2", DropPos2.size()) || !need("LevelPick", LevelPick.size()) ||
      !need("MissionTimeList", MissionTimeList.size()) || !need("MissionCoinList", MissionCoinList.size()) ||
      !need("MissionTCoinList", MissionTCoinList.size()) || !need("MapRoute", MapRoute.size()))
    return false;
  // Counted on the template itself, so its SpawnPos has to be filled before start(); the clones
  // are bound later, in MissionInit().
  const std::size_t slots = missionInfo ? missionInfo->SpawnPos.size() : 0;
  for (int l = 0; l < levels; ++l) {
    const int k = LevelPick[static_cast<std::size_t>(l)];
    const std::string where = " index " + std::to_string(l);
    if (k < 0 || k > 3) return fault("LevelPick" + where + " is " + std::to_string(k) + ", outside 0 to 3");
    if (!at(StartPos, l)) return fault("StartPos" + where + " is missing");
    if (!at(DropPos2, l)) return fault("DropPos2" + where + " is missing");
    const Poses* picks[] = {&DropPos3, &DropPos4, &DropPos5};
    const char* names[] = {"DropPos3", "DropPos4", "DropPos5"};
    // Only the tables the level will use are checked: with k = 2, DropPos3 and DropPos4 need an
    // entry at l, while DropPos5 may be empty there.
    for (int p = 0; p < k; ++p)
      if (!at(*picks[p], l)) return fault(std::string(names[p]) + where + " is missing");
    // The most passengers drawPassengers() can ask for at this level. Keep the two in step: a stop
    // with fewer slots than draws would silently get fewer passengers.
    const std::size_t draws = l >= kFewPassengerLevel ? 1 : 3;
    if (k >= 1 && slots < draws)
      return fault("stop template SpawnPos has " + std::to_string(slots) + " slots, level" + where + " draws " +
                   std::to_string(draws) + " passengers");
  }
  if (levels > 0 && (LvlNumver < 0 || LvlNumver >= levels)) {
    // A save can hold any number: play the nearest level the tables have, and say so.
    const int nearest = std::clamp(LvlNumver, 0, levels - 1);
    engine().log().line("levelnumber " + std::to_string(LvlNumver) + " is outside 0 to " + std::to_string(levels - 1) +
                        "; playing level " + std::to_string(nearest));
    // With 19 levels a saved 25 becomes 18 and a saved -1 becomes 0. The corrected number is
    // stored too, so later readers of the preference agree with the level being played.
    LvlNumver = nearest;
    engine().prefs().setInt(prefkey::kLevelNumber, nearest);
  }
  if (levels == 0) return fault("StartPos has no level");
  return true;
}

// Has to run before buildLevel(), because the flags set here decide there and in MissionInit()
// whether stops are made. Any stored mode other than 1 or 2 leaves both flags false.
void MissionManager::modeSetUp() {
  const int mode = engine().prefs().getInt(prefkey::kFreeMode);
  IsFreeMode = mode == 1;
  IsTimeMode = mode == 2;
  if (IsFreeMode && TaskObjectBse) TaskObjectBse->setActive(false);
}

void MissionManager::buildLevel() {
  const int L = LvlNumver;
  if (UseLevelSystem) {
    if (!IsFreeMode) {
      if (FireSlider) {
        FireSlider->maxValue = FireHealthMax;
        FireSlider->setValue(FireHealthMax);
      }
      const int k = LevelPick[static_cast<std::size_t>(L)];
      if (k >= 0 && k <= 3) {
        // The finish is created first because MissionInit() turns the first stop it makes into the
        // finish. With k = 2 missionList holds the finish, the DropPos3 stop and the DropPos4
        // stop, so MissionCount becomes 3.
        MissionInit(L, at(DropPos2, L));
        if (k >= 1) MissionInit(L, at(DropPos3, L));
        if (k >= 2) MissionInit(L, at(DropPos4, L));
        if (k == 3) MissionInit(L, at(DropPos5, L));
      }
    }
    if (UseThrowable) startRoutine(TimerCheck(), "TimerCheck");
  }
  MissionCount = static_cast<int>(missionList.size());
  MissionNumberCounter();
  // The first respawn pose is wherever the vehicle stands now, so this must come after the
  // MissionInit() calls, the first of which may move it to its start pose.
  if (PlayerCheckPoint && PlayerIns) PlayerCheckPoint->setPose(PlayerIns->position(), PlayerIns->rotation());
  if (MirrorCamera && MirrorCamObj) {
    MirrorCamera->transform().setParent(MirrorCamObj, false);
    MirrorCamera->transform().setPose(MirrorCamObj->position(), MirrorCamObj->rotation());
  }
}

void MissionManager::MissionInit(int num, engine::Transform* pos) {
  MissionComplete = false;
  if (IsFreeMode) {
    MissionTime = FreeModeTime;
  } else if (num >= 0 && num < static_cast<int>(MissionTimeList.size())) {
    MissionTime = MissionTimeList[static_cast<std::size_t>(num)];
  }
  if (!IsFreeMode && missionInfo && pos) {
    engine::GameObject& clone = scene().instantiate(missionInfo->gameObject(), pos->position(), pos->rotation());
    clone.setActive(true);
    MissionInfo* mi = clone.getComponent<MissionInfo>();
    // The signs, icon and slots used below must be the clone's own; without this step they could
    // still be the template's, and each new stop would change the same objects.
    mi->bindParts();
    mi->mid = clone.instanceId();
    missionList.push_back(mi);
    // The flag is read before it is set: the first call finds it false and makes the finish, and
    // each later call finds it true and makes a pick-up stop.
    const bool pickUp = finishSignActive;
    if (!pickUp) finishSignActive = true;
    mi->IsThisFinish = !pickUp;
    if (mi->PickPointSign) mi->PickPointSign->setActive(pickUp);
    if (mi->DropPointSign) mi->DropPointSign->setActive(!pickUp);
    if (mi->MapIcon) {
      mi->MapIcon->setColor(pickUp ? kPickUpColor : kFinishColor);
      mi->MapIcon->show(true);
    }
    if (pickUp) drawPassengers(*mi);
  }
  // Runs on the first call after start() only, so creating the further stops does not move the
  // vehicle again. It does not depend on a stop having been cloned.
  if (!IsGameInitialize) {
    IsGameInitialize = true;
    if (UseStartPos) placeVehicle(num);
  }
  writeHealthText();
}

// Slots are unique within one stop only, since usedValues is emptied for each stop; the same
// passenger template may be drawn repeatedly.
void MissionManager::drawPassengers(MissionInfo& stop) {
  // Each draw places a waiting passenger: a template at a free spawn slot of the stop.
  usedValues.clear();
  auto& rnd = engine().random();
  const int templates = PassangerManager::instance ? static_cast<int>(PassangerManager::instance->PassangerPref.size()) : 0;
  // The upper bound is excluded, so early levels draw 1 to 3 passengers.
  spwanLimit = LvlNumver >= kFewPassengerLevel ? 1 : rnd.range(1, 4);
  const int slots = static_cast<int>(stop.SpawnPos.size());
  // The second condition keeps UniqueRandomInt() from being called with every slot taken, where it
  // would loop forever. With two slots and a limit of 3, the loop ends after two passengers.
  for (int i = 0; i < spwanLimit && static_cast<int>(usedValues.size()) < slots; ++i) {
    const int pref = rnd.range(0, templates);
    const int slot = UniqueRandomInt(0, slots);
    usedValues.push_back(slot);
    if (PassangerManager::instance) PassangerManager::instance->waitAtStop(stop, pref, slot);
  }
}

void MissionManager::placeVehicle(int num) {
  engine::Transform* start = at(StartPos, num);
  if (PlayerIns && start) PlayerIns->setPose(start->position(), start->rotation());
  // All route drawings are hidden before the level's own is shown; in the reverse order the loop
  // would hide that one as well.
  for (engine::GameObject* r : MapRoute)
    if (r) r->setActive(false);
  if (engine::GameObject* r = at(MapRoute, num)) r->setActive(true);
}

// Draws again until the value is unused: for 0 to 4 with 1 and 3 taken, a drawn 3 is discarded and
// 0, 2 or 4 is returned. The value is not recorded here; the caller adds it to usedValues.
int MissionManager::UniqueRandomInt(int min, int max) {
  // The caller leaves at least one value of the range free.
  for (;;) {
    const int v = engine().random().range(min, max);
    if (std::find(usedValues.begin(), usedValues.end(), v) == usedValues.end()) return v;
  }
}

void MissionManager::fixedUpdate() {
  // A level that failed its data check keeps its clock, speed text and door still, so it cannot
  // time out.
  if (!m_levelError.empty()) return;
  const float dt = engine().time().fixedDeltaTime();
  GameTimer += dt;
  if (IsTimeInUse) {
    // Free mode counts up, the other modes count down until MissionComplete holds the clock. The
    // test below sees this step's change and raises the time-out event again on each step that
    // finds the clock at or below zero.
    if (IsFreeMode) {
      MissionTime += dt;
    } else if (!MissionComplete) {
      MissionTime -= dt;
    }
    if (MissionTime <= 0) GameOverCase();
  }
  if (SpeedText && VehicleManager::instance) showSpeed(VehicleManager::instance->VehicleSpeed());
  moveDoor(dt);
}

void MissionManager::showSpeed(float speed) {
  // The text shows tenths: it is written anew only when the speed's tenths change (a held bus
  // reads the same speed step after step, a rolling one mostly the same tenths).
  const double tenths = engine::fixedUnits(speed, 1);
  // The empty check forces the first write: m_speedTenths starts at 0, which a standing vehicle
  // would match, leaving the text blank.
  if (m_speedText.empty() || tenths != m_speedTenths) {
    m_speedTenths = tenths;
    m_speedText = engine::formatNumber(speed, "F1");
  }
  if (SpeedText->text != m_speedText) SpeedText->text = m_speedText;
}

void MissionManager::GameOverCase() { MissionTriggerEvent("timeout"); }

engine::Routine MissionManager::TimerCheck() {
  while (IsTimeActive) {
    // The wait comes first, so the clock text is first written one second after the start.
    // Clearing IsTimeActive during a wait still allows one last write; the routine then ends, and
    // setting the flag again does not revive it.
    co_await engine::waitSeconds(1.0);
    if (TimeText) TimeText->text = ConvertSecToMin(IsFreeMode ? GameTimer : MissionTime);
    seatReminder();
  }
}

// Fractions are cut, not rounded: 65.9 gives t = 65, m = 1 and s = 5, hence "01:05". The leading
// zero stops at ten minutes, so 599 gives "09:59", 600 gives "10:00" and 3600 gives "60:00".
std::string MissionManager::ConvertSecToMin(float totalSeconds) {
  const long long t = static_cast<long long>(std::trunc(totalSeconds));
  const long long m = t / 60, s = t % 60;
  const std::string sec = (s <= 9 ? ":0" : ":") + std::to_string(s);
  return (t <= 599 ? "0" : "") + std::to_string(m) + sec;
}

void MissionManager::MissionNumberCounter() {
  if (!MissionText) return;
  MissionText->text = IsFreeMode ? engine::fmt("{0}", MissionNum) : engine::fmt("{0}/{1}", MissionNum, MissionCount);
}

void MissionManager::update() { FPSRate(); }

void MissionManager::FPSRate() {
  // Each frame moves the average a tenth of the way to the newest frame time: from 0.020 s, a
  // 0.010 s frame gives 0.019 s, or 19.0 ms. It starts at 0, so early readings show too few
  // milliseconds and too many frames. Unscaled time keeps it independent of the time scale.
  deltaTime += (engine().time().unscaledDeltaTime() - deltaTime) * 0.1f;
  if (deltaTime <= 0) return;
  const float msecNow = deltaTime * 1000.0f, fpsNow = 1.0f / deltaTime;
  // At a steady frame rate the average settles and the same text would be written every frame.
  const bool same = msecNow == msec && fpsNow == fps && !fpsString.empty() && fpsString == m_fpsFormatted;
  msec = msecNow;
  fps = fpsNow;
  if (!same) {
    fpsString = engine::fmt("{0:0.0} ms ({1:0.} fps)", static_cast<double>(msec), static_cast<double>(fps));
    m_fpsFormatted = fpsString;
  }
  if (FPSText && FPSText->text != fpsString) FPSText->text = fpsString;
}

void MissionManager::Reload() {
  if (IsReload) return;
  if (GameManager::instance) GameManager::instance->LoadScene(1);
  // Set even when there is no GameManager to load the scene, so the first press is the one that
  // counts.
  IsReload = true;
}

// Restores health and, if the clock is in use, its starting time. GameTimer, the stops already
// reached and the vehicle's pose are left as they are.
void MissionManager::Reset() {
  MissionComplete = false;
  if (FireSlider) {
    FireSlider->maxValue = FireHealthMax;
    FireSlider->setValue(FireHealthMax);
  }
  if (!IsTimeInUse) return;
  if (IsFreeMode) {
    // Same starting values as in MissionInit(), so a change to one belongs in both. A level number
    // outside the table leaves the clock unchanged.
    MissionTime = FreeModeTime;
  } else if (LvlNumver >= 0 && LvlNumver < static_cast<int>(MissionTimeList.size())) {
    MissionTime = MissionTimeList[static_cast<std::size_t>(LvlNumver)];
  }
}

void MissionManager::RandomeHideObj(bool active) {
  for (engine::GameObject* o : RandomeModeObject)
    if (o) o->setActive(active);
}
