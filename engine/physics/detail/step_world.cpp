#include "engine/physics/detail/step_world.hpp"

#include <algorithm>
#include <iterator>

#include "engine/physics/collision_groups.hpp"

namespace engine::detail {

namespace {
// Motion a grown box allows for: a fifth of a second, at least half a metre on every side. A body
// in free flight gets a second of it, at least two metres: its box meets nothing, so a larger one
// costs no narrow phase, and it is grown and tested against the broadphase five times less often.
constexpr btScalar kLeadSeconds = 0.2f;
constexpr btScalar kMinGrowth = 0.5f;
constexpr btScalar kFreeLeadSeconds = 1.0f;
constexpr btScalar kFreeMinGrowth = 2.0f;
// A moving trigger volume (a wheel's) has no velocity of its own: its box allows for ten times
// its last move (a fifth of a second at the step's rate), at least half a metre.
constexpr btScalar kTriggerLeadMoves = 10;

bool inside(const btVector3& min, const btVector3& max, const btVector3& outerMin, const btVector3& outerMax) {
  return outerMin.x() <= min.x() && outerMin.y() <= min.y() && outerMin.z() <= min.z() && outerMax.x() >= max.x() &&
         outerMax.y() >= max.y() && outerMax.z() >= max.z();
}

// Whether any broadphase object but `self` passes the pair filter with it.
struct AnyPartner : btBroadphaseAabbCallback {
  explicit AnyPartner(const btBroadphaseProxy* s) : self(s) {}
  const btBroadphaseProxy* self;
  bool found = false;
  bool process(const btBroadphaseProxy* proxy) override {
    if (proxy != self && (proxy->m_collisionFilterGroup & self->m_collisionFilterMask) != 0 &&
        (self->m_collisionFilterGroup & proxy->m_collisionFilterMask) != 0)
      found = true;
    return true;
  }
};
}  // namespace

StepWorld::StepWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                     btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config), m_boxes(dynamic_cast<btDbvtBroadphase*>(broadphase)) {
  // Bullet made its own manager, freed here as its destructor would free it.
  if (m_ownsIslandManager) {
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
  }
  m_islandManager = &m_islands;
  m_ownsIslandManager = false;
}

bool StepWorld::fliesFree(const btCollisionObject& obj) {
  const btBroadphaseProxy* proxy = obj.getBroadphaseHandle();
  return proxy && obj.getInternalType() == btCollisionObject::CO_RIGID_BODY && !obj.isStaticOrKinematicObject() &&
         static_cast<std::uint32_t>(proxy->m_collisionFilterMask) == collision_group::kStatic;
}

bool StepWorld::sleepsForGood(const btCollisionObject& obj) {
  return obj.getInternalType() == btCollisionObject::CO_COLLISION_OBJECT && obj.isStaticObject() &&
         obj.getActivationState() == ISLAND_SLEEPING;
}

void StepWorld::addCollisionObject(btCollisionObject* obj, int group, int mask) {
  btDiscreteDynamicsWorld::addCollisionObject(obj, group, mask);
  m_awakeStale = true;
  // It may come with another shape than when it was last here (a rebuilt body does): its reach is
  // measured again.
  grownOf(*obj).reachShape = nullptr;
  colliderPlaced(*obj);
}

void StepWorld::ghostPlaced(const btCollisionObject& obj) {
  Grown& g = grownOf(obj);
  g.placed = true;
  // A volume the pass no longer visits is visited again (once the world's objects change, every
  // one is visited anyway).
  if (!m_awakeStale && !g.listed) {
    g.listed = true;
    m_placed.push_back(g.awakeAt);
  }
}

