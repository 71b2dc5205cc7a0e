// The navigation mesh: baking, the baked form on disk, and agents' desired velocities.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/navigation/nav_mesh_agent.hpp"
#include "engine/navigation/nav_mesh_baker.hpp"
#include "engine/navigation/nav_mesh_file.hpp"
#include "engine/navigation/navigation_world.hpp"
#include "tests/engine/scene/test_scene.hpp"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

// Makes a flat rectangle at height y out of two triangles. The corners run 0 (x0, z0), 1 (x1, z0),
// 2 (x1, z1), 3 (x0, z1), and the windings 0-2-1 and 0-3-2 make the right-hand normal point up: on
// a unit square the edges (1, 0, 1) and (1, 0, 0) of the first triangle cross to +y. Change
// corners and indices together, or the floor faces down.
TriangleData rect(float x0, float x1, float z0, float z1, float y = 0) {
  TriangleData t;
  t.positions = {{x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}};
  t.indices = {0, 2, 1, 0, 3, 2};
  return t;
}

// An L of two 10 m roads: east along z in -5..5 from x = 0 to 100, then north at x in 90..100.
std::vector<TriangleData> ell() { return {rect(0, 100, -5, 5), rect(90, 100, -5, 100)}; }

class NavFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name keeps the cases of this fixture out of each other's directory when they run
    // side by side.
    dir = fs::temp_directory_path() / ("busrun-nav-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what a run that ended before TearDown() left behind. The directory is not made here,
    // so the code that saves a mesh has to create it.
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
  Log log;
};

TEST_F(NavFileTest, BakesWalkableTrianglesAndRefusesEmptyOrBrokenInput) {
  std::string error;
  EXPECT_FALSE(NavMeshBaker::bake(ell(), {}, error).empty()) << error;
  EXPECT_TRUE(NavMeshBaker::bake({}, {}, error).empty());
  EXPECT_NE(error.find("no walkable triangles"), std::string::npos);
  TriangleData bad = rect(0, 10, 0, 10);
  // Four corners allow the indices 0 to 3, so 9 points past the end of the positions.
  bad.indices[2] = 9;
  EXPECT_TRUE(NavMeshBaker::bake({bad}, {}, error).empty());
  EXPECT_NE(error.find("out of range"), std::string::npos);
  TriangleData wall = rect(0, 10, 0, 10);
  for (Vec3& p : wall.positions) p = {p.x, p.z, 0};  // standing upright: nothing to walk on
  EXPECT_TRUE(NavMeshBaker::bake({wall}, {}, error).empty());
}

TEST_F(NavFileTest, HashFollowsTheTrianglesAndTheSettings) {
  const std::uint64_t h = NavMeshBaker::inputHash(ell(), {});
  EXPECT_EQ(h, NavMeshBaker::inputHash(ell(), {}));
  std::vector<TriangleData> moved = ell();
  // One corner of the north road goes from x = 100 to 100.01: a centimetre is enough to make a
  // stored bake stale.
  moved[1].positions[2].x += 0.01f;
  EXPECT_NE(h, NavMeshBaker::inputHash(moved, {}));
  NavBakeSettings wider;
  wider.agentRadius = 1.5f;
  EXPECT_NE(h, NavMeshBaker::inputHash(ell(), wider));
}

TEST_F(NavFileTest, BakedFormIsReadBackAndRebakedOnlyWhenTheInputChanges) {
  const std::string path = (dir / "sub" / "town.bin").string();
  const std::vector<std::uint8_t> first = NavMeshFile::loadOrBake(path, ell(), {}, log);
  ASSERT_FALSE(first.empty());
  ASSERT_TRUE(fs::exists(path));
  const auto written = fs::last_write_time(path);
  EXPECT_EQ(NavMeshFile::loadOrBake(path, ell(), {}, log), first);
  EXPECT_EQ(fs::last_write_time(path), written);  // read, not baked and written again

  std::vector<TriangleData> changed = ell();
  // Joins the L at x = 0 and lengthens the east road westwards, so both the hash and the baked
  // bytes differ.
  changed.push_back(rect(-50, 0, -5, 5));
  const std::vector<std::uint8_t> second = NavMeshFile::loadOrBake(path, changed, {}, log);
  EXPECT_NE(second, first);
  EXPECT_TRUE(NavMeshFile::load(path, NavMeshBaker::inputHash(changed, {})).has_value());
  // The path holds one bake at a time: the second has replaced the first, and asking with the old
  // hash gets nothing.
  EXPECT_FALSE(NavMeshFile::load(path, NavMeshBaker::inputHash(ell(), {})).has_value());
}

