#pragma once
// A walking passenger: walks towards its target and, in the node-chain mode, turns at every node
// it touches to the node that follows, until a node without a follower where it sits or stands
// for good. In the waypoint mode it visits the points of `Path` in order and stays on the last.
// The first time a node turns it, the walker counts itself once on the stop's pick-up display.

#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/name_table.hpp"

namespace engine {
class Animator;
}

class SinglePlayer : public engine::Component {
  ENGINE_COMPONENT(SinglePlayer)
 public:
  static constexpr int kWalking = 2;   // pose code: walking towards a node
  static constexpr int kSeated = 4;    // pose code: seated
  static constexpr int kStanding = 5;  // pose code: standing at the end of the walk

  SinglePlayer();

  engine::Animator* animator = nullptr;  // receives the pose code as "AnimeNum"
  bool PickPass = false;                 // carried by the walker
  int SpawnPointNum = 0;                 // stop id written by the passenger counter's drop-off
  int ClipNum = 0;                       // pose code for the animator
  int SitIndex = 0;                      // carried by the walker
  bool sit = false;                      // ends seated (true) or standing (false)
  bool Counting = false;                 // already counted on the pick-up display
  bool StopPathFollow = false;           // true: waypoint-list mode
  int currentWaypoint = 0;               // index into Path of the current waypoint
  std::vector<engine::Transform*> Path;  // waypoints of the waypoint-list mode
  bool FollowOn = false;                 // walking is on; cleared on final arrival
  engine::Transform* target = nullptr;   // current destination (null: the walker waits)
  float speed = 20;                      // walking speed, metres per second
  float dis = 0;                         // metres to target after the last step
  float disArea = 0.2f;                  // arrival radius, metres

  // Passes ClipNum to the animator's integer parameter "AnimeNum".
  void SetAnimateValue();
  // One walking step of the physics step's length.
  void CheckTargetDis();
  // Advances the waypoint list once the current waypoint is within disArea.
  void CountPath();

  void start() override;
  void fixedUpdate() override;
  void onTriggerEnter(const engine::Contact& c) override;
  ENGINE_NAMED(SinglePlayer);
};