void StepWorld::colliderPlaced(const btCollisionObject& obj) {
  // A free flier meets only the static group (fliesFree()): only such an object may change what
  // its box meets, and only the boxes it overlaps are tested again.
  const btBroadphaseProxy* proxy = obj.getBroadphaseHandle();
  if (!proxy || (static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & collision_group::kStatic) == 0) return;
  for (Grown& g : m_grown)
    if (g.owner && g.min.x() <= proxy->m_aabbMax.x() && g.max.x() >= proxy->m_aabbMin.x() && g.min.y() <= proxy->m_aabbMax.y() &&
        g.max.y() >= proxy->m_aabbMin.y() && g.min.z() <= proxy->m_aabbMax.z() && g.max.z() >= proxy->m_aabbMin.z())
      g.checked = false;
}

void StepWorld::removeCollisionObject(btCollisionObject* obj) {
  btDiscreteDynamicsWorld::removeCollisionObject(obj);
  m_awakeStale = true;
}

void StepWorld::removeRigidBody(btRigidBody* body) {
  if (FreeFlight::flying(*body)) m_free.giveBack(*body);
  btDiscreteDynamicsWorld::removeRigidBody(body);
  m_awakeStale = true;
}

int StepWorld::stepSimulation(btScalar timeStep, int maxSubSteps, btScalar fixedTimeStep) {
  chooseFreeFliers();
  return btDiscreteDynamicsWorld::stepSimulation(timeStep, maxSubSteps, fixedTimeStep);
}

void StepWorld::setGravity(const btVector3& gravity) {
  btDiscreteDynamicsWorld::setGravity(gravity);
  m_free.setGravity(gravity);
}

void StepWorld::applyGravity() {
  btDiscreteDynamicsWorld::applyGravity();
  m_free.applyGravity();
}

void StepWorld::clearForces() {
  btDiscreteDynamicsWorld::clearForces();
  m_free.clearForces();
}

void StepWorld::predictUnconstraintMotion(btScalar timeStep) {
  // Bullet's pass with its own two calls a body, for the bodies that are not asleep. A sleeping
  // body has no velocity to damp (its velocities are zeroed at the end of every step it sleeps),
  // and the pose Bullet would predict for it is read by nothing before a waking body is predicted
  // again: the bounds pass, the solver and the integration look at awake bodies only.
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (body->isStaticOrKinematicObject() || body->getActivationState() == ISLAND_SLEEPING) continue;
    body->applyDamping(timeStep);
    body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
  }
  m_free.applyDamping(timeStep);
}

void StepWorld::integrateTransforms(btScalar timeStep) {
  btDiscreteDynamicsWorld::integrateTransforms(timeStep);
  m_free.integrate(timeStep);
  // Bullet's bounds pass skips them: their boxes follow here, so rays and the next step find them.
  btVector3 min, max;
  for (btRigidBody* b : m_free.bodies()) {
    if (setKeptGrown(*b)) continue;
    exactBox(*b, false, min, max);
    setGrown(*b, min, max, true);
  }
}

void StepWorld::updateActivationState(btScalar timeStep) {
  btDiscreteDynamicsWorld::updateActivationState(timeStep);
  m_free.updateDeactivation(timeStep);
}

void StepWorld::saveKinematicState(btScalar timeStep) {
  refreshAwake();
  for (btCollisionObject* obj : m_awake) {
    btRigidBody* body = btRigidBody::upcast(obj);
    if (body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject()) body->saveKinematicState(timeStep);
  }
}

void StepWorld::calculateSimulationIslands() {
  refreshAwake();
  btDiscreteDynamicsWorld::calculateSimulationIslands();
}

void StepWorld::createPredictiveContacts(btScalar timeStep) {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
    if (m_nonStaticRigidBodies[i]->getCcdSquareMotionThreshold() != 0) {
      btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
      return;
    }
  // Without a threshold Bullet's pass predicts each awake body's pose and throws it away.
  releasePredictiveContacts();
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) m_nonStaticRigidBodies[i]->setHitFraction(1);
}

