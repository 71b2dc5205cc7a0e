/*
 * Runs the traffic from start to recycling: MissionInit reads the level and has the scene data
 * checked, then Init sets the node directions, picks spawn points, builds the cars and places
 * them. After that a routine examines one pooled car a second, and the physics step sets down cars
 * that had to wait for the spawn spot. objectPooled is both the examination queue and the list of
 * cars that can block that spot, so a car dropped from it counts for neither. NodePath holds the
 * current spawn node (prevPoint) and the node ahead (nextPoint); moving them redirects later
 * set-downs.
 */
#include "traffic/ai_manager.hpp"

#include <algorithm>
#include <limits>

#include "engine/core/log.hpp"
#include "engine/core/math_util.hpp"
#include "engine/navigation/nav_mesh_agent.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/services/services.hpp"
#include "engine/vehicles/vehicle_controller.hpp"
#include "engine/vehicles/waypoint_container.hpp"
#include "shell/pref_keys.hpp"
#include "traffic/ai_car_driver.hpp"
#include "traffic/node_point.hpp"
#include "traffic/traffic_data_check.hpp"

AiManager* AiManager::instance = nullptr;

namespace {
float distance(const engine::Transform& a, const engine::Transform& b) { return (a.position() - b.position()).length(); }
}  // namespace

AiManager::~AiManager() {
  // Cleared only by the manager it points to, so destroying an older one does not unhook a newer
  // one that has since woken.
  if (instance == this) instance = nullptr;
}

void AiManager::awake() { instance = this; }

void AiManager::start() {
  if (IsTestActive) MissionInit();
}

// PathDir is read before the check, which needs the level to look up its direction. The routine
// starts last because it works on the pool that Init fills.
void AiManager::MissionInit() {
  PathDir = engine().prefs().getInt(prefkey::kLevelNumber);
  if (!UseThrowable) return;
  m_dataErrors = TrafficDataCheck::check(*this);
  if (!m_dataErrors.empty()) {
    for (const std::string& e : m_dataErrors) engine().log().line("Traffic not started: " + e);
    return;
  }
  Init();
  startRoutine(TimerCheck(), "TimerCheck");
}

// The order matters: faceTraffic and SetNodeSequence (through updatePoints) read the node
// directions set first, and placeCars needs the picked points, the spawn node and the cars. A
// PathDir outside PathDirection leaves the nodes' own directions as they are.
void AiManager::Init() {
  if (PathDir >= 0 && PathDir < static_cast<int>(PathDirection.size()))
    for (NodePoint* n : NodePostion)
      if (n) n->PathDirection = PathDirection[static_cast<std::size_t>(PathDir)];
  faceTraffic();
  GetClosestPoints(PartPostion);
  updatePoints();
  if (static_cast<int>(objectPooled.size()) < PartPoolLimit && PartPoolLimit >= 1) createCars();
  placeCars();
}

// Direction 1 faces nextPoint and direction 2 faces prevPoint; a node with no neighbour on that
// side, or another direction value, keeps its rotation.
void AiManager::faceTraffic() {
  for (NodePoint* n : NodePostion) {
    const NodePoint* to = !n ? nullptr : n->PathDirection == 1 ? n->nextPoint : n->PathDirection == 2 ? n->prevPoint : nullptr;
    if (!to) continue;
    engine::Vec3 d = to->transform().position() - n->transform().position();
    // Height is dropped so that a slope between two nodes does not pitch the spawn rotation. The
    // length test below keeps a near-zero vector out of normalize.
    d.y = 0;
    if (d.length() > 0.01f) n->transform().setRotation(engine::lookRotation(engine::normalize(d)));
  }
}

void AiManager::createCars() {
  std::vector<engine::GameObject*> templates;
  for (engine::GameObject* t : PoolObjPrefeb)
    if (t) templates.push_back(t);
  if (templates.empty()) return;
  const int count = static_cast<int>(templates.size());
  for (int i = 0; i < PartPoolLimit; ++i) {
    // The last template is kept out of the draw unless it is the only one.
    const int r = count == 1 ? 0 : engine().random().range(0, count - 1);
    engine::GameObject& car = scene().instantiate(*templates[static_cast<std::size_t>(r)], {}, engine::Quat::identity());
    car.setName("TrafficCar" + std::to_string(objectPooled.size()));
    objectPooled.push_back(&car);
    // Pushed even when the component is missing, so that one index means the same car in both
    // lists; placeCars skips the null entries.
    AiControllers.push_back(car.getComponent<engine::VehicleController>());
    AiDrivers.push_back(car.getComponent<AiCarDriver>());
  }
}

