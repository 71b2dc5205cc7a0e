#include "engine/navigation/navigation_world.hpp"

#include <algorithm>
#include <cstring>

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "engine/navigation/nav_mesh_agent.hpp"
#include "engine/scene/game_object.hpp"

namespace engine {

namespace {

template <typename T, void (*Free)(T*)>
struct Freer {
  void operator()(T* p) const { Free(p); }
};

void put(float* out, Vec3 v) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}
Vec3 get(const float* v) { return {v[0], v[1], v[2]}; }

constexpr float kSearch[3] = {2, 4, 2};  // half extents for placing agents and targets, metres
// An agent's object that has left the mesh is looked for on it again, when kSearch finds nothing,
// with a box this much wider each way: while nothing is found in that box and the object stays so
// near where it was looked for that its own search box lies within, a search would find nothing.
constexpr float kMissReach = 2;  // metres
constexpr float kWideSearch[3] = {kSearch[0] + kMissReach, kSearch[1] + kMissReach, kSearch[2] + kMissReach};

// The search box around `p` lies within the wide one around `q`, compared as Detour makes both.
bool searchWithin(const float* p, const float* q) {
  for (int i = 0; i < 3; ++i)
    if (p[i] - kSearch[i] < q[i] - kWideSearch[i] || p[i] + kSearch[i] > q[i] + kWideSearch[i]) return false;
  return true;
}

// The crowd's obstacle avoidance samples velocities on `adaptiveRings` rings of `adaptiveDivs`
// directions, then refines `adaptiveDepth` times around the best one. Detour's default (7
// directions, 2 rings, 5 refinements: 75 samples an agent each step) was most of the cost of a
// hundred agents' update; 5 directions refined twice (22 samples) choose nearly the same
// velocities at under a third of the cost.
void setAvoidanceSampling(dtCrowd& crowd) {
  dtObstacleAvoidanceParams p = *crowd.getObstacleAvoidanceParams(0);
  p.adaptiveDivs = 5;
  p.adaptiveRings = 2;
  p.adaptiveDepth = 2;
  crowd.setObstacleAvoidanceParams(0, &p);
}

// The crowd plans once every this many physics steps, over the time since it last planned (see
// NavigationWorld::step).
constexpr int kStepsPerPlan = 2;

// An agent that stands at its destination wanting to move no more than this rests
// (metres, metres per second).
constexpr float kRestDistance = 0.01f;
constexpr float kRestSpeed = 1e-3f;

}  // namespace

struct NavigationWorld::Impl {
  // A registered agent and what the world keeps of it.
  struct Entry {
    NavMeshAgent* agent;
    Vec3 followedAt;       // the object's position the crowd agent was last moved to
    bool resting = false;  // out of the crowd at its destination, while its object stays at followedAt
    // Off the mesh: where the object was when even the wide search found no mesh near it.
    float missedAt[3] = {0, 0, 0};
    bool missed = false;
  };

  std::unique_ptr<dtNavMesh, Freer<dtNavMesh, dtFreeNavMesh>> mesh;
  std::unique_ptr<dtNavMeshQuery, Freer<dtNavMeshQuery, dtFreeNavMeshQuery>> query;
  std::unique_ptr<dtCrowd, Freer<dtCrowd, dtFreeCrowd>> crowd;
  std::vector<Entry> agents;  // registered, in registration order
  // Steps since the crowd last planned (it plans on the first step with a mesh), and their time.
  int stepsWaited = kStepsPerPlan - 1;
  double owed = 0;

  Entry* entryOf(const NavMeshAgent& a) {
    auto it = std::find_if(agents.begin(), agents.end(), [&](const Entry& e) { return e.agent == &a; });
    return it == agents.end() ? nullptr : &*it;
  }

  dtCrowdAgentParams params(const NavMeshAgent& a) const {
    dtCrowdAgentParams p{};
    p.radius = std::clamp(a.radius, 0.05f, kMaxAgentRadius);
    p.height = std::max(a.height, 0.1f);
    p.maxSpeed = std::max(a.speed, 0.0f);
    p.maxAcceleration = p.maxSpeed * 8;
    p.collisionQueryRange = p.radius * 12;
    p.pathOptimizationRange = p.radius * 30;  // read only by the visibility shortcut
    // Detour has no priorities: an agent that yields more keeps a wider berth.
    p.separationWeight = 0.5f + 2.0f * static_cast<float>(std::clamp(a.avoidancePriority, 0, 99)) / 99.0f;
    // No DT_CROWD_OPTIMIZE_VIS: its ray along the path ahead, cast for every agent at every
    // update, was a fifth of the crowd's cost. Without it an agent still walks the shortest line
    // through its corridor (the corners are string-pulled each update), and the topology pass
    // still mends a roundabout corridor every half second. On the town's straight pavements and
    // lanes the walkers and the traffic cars' navigators take the same paths without it.
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
    if (a.avoidsObstacles) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    p.userData = nullptr;
    return p;
  }