void StepWorld::refreshAwake() {
  if (!m_awakeStale) return;
  m_awake.clear();
  m_still.clear();
  m_visit.clear();
  m_placed.clear();
  m_staticGroupAwake = false;
  for (int i = 0; i < m_collisionObjects.size(); ++i) {
    btCollisionObject* obj = m_collisionObjects[i];
    if (sleepsForGood(*obj)) {
      IslandManager::settle(*obj);
      continue;
    }
    Grown& g = grownOf(*obj);
    g.awakeAt = m_awake.size();
    g.listed = true;
    m_visit.push_back(m_awake.size());
    m_awake.push_back(obj);
    const btBroadphaseProxy* proxy = obj->getBroadphaseHandle();
    if (proxy && (static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & collision_group::kStatic) != 0)
      m_staticGroupAwake = true;
  }
  m_awakeStale = false;
}

void StepWorld::chooseFreeFliers() {
  refreshAwake();
  // Free fliers whose boxes now meet something, or that want to sleep, go back to Bullet. A body
  // in free flight whose grown box was tested since it was set has what that test found (all
  // meetsNothing() would read), most of the fliers most steps.
  std::vector<btRigidBody*>& back = m_back;
  back.clear();
  for (btRigidBody* b : m_free.bodies()) {
    if (FreeFlight::wantsSleep(*b)) {
      back.push_back(b);
      continue;
    }
    const Grown& g = grownOf(*b);
    const bool nothing = !m_staticGroupAwake && g.owner == b && g.checked ? g.meetsNothing : meetsNothing(*b);
    if (!nothing) back.push_back(b);
  }
  for (btRigidBody* b : back) {
    m_free.giveBack(*b);
    m_nonStaticRigidBodies.push_back(b);
  }
  // Fliers that meet nothing leave Bullet's list (removed the way Bullet removes a body).
  for (int i = 0; i < m_nonStaticRigidBodies.size();) {
    btRigidBody* b = m_nonStaticRigidBodies[i];
    if (fliesFree(*b) && FreeFlight::qualifies(*b) && !FreeFlight::wantsSleep(*b) && meetsNothing(*b)) {
      m_free.take(*b);
      m_nonStaticRigidBodies.swap(i, m_nonStaticRigidBodies.size() - 1);
      m_nonStaticRigidBodies.pop_back();
    } else {
      ++i;
    }
  }
}

bool StepWorld::meetsNothing(btRigidBody& body) {
  if (m_staticGroupAwake) return false;
  Grown& g = grownOf(body);
  // A body in free flight got its box after our integration (or from sync, when the game placed
  // it); one Bullet stepped may have left it. A box that must grow is set before it is tested.
  if (!FreeFlight::flying(body) || g.owner != &body) {
    btVector3 min, max;
    exactBox(body, false, min, max);
    if (keepGrown(body, min, max, true)) setBox(body, g.min, g.max);
  }
  if (!g.checked) {
    AnyPartner partner(body.getBroadphaseHandle());
    getBroadphase()->aabbTest(g.min, g.max, partner);
    g.checked = true;
    g.meetsNothing = !partner.found;
  }
  return g.meetsNothing;
}

void StepWorld::updateAabbs() {
  if (m_forceUpdateAllAabbs) {
    for (int i = 0; i < m_collisionObjects.size(); ++i) updateBounds(m_collisionObjects[i]);
    return;
  }
  refreshAwake();
  if (m_still.size() < m_awake.size()) m_still.resize(m_awake.size());
  takePlaced();
  m_visitNext.clear();
  for (std::size_t i : m_visit) {
    btCollisionObject* obj = m_awake[i];
    if (obj->getInternalType() == btCollisionObject::CO_GHOST_OBJECT && obj->isActive()) {
      if (updateGhostBounds(i)) m_visitNext.push_back(i);
      continue;
    }
    m_visitNext.push_back(i);
    if (obj->isActive()) updateBounds(obj);
  }
  std::swap(m_visit, m_visitNext);
}