// With 3 picked points and 5 cars, cars 0 to 2 take closePoint[0] to [2], while cars 3 and 4 each
// search PartPostion. Returns null once every candidate is in `used`. PlayerPos must be set for
// the search.
engine::Transform* AiManager::spawnPointFor(std::size_t car, std::vector<engine::Transform*>& used) const {
  if (car < closePoint.size()) return closePoint[car];
  // More cars than picked points: the nearest candidate not taken yet, so that no two cars share one.
  engine::Transform* best = nullptr;
  float bestDist = std::numeric_limits<float>::infinity();
  for (engine::Transform* c : PartPostion) {
    if (!c || std::find(used.begin(), used.end(), c) != used.end()) continue;
    const float d = distance(*c, *PlayerPos);
    if (d < bestDist) {
      bestDist = d;
      best = c;
    }
  }
  return best;
}

void AiManager::placeCars() {
  std::vector<engine::Transform*> used(closePoint.begin(), closePoint.end());
  for (std::size_t i = 0; i < AiControllers.size(); ++i) {
    engine::VehicleController* controller = AiControllers[i];
    AiCarDriver* driver = i < AiDrivers.size() ? AiDrivers[i] : nullptr;
    if (!controller || !driver) continue;
    engine::GameObject& car = controller->gameObject();
    engine::Transform* spot = spawnPointFor(i, used);
    if (!spot) {
      car.setActive(false);  // no free spawn point: kept out of play rather than stacked on another car
      continue;
    }
    // Picked points are in `used` from the start, so only a spot found by the search has to be
    // added.
    if (i >= closePoint.size()) used.push_back(spot);
    // The controller is started before AIStart, which relies on it, and AIStart creates the
    // navigator that receives the destination below.
    controller->ControllerStart();
    driver->waypointsContainer = waypointsContainer;
    driver->AIStart();
    car.transform().setPose(spot->position(), spot->rotation());
    driver->currentWaypoint = static_cast<int>(i);
    if (driver->navigator) {
      const engine::Vec3 target = NodePath && NodePath->prevPoint ? NodePath->prevPoint->transform().position()
                                                                  : PlayerPos->position();
      driver->navigator->SetDestination(target);
    }
  }
}

// Keeps each candidate that is nearer than all before it in this pass, not the nearest few:
// distances 50, 30, 40, 10 add 50, 30 and 10. The result depends on the order of the candidates,
// and the nearest one ends up last.
void AiManager::GetClosestPoints(const std::vector<engine::Transform*>& candidates) {
  if (!PlayerPos) return;
  float best = std::numeric_limits<float>::infinity();
  for (engine::Transform* c : candidates) {
    if (!c) continue;
    const float d = distance(*c, *PlayerPos);
    if (d >= best) continue;
    if (static_cast<int>(closePoint.size()) > PartPoolLimit) closePoint.erase(closePoint.begin());
    closePoint.push_back(c);
    best = d;
  }
}

void AiManager::updatePoints() {
  if (UseNodePoint) {
    SetNodeSequence();
    return;
  }
  GetClosestPoints(PartPostion);
  // The container holds positions, so it is refreshed from closePoint whenever the list changes.
  if (waypointsContainer) {
    waypointsContainer->waypoints.clear();
    for (engine::Transform* t : closePoint) waypointsContainer->waypoints.push_back(t->position());
  }
}

// The node nearest the player becomes the spawn node. A direction other than 1 or 2 leaves
// nextPoint unchanged.
void AiManager::SetNodeSequence() {
  PlayerClosePoint = GetCloseOnePoint(NodePostion);
  if (!PlayerClosePoint || !NodePath) return;
  const int dir = PlayerClosePoint->PathDirection;
  if (dir == 1 || dir == 2) NodePath->nextPoint = PlayerClosePoint->twoAhead(dir);
  NodePath->prevPoint = PlayerClosePoint;
}

NodePoint* AiManager::GetCloseOnePoint(const std::vector<NodePoint*>& nodes) const {
  if (!PlayerPos) return nullptr;
  NodePoint* best = nullptr;
  float bestDist = std::numeric_limits<float>::infinity();
  for (NodePoint* n : nodes) {
    if (!n) continue;
    const float d = distance(n->transform(), *PlayerPos);
    // Strictly less, so of two equally near nodes the earlier one in the list wins.
    if (d < bestDist) {
      bestDist = d;
      best = n;
    }
  }
  return best;
}

// The flag is tested before the wait, so clearing IsTimeActive during a wait still allows one more
// examination. The routine then ends, and setting the flag again does not revive it.
engine::Routine AiManager::TimerCheck() {
  while (IsTimeActive) {
    co_await engine::waitSeconds(1);
    examineFront();
  }
}

