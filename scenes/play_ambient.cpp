#include "scenes/play_ambient.hpp"

#include "ambient/ai_agent.hpp"
#include "ambient/crowd_agent.hpp"
#include "ambient/drone_behavior.hpp"
#include "ambient/flock.hpp"
#include "ambient/flock_controller.hpp"
#include "ambient/graph_voroi.hpp"
#include "ambient/manage_ai_rule.hpp"
#include "ambient/nav_mesh_walker.hpp"
#include "ambient/nimbus_flock.hpp"
#include "ambient/nimbus_flock_controller.hpp"
#include "ambient/object_grabber_behavior.hpp"
#include "ambient/swarm_behavior.hpp"
#include "ambient/target_move.hpp"
#include "ambient/top_down_view.hpp"
#include "engine/assets/mesh.hpp"
#include "engine/core/log.hpp"
#include "engine/core/math_util.hpp"
#include "engine/navigation/nav_mesh_agent.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/collision_groups.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_builder.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/scene.hpp"
#include "engine/services/services.hpp"
#include "scenes/menu_ui.hpp"
#include "scenes/vehicle_catalog.hpp"

using engine::Color;
using engine::GameObject;
using engine::Mesh;
using engine::Vec3;

namespace {

// `closed` when the mesh is made of closed shapes only (its back faces are skipped).
void addMesh(GameObject& obj, std::shared_ptr<Mesh> mesh, Color color = Color::white(), bool closed = false) {
  auto& r = obj.addComponent<engine::MeshRenderer>();
  r.mesh = std::move(mesh);
  r.color = color;
  r.closed = closed;
}

// A small body that meets only static colliders (the town) and feels no gravity: the game moves it
// by velocity and it holds its height.
void addFlyingBody(GameObject& obj, float radius) {
  obj.addComponent<engine::SphereCollider>().radius = radius;
  auto& body = obj.addComponent<engine::RigidBody>();
  body.mask = engine::collision_group::kStatic;
  body.useGravity = false;
}

std::shared_ptr<Mesh> birdMesh() {
  // The body is longest along z, so the bird points along that axis and the wings spread along x.
  // Both parts are closed boxes, which is what lets buildBirds pass closed as true.
  auto m = engine::Mesh::box({0.15f, 0.12f, 0.45f});
  m->append(*engine::Mesh::box({0.9f, 0.03f, 0.2f}));  // wings
  return m;
}

// Fifty of them are in the sky at once, mostly a few pixels big: the rotors are flat plates (seen
// from both sides, so the drone is not a closed mesh) and the eye a small diamond.
std::shared_ptr<Mesh> droneMesh() {
  engine::MeshBuilder rotors;
  // One plate per corner of the 0.5 wide body. The arms reach 0.35 on x and z, past the body's
  // half width of 0.25, and sit at 0.08, just above its top at 0.075.
  for (const Vec3 arm : {Vec3{0.35f, 0.08f, 0.35f}, Vec3{-0.35f, 0.08f, 0.35f}, Vec3{0.35f, 0.08f, -0.35f},
                         Vec3{-0.35f, 0.08f, -0.35f}})
    rotors.disc(arm, 0.18f, {0.8f, 0.8f, 0.85f}, 8);
  auto m = engine::Mesh::box({0.5f, 0.15f, 0.5f}, {0.2f, 0.2f, 0.22f});
  m->append(*rotors.finish("rotors"));
  m->append(*engine::Mesh::sphere(0.06f, 4, {1, 0.2f, 0.1f}), {0, -0.1f, 0.25f});  // a red eye in front
  return m;
}

std::shared_ptr<Mesh> walkerMesh() {
  // The origin is the middle of the 1.3 tall cylinder, not the feet. Code that places a walker
  // therefore lifts it by 0.65, and the head's centre at 0.85 is 0.2 above the cylinder's top.
  auto m = engine::Mesh::cylinder(0.25f, 1.3f, 8);
  m->append(*engine::Mesh::sphere(0.18f, 8, {0.95f, 0.8f, 0.65f}), {0, 0.85f, 0});
  return m;
}

std::shared_ptr<Mesh> coneMesh() {
  auto m = engine::Mesh::box({0.6f, 0.05f, 0.6f}, {1, 0.45f, 0.05f});
  for (int i = 0; i < 5; ++i) {
    // Each ring is 0.04 narrower than the one below: 0.22, 0.18, 0.14, 0.10, 0.06. Their centres
    // rise by the ring height of 0.14, from 0.1 to 0.66, so the rings stack without gaps, and the
    // middle one is the white band.
    const float r = 0.22f - 0.04f * static_cast<float>(i);
    const Color c = i == 2 ? Color{1, 1, 1} : Color{1, 0.45f, 0.05f};
    m->append(*engine::Mesh::cylinder(r, 0.14f, 12, false, c), {0, 0.1f + 0.14f * static_cast<float>(i), 0});
  }
  return m;
}

void buildBirds(engine::Scene& scene, const scenes::AmbientData::Birds& d) {
  // Wanderers roam around twice their start: start half-way to the park centre.
  GameObject& wanderer = scene.createObject("BirdWanderer");
  wanderer.transform().setPosition(d.parkCentre * 0.5f);
  auto& move = wanderer.addComponent<TargetMove>();
  move.Bound = d.wanderBound;
  move.Speed = d.wanderSpeed;

  // The template has to carry its mesh, body and Flock before the controller is given its address,
  // because it is the pattern for the flock's members.
  GameObject& tmpl = scene.createTemplate("Bird");
  addMesh(tmpl, birdMesh(), d.color, true);
  addFlyingBody(tmpl, 0.2f);
  tmpl.addComponent<Flock>();

  GameObject& flock = scene.createObject("Birds");
  flock.transform().setPosition(d.parkCentre);
  auto& c = flock.addComponent<FlockController>();
  c.flockSize = d.flockSize;
  c.minVelocity = d.minVelocity;
  c.maxVelocity = d.maxVelocity;
  c.memberTemplate = &tmpl;
  // The target is the wanderer's transform and not a fixed point, so it moves as TargetMove moves
  // that object.
  c.target = &wanderer.transform();
}

// Works for any pair where Leader has bound, speed and Flocks, and Member has the force and radius
// fields set below. Walkers are children of the leader object, so their start places are relative
// to it.
template <typename Leader, typename Member>
void buildCrowd(engine::Scene& scene, const char* name, const scenes::AmbientData::Crowd& d, Vec3 centre) {
  GameObject& leaderObj = scene.createObject(name);
  leaderObj.transform().setPosition(centre * 0.5f);  // it wanders around twice its start
  auto& leader = leaderObj.addComponent<Leader>();
  leader.bound = d.bound;
  leader.speed = d.speed;
  const auto mesh = walkerMesh();
  for (int i = 0; i < d.walkers; ++i) {
    GameObject& w = scene.createObject(std::string(name) + "Walker", &leaderObj);
    // Rows of four behind the leader, centred on it: columns lie at -1.5, -0.5, 0.5 and 1.5
    // spacings, and the first row is one spacing back. With a spacing of 2, walker 5 is in column
    // 1 of the second row, at x = -1 and z = -4.
    w.transform().setLocalPosition({static_cast<float>(i % 4) * d.spacing - 1.5f * d.spacing, 0.65f,
                                    static_cast<float>(i / 4 + 1) * -d.spacing});
    // Colours repeat when there are more walkers than entries. The empty check must come first, as
    // the remainder by a size of zero is undefined.
    addMesh(w, mesh, d.colors.empty() ? Color::white() : d.colors[static_cast<std::size_t>(i) % d.colors.size()], true);
    auto& m = w.addComponent<Member>();
    // Walking scale: gentle pushes, a leader pull that is felt a few metres away.
    m.randomForce = 1;
    m.toLeaderForce = 3;
    m.toLeaderRange = 10;
    m.avoidanceRadius = 1.5f;
    m.avoidanceForce = 4;
    m.cohesionVelocity = 1;
    m.cohesionRadius = 6;
    // Only NimbusFlock gets a link back to its leader. The test has to be if constexpr, so that
    // this line is dropped for AiAgent, which then needs no matching leader field.
    if constexpr (std::is_same_v<Member, NimbusFlock>) m.leader = &leader;
    leader.Flocks.push_back(&w);
  }
}

void buildDrones(engine::Scene& scene, const scenes::AmbientData::Drones& d) {
  GameObject& tmpl = scene.createTemplate("Drone");
  // Closed stays false because of the flat rotors, and the default white tint is used since the
  // parts have colours of their own.
  addMesh(tmpl, droneMesh());
  addFlyingBody(tmpl, 0.35f);
  tmpl.addComponent<DroneBehavior>().maxSpeed = d.maxSpeed;
  GameObject& swarmObj = scene.createObject("Drones");
  swarmObj.transform().setPosition(d.centre);
  auto& swarm = swarmObj.addComponent<SwarmBehavior>();
  swarm.droneCount = d.droneCount;
  swarm.spawnRadius = d.spawnRadius;
  swarm.swarmBounds = d.swarmBounds;
  swarm.droneTemplate = &tmpl;
}

void buildMapBoard(engine::Scene& scene, const scenes::AmbientData::MapBoard& d) {
  GameObject& stand = scene.createObject("MapBoard");
  // The picture faces the stand's -z, so the extra half turn makes headingDegrees the direction
  // the board is seen from: at heading 0 the front looks along +z.
  stand.transform().setPose(d.position, engine::Quat::euler(0, d.headingDegrees + 180, 0));
  // At 100 pixels to the metre, a picture 400 pixels wide with a scale of 2 gives a board 8 metres
  // wide. The frame and posts are sized from these results, so they follow the picture.
  const float w = static_cast<float>(d.width) / 100 * d.scale;
  const float h = static_cast<float>(d.height) / 100 * d.scale;
  auto frame = engine::Mesh::box({w + 0.2f, h + 0.2f, 0.08f}, {0.3f, 0.3f, 0.32f});
  // Each post is 1.6 long and hangs from the picture's lower edge. The frame is raised by 1.6 + h
  // / 2 below, which puts the feet at height 0 of the stand; change both 1.6 values together.
  frame->append(*engine::Mesh::cylinder(0.08f, 1.6f, 8), {-w / 2, -h / 2 - 0.8f, 0.1f});
  frame->append(*engine::Mesh::cylinder(0.08f, 1.6f, 8), {w / 2, -h / 2 - 0.8f, 0.1f});
  GameObject& framed = scene.createObject("MapBoardFrame", &stand);
  // The frame is 0.08 deep, so at z = 0.05 its front face is at 0.01, just behind the picture at z
  // = 0. Moving it nearer would hide the picture.
  framed.transform().setLocalPosition({0, 1.6f + h / 2, 0.05f});
  addMesh(framed, frame);
  // The map faces the board's front (-z): a board in the x-y plane, scaled up from 100 px/m.
  GameObject& map = scene.createObject("MapBoardPicture", &stand);
  map.transform().setLocalPosition({0, 1.6f + h / 2, 0});
  map.transform().setLocalScale({d.scale, d.scale, 1});
  map.addComponent<engine::MeshRenderer>().castShadows = false;
  auto& voroi = map.addComponent<GraphVoroi>();
  voroi.imageDim = {d.width, d.height};
  voroi.regionAmount = d.regionAmount;
  voroi.drawByDistance = d.drawByDistance;
}

void buildConeYard(engine::Scene& scene, const scenes::AmbientData::ConeYard& d) {
  const auto mesh = coneMesh();
  for (int i = 0; i < d.cones; ++i) {
    GameObject& cone = scene.createObject("Cone");
    // Centres the row on d.centre: five cones at a spacing of 2 run from -4 to 4, and four run
    // from -3 to 3.
    const float x = (static_cast<float>(i) - static_cast<float>(d.cones - 1) / 2) * d.spacing;
    cone.transform().setPosition(d.centre + Vec3{x, 0, 0});
    addMesh(cone, mesh, Color::white(), true);
    auto& box = cone.addComponent<engine::BoxCollider>();
    box.size = {0.5f, 0.8f, 0.5f};
    // Half the box's height, so the collider spans 0 to 0.8 above the cone's origin and covers the
    // top ring, which ends at 0.73.
    box.center = {0, 0.4f, 0};
    cone.addComponent<engine::RigidBody>().mass = 2;
  }
  // The top-down view that arranges them; off until switched on, since a live grab would follow
  // any press made through the driving camera.
  GameObject& cam = scene.createObject("ConeYardCamera");
  // Looking straight down leaves the usual up direction useless, so +z is given as the top of the
  // view.
  cam.transform().setPose(d.centre + Vec3{0, d.cameraHeight, 0}, engine::lookRotation({0, -1, 0}, {0, 0, 1}));
  cam.addComponent<engine::Camera>().depth = 10;
  cam.addComponent<ObjectGrabberBehavior>();
  cam.setActive(false);
  // The view switch sits on an object of its own, so it stays active while the camera object is
  // off.
  auto& yard = scene.createObject("ConeYard").addComponent<TopDownView>();
  yard.view = &cam;
  // A button under the indicators opens the yard from above; DONE goes back to driving. Their
  // canvas lies under the shell's panels, so a pause or failure panel covers them.
  GameObject& ui = scenes::ui::canvas(scene, "ConeYardCanvas", 45);
  yard.enterControl = &scenes::ui::button(scene, ui, "ConeYardButton", {{0, 0}, {24, 392}, {170, 56}, {0, 0}},
                                          scenes::ui::Palette::kBlue, "CONE YARD", {scenes::ui::bind(yard, "Show", {"true"})},
                                          "", 22).gameObject();
  yard.leaveControl = &scenes::ui::button(scene, ui, "ConeYardDone", {{0.5f, 0}, {0, 104}, {260, 76}, {0.5f, 0}},
                                          scenes::ui::Palette::kGreen, "DONE", {scenes::ui::bind(yard, "Show", {"false"})},
                                          "", 26).gameObject();
  // Matches the camera's inactive start: there is nothing to leave until the yard is opened.
  yard.leaveControl->setActive(false);
}



// Pedestrians on the roads' navigation mesh: each walks from its start to its destination.
void buildPedestrians(engine::Scene& scene, const std::vector<scenes::AmbientData::Pedestrian>& list) {
  const auto mesh = walkerMesh();
  for (std::size_t i = 0; i < list.size(); ++i) {
    GameObject& goal = scene.createObject("PedestrianGoal" + std::to_string(i));
    goal.transform().setPosition(list[i].to);
    GameObject& p = scene.createObject("Pedestrian" + std::to_string(i));
    // The facing comes from the difference of the two ends, so they must not coincide.
    p.transform().setPose(list[i].from + Vec3{0, 0.65f, 0},
                          engine::lookRotation(engine::normalize(list[i].to - list[i].from)));
    addMesh(p, mesh, Color{0.85f, 0.45f, 0.2f}, true);
    auto& agent = p.addComponent<engine::NavMeshAgent>();
    agent.radius = 0.4f;
    agent.height = 1.8f;
    p.addComponent<NavMeshWalker>();
    // Each pedestrian has its own goal object, because Target is a transform and not a position.
    p.addComponent<CrowdAgent>().Target = &goal.transform();
  }
}
}  // namespace

void buildPlayAmbient(engine::Scene& scene, const scenes::AmbientData& data) {
  buildBirds(scene, data.birds);
  // Both crowds use the same settings, so d.walkers is the count for each, not for the two
  // together.
  buildCrowd<ManageAiRule, AiAgent>(scene, "SquareCrowd", data.crowd, data.crowd.squareCentre);
  buildCrowd<NimbusFlockController, NimbusFlock>(scene, "PromenadeCrowd", data.crowd, data.crowd.promenadeCentre);
  buildDrones(scene, data.drones);
  buildMapBoard(scene, data.mapBoard);
  buildConeYard(scene, data.coneYard);
  buildPedestrians(scene, data.pedestrians);
}

void buildPlayAmbient(engine::Scene& scene) {
  scenes::AmbientData data;
  std::string error;
  // A failed load is not fatal: it is logged, and the build below still runs with data.
  if (!scenes::AmbientData::load(scenes::dataDir() + "/ambient.json", data, error))
    scene.engine().log().line("ambient: " + error + "; using the built-in places");
  buildPlayAmbient(scene, data);
}
