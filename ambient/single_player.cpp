/*
 * Moves a figure towards `target` once per physics step while FollowOn is set. After each step
 * CheckTargetDis either lets CountPath pick the next waypoint or looks for a TriggerNext on the
 * target to choose the pose. In the node chain, onTriggerEnter supplies the next target, so the
 * walk depends on trigger contacts as well as on distance.
 */
#include "ambient/single_player.hpp"

#include <cmath>

#include "engine/anim/animator.hpp"
#include "engine/core/math_util.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/services/services.hpp"
#include "mission/passanger_manager.hpp"
#include "mission/trigger_next.hpp"

SinglePlayer::SinglePlayer() { setHooks(kFixedUpdate); }

void SinglePlayer::start() { SetAnimateValue(); }

void SinglePlayer::SetAnimateValue() {
  if (animator) animator->setInteger("AnimeNum", ClipNum);
}

void SinglePlayer::fixedUpdate() {
  if (FollowOn && target) CheckTargetDis();
}

void SinglePlayer::CheckTargetDis() {
  engine::Transform& self = transform();
  const engine::Vec3 goal = target->position();
  // Speed times step length caps the move: 20 m/s over 0.02 s is at most 0.4 m.
  self.setPosition(engine::moveTowards(self.position(), goal, speed * engine().time().fixedDeltaTime()));
  dis = engine::distance(self.position(), goal);
  // The figure turns about its upright axis only, so it never leans towards a node above or below.
  engine::Vec3 ahead = goal - self.position();
  ahead.y = 0;
  // Almost above or below the goal there is no heading left, so the old rotation stays.
  if (ahead.length() > 1e-4f) self.setRotation(engine::lookRotation(ahead));
  if (StopPathFollow) {
    CountPath();
    return;
  }
  const TriggerNext* node = target->gameObject().getComponent<TriggerNext>();
  if (!node) {
    // A target without TriggerNext ends the walk: within disArea the figure takes its exact pose,
    // and clearing FollowOn stops further steps.
    if (dis > disArea) return;
    ClipNum = sit ? kSeated : kStanding;
    SetAnimateValue();
    self.setPose(target->position(), target->rotation());
    FollowOn = false;
    return;
  }
  if (node->ClipTrigg == kSeated && dis <= disArea) {
    ClipNum = kSeated;
    self.setRotation(target->rotation());
  } else {
    ClipNum = kWalking;
  }
}

void SinglePlayer::CountPath() {
  // Relies on `dis` as CheckTargetDis has just measured it.
  if (dis > disArea || Path.empty()) return;
  // The index stops at the last entry: with three waypoints it goes 0, 1, 2 and stays 2.
  if (currentWaypoint + 1 < static_cast<int>(Path.size())) ++currentWaypoint;
  target = Path[static_cast<std::size_t>(currentWaypoint)];
}

void SinglePlayer::onTriggerEnter(const engine::Contact& c) {
  const TriggerNext* node = c.other ? c.other->getComponent<TriggerNext>() : nullptr;
  if (!node || !node->Next) return;
  target = &node->Next->transform();
  // Later nodes still redirect the walker, but the flag keeps it from being counted again.
  if (Counting) return;
  Counting = true;
  if (PassangerManager* pm = PassangerManager::instance) pm->PickCountForUI();
}

ENGINE_NAMES(SinglePlayer) {
  ENGINE_FIELD(animator);
  ENGINE_FIELD(PickPass);
  ENGINE_FIELD(SpawnPointNum);
  ENGINE_FIELD(ClipNum);
  ENGINE_FIELD(SitIndex);
  ENGINE_FIELD(sit);
  ENGINE_FIELD(Counting);
  ENGINE_FIELD(StopPathFollow);
  ENGINE_FIELD(currentWaypoint);
  ENGINE_FIELD(Path);
  ENGINE_FIELD(FollowOn);
  ENGINE_FIELD(target);
  ENGINE_FIELD(speed);
  ENGINE_FIELD(dis);
  ENGINE_FIELD(disArea);
  ENGINE_OP(SetAnimateValue);
  ENGINE_OP(CheckTargetDis);
  ENGINE_OP(CountPath);
}
