// The vehicle door slide: the sliding door moves towards its open or closed pose every physics
// step while the slide runs. Who opens and closes it is the scene's choice (the passengers'
// boarding opens it at a pick-up stop and closes it once they are aboard).
#include "engine/core/math_util.hpp"
#include "engine/scene/transform.hpp"
#include "mission/mission_manager.hpp"

void MissionManager::moveDoor(float dt) {
  if (!DoorActiveCal || DoorIndex.size() < 3 || !DoorIndex[0]) return;
  engine::Transform* target = DoorIndex[IsDoorOpen ? 1 : 2];
  if (!target) return;
  // Only the position moves, never the rotation; the last step lands on the pose exactly.
  DoorIndex[0]->setPosition(engine::moveTowards(DoorIndex[0]->position(), target->position(), DoorSpeed * dt));
}
