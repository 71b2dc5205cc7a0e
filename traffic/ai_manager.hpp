#pragma once
// The traffic of the play scene: a fixed pool of AI cars built from templates, placed at spawn
// points near the player and sent toward the spawn node of the traffic path (a chain of
// NodePoints along the roads). Once a second the recycling routine examines the car at the front
// of the pool: one that came within nearDistanceRepos of the player is thrown back to the spawn
// node (IsThrowActive) or taken out of play.
//
// The scene data is checked before anything starts (TrafficDataCheck): with a missing direction
// for the level, a broken node link or too few spawn points the traffic does not start and the
// reasons go to the log.

#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"

namespace engine {
class GameObject;
class Transform;
class VehicleController;
class WaypointContainer;
}  // namespace engine
class AiCarDriver;
class NodePoint;

class AiManager : public engine::Component {
  ENGINE_COMPONENT(AiManager)
 public:
  AiManager() { setHooks(kFixedUpdate); }  // the step sets down cars waiting for the spawn
  AiManager(const AiManager& other) = default;
  ~AiManager() override;

  static AiManager* instance;  // the play scene's manager, set when it wakes
  static constexpr float kSpawnClearance = 7;  // metres kept free around a car set down at the spawn

  bool UseThrowable = true;     // traffic is used; without it MissionInit starts nothing
  bool IsTimeActive = true;     // the recycling routine goes on while set
  bool IsThrowActive = true;    // a car near the player is thrown back (set) or taken out of play
  bool UseNodePoint = true;     // the spawn node comes from the node path (set) or the spawn points
  bool MissionComplete = false;  // while set, no car is moved back
  int PartPoolLimit = 5;        // number of traffic cars
  std::vector<engine::GameObject*> PoolObjPrefeb;  // traffic car templates
  std::vector<AiCarDriver*> AiDrivers;                  // AI driver of each car, in creation order
  std::vector<engine::VehicleController*> AiControllers;  // controller of each car, same order
  std::vector<engine::GameObject*> objectPooled;  // the pool as a queue, examined front to back
  engine::Transform* PlayerPos = nullptr;         // where the player is
  std::vector<engine::Transform*> closePoint;     // spawn points picked near the player
  engine::WaypointContainer* waypointsContainer = nullptr;  // shared by every traffic car
  std::vector<engine::Transform*> PartPostion;    // candidate spawn points
  NodePoint* PlayerClosePoint = nullptr;          // the node nearest the player (computed)
  NodePoint* NodePath = nullptr;  // its nextPoint: the node ahead; its prevPoint: the spawn node
  std::vector<NodePoint*> NodePostion;            // every node of the path
  int PathDir = 2;                                // index into PathDirection: the level number
  std::vector<int> PathDirection;                 // node direction (1 or 2) per level
  float nearDistanceRepos = 5;  // metres: a car this near the player is recycled
  float playerDist = 0;         // metres from the player of the car examined last (computed)
  bool IsTestActive = false;    // start the traffic on the first frame
  int levelCount = 0;           // levels the scene's data must cover; 0 = only the level played

  // Starts the traffic for the level stored under "levelnumber".
  void MissionInit();
  // The steps of the start.
  void Init();
  void GetClosestPoints(const std::vector<engine::Transform*>& candidates);
  void updatePoints();
  void SetNodeSequence();
  NodePoint* GetCloseOnePoint(const std::vector<NodePoint*>& nodes) const;
  // The recycling routine: one pooled car examined per second of game time.
  engine::Routine TimerCheck();
  // One examination of the recycling routine (the car at the front of the pool).
  void examineFront();
  // Moves `object` to the spawn node (or the first spawn point), at rest. While the player or
  // another pooled car stands within kSpawnClearance of it (bodies set down inside each other are
  // thrown apart), the object waits and is set down on the first physics step the spot is free.
  void ResPosition(engine::GameObject& object);
  // Objects waiting for the spawn to come free, in the order they were sent back.
  const std::vector<engine::GameObject*>& waitingForSpawn() const { return m_waitingForSpawn; }
  // Moves the traffic path to the node on `object`.
  void UpdateNodePoint(engine::GameObject& object);
  // The reasons MissionInit refused to start (empty once it started).
  const std::vector<std::string>& dataErrors() const { return m_dataErrors; }

  void awake() override;
  void start() override;
  void fixedUpdate() override;
  ENGINE_NAMED(AiManager);

 private:
  // Turns every node to face its neighbour in the level's direction, so that a car set down on the
  // spawn node faces the way the traffic runs.
  void faceTraffic();
  void createCars();
  void placeCars();
  // Where an object sent back is set down: the spawn node, or the first spawn point without the
  // node path; none when the path or the points are missing.
  const engine::Transform* spawnSpot() const;
  bool spawnTaken(const engine::Transform& spot, const engine::GameObject& except) const;
  // Sets `object` down on `spot`, at rest.
  static void setDown(engine::GameObject& object, const engine::Transform& spot);
  engine::Transform* spawnPointFor(std::size_t car, std::vector<engine::Transform*>& used) const;
  std::vector<std::string> m_dataErrors;
  std::vector<engine::GameObject*> m_waitingForSpawn;
};