void StepWorld::takePlaced() {
  if (m_placed.empty()) return;
  std::sort(m_placed.begin(), m_placed.end());
  m_visitNext.clear();
  std::merge(m_visit.begin(), m_visit.end(), m_placed.begin(), m_placed.end(), std::back_inserter(m_visitNext));
  std::swap(m_visit, m_visitNext);
  m_placed.clear();
}

bool StepWorld::updateGhostBounds(std::size_t i) {
  // A trigger zone where its box was last set keeps that box; one that moves (a wheel's volume)
  // gets a grown box, which its leaf of the tree keeps over several steps. Which volumes overlap
  // is decided exactly by the trigger pass, so a pair that starts earlier in the broadphase
  // changes no event.
  btCollisionObject* obj = m_awake[i];
  Still& s = m_still[i];
  Grown& g = grownOf(*obj);
  // Only the game's side re-poses a volume, and it says so (ghostPlaced()): one it has not
  // re-posed since the last pass is where its box was last set.
  const bool placed = g.placed;
  g.placed = false;
  if (s.owner == obj && (!placed || s.pose == obj->getWorldTransform())) {
    // A volume that has moved is set in every pass all the same (see setGrown()); one still in
    // its own box needs nothing until it is re-posed.
    if (g.owner == obj) {
      setBox(*obj, g.min, g.max);
      return true;
    }
    g.listed = false;
    return false;
  }
  const bool moved = s.owner == obj;
  const btScalar move = moved ? (obj->getWorldTransform().getOrigin() - s.pose.getOrigin()).length() : 0;
  s.owner = obj;
  s.pose = obj->getWorldTransform();
  if (!moved) {
    updateBounds(obj);  // first seen here: its own box, until it moves
    return true;
  }
  btVector3 min, max;
  exactBox(*obj, false, min, max);
  growAround(*obj, min, max, std::max(kMinGrowth, move * kTriggerLeadMoves));
  setBox(*obj, g.min, g.max);
  return true;
}

void StepWorld::exactBox(const btCollisionObject& obj, bool predicted, btVector3& min, btVector3& max) const {
  // As Bullet makes it: the pose (and the predicted pose), with the contact margin.
  const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
  obj.getCollisionShape()->getAabb(obj.getWorldTransform(), min, max);
  // A body the game has just placed predicts no motion: its predicted box is the same box.
  if (predicted && !(obj.getInterpolationWorldTransform() == obj.getWorldTransform())) {
    btVector3 min2, max2;
    obj.getCollisionShape()->getAabb(obj.getInterpolationWorldTransform(), min2, max2);
    min.setMin(min2);
    max.setMax(max2);
  }
  min -= threshold;
  max += threshold;
}


bool StepWorld::keepGrown(btCollisionObject& obj, const btVector3& min, const btVector3& max, bool free) {
  const btScalar speed = static_cast<const btRigidBody&>(obj).getLinearVelocity().length();
  return growAround(obj, min, max, free ? std::max(kFreeMinGrowth, speed * kFreeLeadSeconds) : std::max(kMinGrowth, speed * kLeadSeconds));
}

bool StepWorld::growAround(btCollisionObject& obj, const btVector3& min, const btVector3& max, btScalar lead) {
  Grown& g = grownOf(obj);
  if (g.owner == &obj && inside(min, max, g.min, g.max)) return false;
  g.owner = &obj;
  g.min = min - btVector3(lead, lead, lead);
  g.max = max + btVector3(lead, lead, lead);
  g.checked = false;
  g.innerShape = nullptr;
  return true;
}

void StepWorld::growGrown(std::size_t at) { m_grown.resize(at + 1); }

void StepWorld::updateBounds(btCollisionObject* obj) {
  if (fliesFree(*obj) && getDispatchInfo().m_useContinuous && !(obj->getInterpolationWorldTransform() == obj->getWorldTransform())) {
    btVector3 min, max;
    exactBox(*obj, true, min, max);
    setGrown(*obj, min, max, false);
    return;
  }
  updatePlacedBounds(obj);
}