TEST_F(NavFileTest, DamagedFilesAreNotRead) {
  const std::string path = (dir / "town.bin").string();
  const std::uint64_t hash = NavMeshBaker::inputHash(ell(), {});
  const std::vector<std::uint8_t> data = NavMeshFile::loadOrBake(path, ell(), {}, log);
  ASSERT_TRUE(NavMeshFile::load(path, hash).has_value());
  const auto size = fs::file_size(path);
  struct Case {
    const char* what;
    std::function<void()> damage;
  };
  // The functions hold path and size by reference and run in the loop below, while both are alive.
  // The size is taken once from the whole file, so offsets count from its undamaged end.
  const Case cases[] = {
      {"cut short", [&] { fs::resize_file(path, size - 10); }},
      {"a flipped byte in the data", [&] {
         // Opened for reading and writing, the file keeps its contents; a stream opened for output
         // alone would empty it.
         std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(static_cast<std::streamoff>(size - 5));
         f.put('\x5a');
       }},
      {"trailing bytes", [&] { std::ofstream(path, std::ios::app | std::ios::binary) << "xx"; }},
      {"not ours", [&] { std::ofstream(path, std::ios::trunc) << "hello"; }},
      {"missing", [&] { fs::remove(path); }},
  };
  for (const Case& c : cases) {
    // Writes the whole file first, so each row damages a good file and not the remains of the row
    // before.
    ASSERT_TRUE(NavMeshFile::save(path, hash, data));
    c.damage();
    // Asked before loadOrBake(), which puts a good file back and would hide the damage.
    EXPECT_FALSE(NavMeshFile::load(path, hash).has_value()) << c.what;
    EXPECT_EQ(NavMeshFile::loadOrBake(path, ell(), {}, log), data) << c.what;  // baked again
  }
}

// Gives each test a loaded scene with the L baked into its navigation world. The scene is loaded
// first because the NavigationWorld is fetched from it. If the mesh is refused, the failed ASSERT
// in SetUp() keeps the test body from running.
class NavAgentTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    load();
    std::string error;
    ASSERT_TRUE(scene().extension<NavigationWorld>().setNavMesh(NavMeshBaker::bake(ell(), {}, error))) << error;
  }
  // With a speed of 1, each component of the desired velocity reads directly as the share of full
  // speed in that direction.
  NavMeshAgent& agent(Vec3 at) {
    GameObject& o = scene().createObject("Agent");
    o.transform().setPosition(at);
    auto& a = o.addComponent<NavMeshAgent>();
    a.speed = 1;
    a.radius = 1;
    return a;
  }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) engine.frame(0.02);
  }
};

TEST_F(NavAgentTest, DesiredVelocityLeadsAlongTheRoadsToTheDestination) {
  NavMeshAgent& a = agent({10, 0, 0});
  EXPECT_TRUE(a.SetDestination({95, 0, 90}));
  ticks(10);
  Vec3 v = a.desiredVelocity();
  EXPECT_GT(v.x, 0.8f);  // east first, round the corner later
  EXPECT_LE(v.length(), 1.0f + 1e-4f);
  a.transform().setPosition({95, 0, 20});  // a jump: the agent is placed there afresh
  // The crowd plans every other step: either of the next two steps plans from there.
  for (int step = 0; step < 2; ++step) {
    ticks(1);
    v = a.desiredVelocity();
    if (v.z > 0.8f) break;
  }
  EXPECT_GT(v.z, 0.8f);
  a.transform().setPosition({95, 0, 90});  // arrived: no wish to move on
  ticks(60);
  EXPECT_LT(a.desiredVelocity().length(), 0.2f);
}