  bool nearest(Vec3 p, dtPolyRef& ref, float* out, const float* ext = kSearch) const {
    float pos[3];
    put(pos, p);
    ref = 0;
    if (dtStatusFailed(query->findNearestPoly(pos, ext, crowd->getFilter(0), &ref, out)) || ref == 0) return false;
    return true;
  }

  void add(NavMeshAgent& a) {
    if (!crowd || a.crowdIndex >= 0) return;
    const dtCrowdAgentParams p = params(a);
    dtPolyRef ref = 0;
    float pos[3];
    if (!nearest(a.transform().position(), ref, pos)) return;  // off the mesh: tried again next step
    a.crowdIndex = crowd->addAgent(pos, &p);
    if (a.crowdIndex >= 0 && a.hasDestination()) target(a);
  }

  void remove(NavMeshAgent& a) {
    if (crowd && a.crowdIndex >= 0) crowd->removeAgent(a.crowdIndex);
    a.crowdIndex = -1;
  }

  bool target(NavMeshAgent& a) {
    if (!crowd || a.crowdIndex < 0) return true;  // planned once the agent is on the mesh
    dtPolyRef ref = 0;
    float pos[3];
    if (!nearest(a.destination(), ref, pos)) {
      crowd->resetMoveTarget(a.crowdIndex);
      return false;
    }
    return crowd->requestMoveTarget(a.crowdIndex, ref, pos);
  }

  // The crowd agent follows its object: a short move slides along the corridor, a jump re-places it.
  void follow(Entry& e) {
    NavMeshAgent& a = *e.agent;
    dtCrowdAgent* ag = crowd->getEditableAgent(a.crowdIndex);
    if (!ag || !ag->active) return;
    const Vec3 p = a.transform().position();
    e.followedAt = p;
    float pos[3];
    put(pos, p);
    if (ag->state == DT_CROWDAGENT_STATE_WALKING && (get(ag->npos) - p).length() <= kTeleportDistance) {
      ag->corridor.movePosition(pos, query.get(), crowd->getFilter(0));
      dtVcopy(ag->npos, ag->corridor.getPos());
      return;
    }
    // Off the mesh until it comes back: a search from where the wide one found nothing finds
    // nothing either.
    if (e.missed && searchWithin(pos, e.missedAt)) {
      ag->state = DT_CROWDAGENT_STATE_INVALID;
      return;
    }
    dtPolyRef ref = 0;
    float on[3];
    if (!nearest(p, ref, on)) {
      ag->state = DT_CROWDAGENT_STATE_INVALID;
      e.missed = !nearest(p, ref, on, kWideSearch);
      dtVcopy(e.missedAt, pos);
      return;
    }
    e.missed = false;
    ag->corridor.reset(ref, on);
    ag->boundary.reset();
    dtVcopy(ag->npos, on);
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->dvel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    ag->state = DT_CROWDAGENT_STATE_WALKING;
    if (a.hasDestination()) target(a);
  }

  // The agent has reached the end of its path, wants (almost) nothing more, and its object has not
  // moved since the crowd last followed it: the crowd would only ask the same of it every step.
  bool arrived(const Entry& e) const {
    const NavMeshAgent& a = *e.agent;
    const dtCrowdAgent* ag = crowd->getAgent(a.crowdIndex);
    return ag && ag->active && ag->state == DT_CROWDAGENT_STATE_WALKING &&
           ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->corridor.getLastPoly() == ag->targetRef &&
           dtVdist2DSqr(ag->npos, ag->targetPos) <= kRestDistance * kRestDistance &&
           dtVlenSqr(ag->nvel) < kRestSpeed * kRestSpeed && a.transform().position() == e.followedAt;
  }

  // Stops the crowd's work for an arrived agent: it leaves the walking state, so the crowd's
  // corridor, steering, avoidance and movement passes skip it and it asks for no velocity. It stays
  // in the crowd, where the walkers around still see it as a standing neighbour and steer round it,
  // until its object moves or it is given a destination.
  void rest(Entry& e) {
    crowd->getEditableAgent(e.agent->crowdIndex)->state = DT_CROWDAGENT_STATE_INVALID;
    e.resting = true;
  }

  void wake(Entry& e) {
    e.resting = false;
    if (dtCrowdAgent* ag = crowd->getEditableAgent(e.agent->crowdIndex)) ag->state = DT_CROWDAGENT_STATE_WALKING;
  }
};

NavigationWorld::NavigationWorld(Scene&) : m_impl(std::make_unique<Impl>()) {}

NavigationWorld::~NavigationWorld() {
  for (Impl::Entry& e : m_impl->agents) e.agent->crowdIndex = -1;
}