// Takes the front car out and puts it back at the end unless it is retired, so with 5 cars each is
// looked at every 5 seconds. A distance equal to nearDistanceRepos already counts as near.
void AiManager::examineFront() {
  if (objectPooled.empty() || !PlayerPos) return;
  engine::GameObject* car = objectPooled.front();
  objectPooled.erase(objectPooled.begin());
  playerDist = distance(car->transform(), *PlayerPos);
  if (playerDist > nearDistanceRepos) {
    objectPooled.push_back(car);
  } else if (IsThrowActive) {
    // A pooled car can be inactive because placeCars found no spot for it.
    if (!car->activeSelf()) car->setActive(true);
    ResPosition(*car);
    objectPooled.push_back(car);
  } else {
    // Not pushed back: the car leaves the queue, and the pool shrinks by one.
    car->setActive(false);
  }
}

void AiManager::ResPosition(engine::GameObject& object) {
  if (MissionComplete) return;
  const engine::Transform* to = spawnSpot();
  if (!to) return;
  if (!spawnTaken(*to, object)) {
    setDown(object, *to);
    return;
  }
  // Cars run 40 m apart, the distance from the spawn node to the node ahead, so the spot is often
  // taken by the car behind just as one is sent back. Dropping the request would leave that car
  // driving on past the end of the path; it waits for the spot instead.
  if (std::find(m_waitingForSpawn.begin(), m_waitingForSpawn.end(), &object) == m_waitingForSpawn.end())
    m_waitingForSpawn.push_back(&object);
}

void AiManager::fixedUpdate() {
  if (m_waitingForSpawn.empty()) return;
  // Looked up anew each step, so waiting cars go to the current spawn node even if it moved after
  // they were sent back.
  const engine::Transform* to = spawnSpot();
  if (MissionComplete || !to) {
    m_waitingForSpawn.clear();
    return;
  }
  for (auto it = m_waitingForSpawn.begin(); it != m_waitingForSpawn.end();) {
    engine::GameObject& object = **it;
    if (!object.activeInHierarchy()) {
      it = m_waitingForSpawn.erase(it);  // taken out of play meanwhile
    } else if (!spawnTaken(*to, object)) {
      setDown(object, *to);
      it = m_waitingForSpawn.erase(it);
    } else {
      ++it;
    }
  }
}

const engine::Transform* AiManager::spawnSpot() const {
  if (UseNodePoint) return NodePath && NodePath->prevPoint ? &NodePath->prevPoint->transform() : nullptr;
  return closePoint.empty() ? nullptr : closePoint.front();
}

void AiManager::setDown(engine::GameObject& object, const engine::Transform& spot) {
  object.transform().setPose(spot.position(), spot.rotation());
  // A car set down somewhere else starts from rest, not with the speed and spin it had.
  if (auto* rb = object.getComponent<engine::RigidBody>()) {
    rb->setVelocity({});
    rb->setAngularVelocity({});
  }
}

// `except` is the car being moved; without it, a car already standing near the spot would block
// itself. Inactive cars do not block, and a distance of exactly kSpawnClearance is free.
bool AiManager::spawnTaken(const engine::Transform& spot, const engine::GameObject& except) const {
  if (PlayerPos && (PlayerPos->position() - spot.position()).length() < kSpawnClearance) return true;
  for (const engine::GameObject* car : objectPooled)
    if (car != &except && car->activeInHierarchy() &&
        (car->transform().position() - spot.position()).length() < kSpawnClearance)
      return true;
  return false;
}

// The node on `object` becomes the spawn node for later set-downs. An object without a NodePoint
// changes nothing.
void AiManager::UpdateNodePoint(engine::GameObject& object) {
  NodePoint* n = object.getComponent<NodePoint>();
  if (!n || !NodePath) return;
  if (n->PathDirection == 2) NodePath->nextPoint = n->twoAhead(2);
  else if (n->PathDirection == 1) NodePath->nextPoint = n->twoAhead(1);
  NodePath->prevPoint = n;
}

ENGINE_NAMES(AiManager) {
  ENGINE_FIELD(UseThrowable);
  ENGINE_FIELD(IsTimeActive);
  ENGINE_FIELD(IsThrowActive);
  ENGINE_FIELD(UseNodePoint);
  ENGINE_FIELD(MissionComplete);
  ENGINE_FIELD(PartPoolLimit);
  ENGINE_FIELD(PoolObjPrefeb);
  ENGINE_FIELD(AiDrivers);
  ENGINE_FIELD(AiControllers);
  ENGINE_FIELD(objectPooled);
  ENGINE_FIELD(PlayerPos);
  ENGINE_FIELD(closePoint);
  ENGINE_FIELD(waypointsContainer);
  ENGINE_FIELD(PartPostion);
  ENGINE_FIELD(PlayerClosePoint);
  ENGINE_FIELD(NodePath);
  ENGINE_FIELD(NodePostion);
  ENGINE_FIELD(PathDir);
  ENGINE_FIELD(PathDirection);
  ENGINE_FIELD(nearDistanceRepos);
  ENGINE_FIELD(playerDist);
  ENGINE_FIELD(IsTestActive);
  ENGINE_OP(MissionInit);
}