void StepWorld::updatePlacedBounds(btCollisionObject* obj) {
  if (!fliesFree(*obj)) {
    updateOwnBox(obj);
    return;
  }
  // A free flier the game has placed (turned, as a drone or a bird is every step) mostly stays
  // inside its grown box.
  if (setKeptGrown(*obj)) return;
  btVector3 min, max;
  exactBox(*obj, getDispatchInfo().m_useContinuous, min, max);
  setGrown(*obj, min, max, false);
}

void StepWorld::updateOwnBox(btCollisionObject* obj) {
  // Bullet's updateSingleAabb(): the box at the pose and, for a moving body, at its predicted pose,
  // with the contact margin. exactBox() makes the same box (it leaves out the second shape box
  // when the two poses are one, as they are after the step's integration, and the margin taken
  // from the merged box is the margin taken from each: rounding keeps the order).
  const bool moving = getDispatchInfo().m_useContinuous && obj->getInternalType() == btCollisionObject::CO_RIGID_BODY &&
                      !obj->isStaticOrKinematicObject();
  btVector3 min, max;
  exactBox(*obj, moving, min, max);
  if (obj->isStaticObject() || (max - min).length2() < btScalar(1e12)) getBroadphase()->setAabb(obj->getBroadphaseHandle(), min, max, m_dispatcher1);
  else updateSingleAabb(obj);  // Bullet's own way with a runaway box: it takes the object out and says so
}

void StepWorld::setBox(btCollisionObject& obj, const btVector3& min, const btVector3& max) {
  m_boxes.set(*getBroadphase(), obj.getBroadphaseHandle(), min, max, m_dispatcher1);
}

bool StepWorld::setKeptGrown(btCollisionObject& obj) {
  Grown& g = grownOf(obj);
  if (!surelyInside(obj, g)) return false;
  setBox(obj, g.min, g.max);
  return true;
}

bool StepWorld::surelyInside(const btCollisionObject& obj, Grown& g) const {
  if (g.owner != &obj) return false;
  const btCollisionShape* shape = obj.getCollisionShape();
  if (g.reachShape != shape) {
    // The box at no rotation; turned, each half extent of Bullet's box is the dot product of a
    // unit row of the rotation with the half extents, which is at most their length.
    btVector3 min, max;
    shape->getAabb(btTransform::getIdentity(), min, max);
    g.reachShape = shape;
    g.reachCentre = (min + max) * btScalar(0.5);
    g.reach = ((max - min) * btScalar(0.5)).length();
    g.innerShape = nullptr;
  }
  if (g.innerShape != shape) {
    // Room for the rounding of Bullet's own arithmetic: a centimetre, and a millionth of the
    // distance from the origin (many times a float's step there), taken at the box's farthest
    // corner, which no centre inside the box is farther than. Made once for every step the box stays.
    const btVector3 farMin = g.min.absolute(), farMax = g.max.absolute();
    const btScalar far = std::max({farMin.x(), farMin.y(), farMin.z(), farMax.x(), farMax.y(), farMax.z()});
    const btScalar slack = btScalar(0.01) + btScalar(1e-6) * far;
    const btScalar r = g.reach * btScalar(1.001) + slack + gContactBreakingThreshold;
    g.innerMin = g.min + btVector3(r, r, r);
    g.innerMax = g.max - btVector3(r, r, r);
    g.innerShape = shape;
  }
  const btVector3 centre = obj.getWorldTransform()(g.reachCentre);
  return inside(centre, centre, g.innerMin, g.innerMax);
}

void StepWorld::setGrown(btCollisionObject& obj, const btVector3& min, const btVector3& max, bool free) {
  keepGrown(obj, min, max, free);
  // A box that stays is set again all the same: the broadphase moves a proxy that is not set for
  // two steps from its tree of moving proxies into the large one of still ones, and back when it
  // is set again, which costs far more than setting it every step.
  const Grown& g = grownOf(obj);
  setBox(obj, g.min, g.max);
}

}  // namespace engine::detail