bool NavigationWorld::setNavMesh(const std::vector<std::uint8_t>& tileData) {
  Impl& m = *m_impl;
  for (Impl::Entry& e : m.agents) {
    e.agent->crowdIndex = -1;
    e.resting = false;
    e.missed = false;
  }
  m.crowd.reset();
  m.query.reset();
  m.mesh.reset();
  if (tileData.empty()) return false;
  auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tileData.size()), DT_ALLOC_PERM));
  if (!copy) return false;
  std::memcpy(copy, tileData.data(), tileData.size());
  m.mesh.reset(dtAllocNavMesh());
  if (!m.mesh || dtStatusFailed(m.mesh->init(copy, static_cast<int>(tileData.size()), DT_TILE_FREE_DATA))) {
    m.mesh.reset();
    dtFree(copy);  // a failed init leaves the data with us: dtNavMesh frees only tiles it added
    return false;
  }
  m.query.reset(dtAllocNavMeshQuery());
  m.crowd.reset(dtAllocCrowd());
  if (!m.query || dtStatusFailed(m.query->init(m.mesh.get(), 2048)) || !m.crowd ||
      !m.crowd->init(kMaxAgents, kMaxAgentRadius, m.mesh.get())) {
    m.crowd.reset();
    m.query.reset();
    m.mesh.reset();
    return false;
  }
  setAvoidanceSampling(*m.crowd);
  m.stepsWaited = kStepsPerPlan - 1;  // a new crowd plans on its first step
  m.owed = 0;
  for (Impl::Entry& e : m.agents) m.add(*e.agent);
  return true;
}

bool NavigationWorld::hasNavMesh() const { return m_impl->crowd != nullptr; }

bool NavigationWorld::nearestPoint(Vec3 p, Vec3& onMesh, Vec3 extents) const {
  if (!hasNavMesh()) return false;
  float ext[3], out[3];
  put(ext, extents);
  dtPolyRef ref = 0;
  if (!m_impl->nearest(p, ref, out, ext)) return false;
  onMesh = get(out);
  return true;
}

bool NavigationWorld::resting(const NavMeshAgent& agent) const {
  const Impl::Entry* e = m_impl->entryOf(agent);
  return e && e->resting;
}

int NavigationWorld::agentCount() const {
  return static_cast<int>(std::count_if(m_impl->agents.begin(), m_impl->agents.end(), [](const Impl::Entry& e) {
    return e.agent->crowdIndex >= 0;
  }));
}

void NavigationWorld::step(double seconds) {
  Impl& m = *m_impl;
  if (!m.crowd || seconds <= 0) return;
  // The routes the crowd proposes change slowly beside a step: it plans every other step, over
  // the time since it last did, and the drivers and walkers steer by its last plan in between
  // (a desired velocity is at most one step old). That halves the crowd's cost, most of which is
  // the pulling of every agent's path straight round its next corners.
  m.owed += seconds;
  if (++m.stepsWaited < kStepsPerPlan) return;
  m.stepsWaited = 0;
  for (Impl::Entry& e : m.agents) {
    NavMeshAgent& a = *e.agent;
    if (e.resting) {
      if (a.transform().position() == e.followedAt) continue;
      m.wake(e);  // moved by someone else: on its way again, from where it now stands
    }
    if (a.crowdIndex < 0) {
      m.add(a);
      continue;
    }
    if (m.arrived(e)) {
      m.rest(e);
      continue;
    }
    const dtCrowdAgentParams p = m.params(a);  // settings changed since the last step take effect
    m.crowd->updateAgentParameters(a.crowdIndex, &p);
    m.follow(e);
  }
  m.crowd->update(static_cast<float>(m.owed), nullptr);
  m.owed = 0;
}

void NavigationWorld::registerAgent(NavMeshAgent& agent) {
  if (!m_impl->entryOf(agent)) m_impl->agents.push_back({&agent, Vec3{}, false});
  m_impl->add(agent);
}

void NavigationWorld::unregisterAgent(NavMeshAgent& agent) {
  m_impl->remove(agent);
  std::erase_if(m_impl->agents, [&](const Impl::Entry& e) { return e.agent == &agent; });
}

bool NavigationWorld::requestDestination(NavMeshAgent& agent) {
  if (!hasNavMesh()) return true;  // planned when a mesh arrives
  if (Impl::Entry* e = m_impl->entryOf(agent); e && e->resting) m_impl->wake(*e);
  return m_impl->target(agent);
}

void NavigationWorld::agentChanged(NavMeshAgent& agent) {
  if (!m_impl->crowd || agent.crowdIndex < 0) return;
  const dtCrowdAgentParams p = m_impl->params(agent);
  m_impl->crowd->updateAgentParameters(agent.crowdIndex, &p);
}

Vec3 NavigationWorld::desiredVelocity(const NavMeshAgent& agent) const {
  if (!m_impl->crowd || agent.crowdIndex < 0) return {};
  const dtCrowdAgent* ag = m_impl->crowd->getAgent(agent.crowdIndex);
  if (!ag || !ag->active || ag->state != DT_CROWDAGENT_STATE_WALKING) return {};
  return get(ag->nvel);
}

}  // namespace engine