// A walker moved by its desired velocity, as the game's walkers are, stays on the roads, cuts
// the corner no wider than the road and stops at its destination.
TEST_F(NavAgentTest, AWalkerMovedByItsWishTurnsTheCornerAndArrives) {
  NavMeshAgent& a = agent({10, 0, 0});
  // The way along the roads is at most about 85 + 90 = 175 m. The 1200 steps of 0.02 s last 24 s,
  // which is 240 m at this speed but would be 24 m at the speed agent() sets.
  a.speed = 10;
  a.refresh();
  ASSERT_TRUE(a.SetDestination({95, 0, 90}));
  Transform& t = a.transform();
  for (int i = 0; i < 1200; ++i) {
    ticks(1);
    // The factor has to equal the frame time in ticks(), or the walker moves at another pace than
    // it asked for.
    t.setPosition(t.position() + a.desiredVelocity() * 0.02f);
    const Vec3 p = t.position();
    ASSERT_TRUE((p.z >= -5 && p.z <= 5) || (p.x >= 90 && p.x <= 100)) << i << ": " << p.x << ", " << p.z;
  }
  EXPECT_LT((t.position() - Vec3{95, 0, 90}).length(), 1.5f);
}

// An agent whose object stands at its destination rests and asks for nothing; moved by
// someone else, or sent on, it plans and walks again. One held still short of its destination (a
// frozen car's navigator) keeps asking to move.
TEST_F(NavAgentTest, AnAgentStandingAtItsDestinationRestsUntilMovedOrSentOn) {
  NavigationWorld& world = scene().extension<NavigationWorld>();
  NavMeshAgent& a = agent({70, 0, 0});
  a.speed = 10;
  a.refresh();
  NavMeshAgent& held = agent({20, 0, 0});
  ASSERT_TRUE(held.SetDestination({60, 0, 0}));
  Transform& t = a.transform();
  const auto walk = [&] {
    for (int i = 0; i < 600; ++i) {
      ticks(1);
      t.setPosition(t.position() + a.desiredVelocity() * 0.02f);
    }
  };
  ASSERT_TRUE(a.SetDestination({85, 0, 0}));
  walk();
  EXPECT_LT((t.position() - Vec3{85, 0, 0}).length(), 0.05f);
  EXPECT_TRUE(world.resting(a));
  EXPECT_EQ(a.desiredVelocity(), Vec3{});
  EXPECT_EQ(world.agentCount(), 2);
  EXPECT_FALSE(world.resting(held));
  EXPECT_GT(held.desiredVelocity().x, 0.5f);

  t.setPosition({75, 0, 0});  // moved: back in the crowd, heading east again
  ticks(10);
  EXPECT_FALSE(world.resting(a));
  EXPECT_GT(a.desiredVelocity().x, 0.5f);
  walk();
  EXPECT_TRUE(world.resting(a));

  ASSERT_TRUE(a.SetDestination({65, 0, 0}));  // sent on: west
  ticks(10);
  EXPECT_LT(a.desiredVelocity().x, -0.5f);
}

// A resting agent still stands in the crowd: a walker whose way runs through it steers round it
// instead of walking through where it stands.
TEST_F(NavAgentTest, WalkersSteerRoundARestingAgent) {
  NavigationWorld& world = scene().extension<NavigationWorld>();
  NavMeshAgent& standing = agent({50, 0, 0});
  ASSERT_TRUE(standing.SetDestination({50, 0, 0}));
  ticks(20);
  ASSERT_TRUE(world.resting(standing));
  NavMeshAgent& walker = agent({20, 0, 0});
  walker.speed = 5;
  walker.refresh();
  ASSERT_TRUE(walker.SetDestination({85, 0, 0}));
  Transform& t = walker.transform();
  float closest = 1e9f;
  for (int i = 0; i < 900; ++i) {
    ticks(1);
    t.setPosition(t.position() + walker.desiredVelocity() * 0.02f);
    closest = std::min(closest, (t.position() - standing.transform().position()).length());
  }
  EXPECT_LT((t.position() - Vec3{85, 0, 0}).length(), 0.5f);  // it still arrives
  EXPECT_GT(closest, 1.5f);  // the two radii are 1 m each
  EXPECT_TRUE(world.resting(standing));
  EXPECT_EQ(standing.transform().position(), (Vec3{50, 0, 0}));
}

TEST_F(NavAgentTest, NoPathOffTheMeshOrWithoutAMesh) {
  NavMeshAgent& a = agent({10, 0, 0});
  EXPECT_FALSE(a.SetDestination({50, 0, 60}));  // in the field beside the roads
  EXPECT_FALSE(a.hasDestination());
  ticks(5);
  EXPECT_EQ(a.desiredVelocity(), Vec3{});
  NavMeshAgent& off = agent({50, 0, 60});  // standing off the mesh: waits
  off.SetDestination({95, 0, 90});
  ticks(5);
  EXPECT_EQ(off.desiredVelocity(), Vec3{});
  // Two agents exist, but the one standing in the field has no place on the mesh and is not
  // counted.
  EXPECT_EQ(scene().extension<NavigationWorld>().agentCount(), 1);
  EXPECT_FALSE(scene().extension<NavigationWorld>().setNavMesh({1, 2, 3}));  // not a mesh
  EXPECT_EQ(a.desiredVelocity(), Vec3{});
}

// A walking agent whose object is carried off the road into the field, and back, in small steps:
// far from the mesh it asks for nothing, and it walks again as soon as the mesh is within its
// search once more (the world looks for the mesh again only when it could be found).
TEST_F(NavAgentTest, AnAgentCarriedOffTheMeshWalksAgainWhenBack) {
  NavMeshAgent& a = agent({30, 0, 0});
  ASSERT_TRUE(a.SetDestination({95, 0, 90}));
  ticks(10);
  ASSERT_GT(a.desiredVelocity().length(), 0.5f);
  auto& world = scene().extension<NavigationWorld>();
  Vec3 onMesh;
  int still = 0;
  for (int i = 1; i <= 80; ++i) {  // out to 20 m beyond the road's edge
    a.transform().setPosition({30, 0, 5 + 0.25f * static_cast<float>(i)});
    ticks(1);
    if (a.desiredVelocity() == Vec3{}) ++still;
  }
  EXPECT_GT(still, 50) << "a few metres out it is taken off the mesh";
  int back = -1, walking = -1;
  for (int i = 79; i >= 0; --i) {
    a.transform().setPosition({30, 0, 5 + 0.25f * static_cast<float>(i)});
    ticks(1);
    const int step = 79 - i;
    if (back < 0 && world.nearestPoint(a.transform().position(), onMesh)) back = step;
    if (walking < 0 && a.desiredVelocity().length() > 0.5f) walking = step;
    if (back < 0) {
      EXPECT_EQ(a.desiredVelocity(), Vec3{}) << "still off the mesh at step " << step;
    }
  }
  ASSERT_GE(back, 0);
  EXPECT_GE(walking, back);
  EXPECT_LE(walking, back + 3) << "back on the mesh, it is placed on it and walks at once";
}

// Two agents head on: avoiding ones ask to move sideways; ones that do not avoid keep to the
// straight road between them (their drivers would steer round each other themselves).
TEST_F(NavAgentTest, AgentsThatAvoidMakeRoomForEachOther) {
  for (const bool avoid : {true, false}) {
    NavMeshAgent& a = agent({30, 0, 0});
    NavMeshAgent& b = agent({40, 0, 0});
    for (NavMeshAgent* x : {&a, &b}) {
      x->avoidsObstacles = avoid;
      x->refresh();
    }
    a.SetDestination({60, 0, 0});
    b.SetDestination({10, 0, 0});
    ticks(205);
    bool swerved = false;
    for (int i = 0; i < 300 && !swerved; ++i) {
      for (NavMeshAgent* x : {&a, &b}) {
        const Vec3 v = x->desiredVelocity();
        x->transform().setPosition(x->transform().position() + v * 0.02f * 10);
        swerved = swerved || std::fabs(v.z) > 0.2f;
      }
      ticks(1);
    }
    EXPECT_EQ(swerved, avoid);
    NavigationWorld& world = scene().extension<NavigationWorld>();
    const int before = world.agentCount();
    a.gameObject().setActive(false);
    EXPECT_EQ(world.agentCount(), before - 1);
    b.gameObject().setActive(false);
  }
}

// A copy (a clone of a template) keeps the settings.
TEST_F(NavAgentTest, ACopyKeepsTheSettings) {
  NavMeshAgent& a = agent({30, 0, 0});
  a.avoidsObstacles = false;
  a.avoidancePriority = 99;
  const NavMeshAgent copy(a);
  EXPECT_FALSE(copy.avoidsObstacles);
  EXPECT_EQ(copy.avoidancePriority, 99);
  EXPECT_EQ(copy.speed, 1);
}

}  // namespace
}  // namespace engine::test
