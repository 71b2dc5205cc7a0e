// Trigger volumes of sphere and box shape meet in closed form: the same answer as Bullet's narrow
// phase (a contact point of negative distance), found without GJK or EPA.
#include <gtest/gtest.h>

#include <random>

#include "engine/physics/detail/physics_impl.hpp"
#include "engine/physics/detail/volume_overlap.hpp"

namespace engine::test {
namespace {

using detail::VolumeOverlap;

// Whether Bullet's own narrow phase finds the two shapes at these poses sharing some volume.
bool bulletOverlaps(btCollisionShape& a, const btTransform& ta, btCollisionShape& b, const btTransform& tb) {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btCollisionWorld world(&dispatcher, &broadphase, &config);
  btCollisionObject oa, ob;
  oa.setCollisionShape(&a);
  oa.setWorldTransform(ta);
  ob.setCollisionShape(&b);
  ob.setWorldTransform(tb);
  struct Deepest : btCollisionWorld::ContactResultCallback {
    bool found = false;
    btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper*, int, int, const btCollisionObjectWrapper*, int,
                             int) override {
      if (p.getDistance() < 0) found = true;
      return 0;
    }
  } result;
  world.contactPairTest(&oa, &ob, result);
  return result.found;
}

btTransform pose(btVector3 at, float yawDeg = 0, float pitchDeg = 0) {
  btQuaternion q;
  q.setEulerZYX(0, yawDeg * SIMD_RADS_PER_DEG, pitchDeg * SIMD_RADS_PER_DEG);
  return btTransform(q, at);
}

struct Shape {
  bool box;
  btVector3 half;  // a box's half extents; a sphere's radius in x
  std::unique_ptr<btConvexShape> make(btScalar grow = 1) const {
    if (box) return std::make_unique<btBoxShape>(half * grow);
    return std::make_unique<btSphereShape>(half.x() * grow);
  }
};

bool closedForm(const Shape& a, const btTransform& ta, const Shape& b, const btTransform& tb, VolumeOverlap& out) {
  auto sa = a.make(), sb = b.make();
  btCollisionObject oa, ob;
  oa.setCollisionShape(sa.get());
  oa.setWorldTransform(ta);
  ob.setCollisionShape(sb.get());
  ob.setWorldTransform(tb);
  EXPECT_TRUE(VolumeOverlap::takes(oa) && VolumeOverlap::takes(ob));
  return out.test(oa, ob);
}

const Shape kZone{true, {2, 1.5f, 6}};      // a stop zone
const Shape kWheel{false, {0.45f, 0, 0}};   // a wheel volume
const Shape kBody{true, {1.3f, 1.5f, 6.5f}};  // a bus's body volume

TEST(VolumeOverlapTest, MeetsWhereTheShapesShareVolume) {
  struct Case {
    const char* what;
    Shape a;
    btTransform ta;
    Shape b;
    btTransform tb;
    bool overlap;
    btVector3 normal;  // expected from b towards a, when they overlap
  };
  const btVector3 up(0, 1, 0), none(0, 0, 0);
  const Case cases[] = {
      {"wheel deep in the zone", kZone, pose({0, 0, 0}), kWheel, pose({0.5f, 0.2f, 1}), true, -up},
      {"wheel in the zone, zone second", kWheel, pose({0.5f, 0.2f, 1}), kZone, pose({0, 0, 0}), true, up},
      {"wheel a centimetre into a face", kZone, pose({0, 0, 0}), kWheel, pose({2.44f, 0, 0}), true, {-1, 0, 0}},
      {"wheel a centimetre off a face", kZone, pose({0, 0, 0}), kWheel, pose({2.46f, 0, 0}), false, none},
      // Inside the zone's bounds grown by the radius, but beyond the radius from its corner.
      {"wheel off a corner", kZone, pose({0, 0, 0}), kWheel, pose({2.3f, 1.8f, 6.3f}), false, none},
      {"wheel by a turned zone's corner", kZone, pose({0, 0, 0}, 30), kWheel, pose({4.0f, 0, 5.3f}), false, none},
      {"body across the zone", kZone, pose({0, 0, 0}, 90), kBody, pose({0.5f, 0.5f, 0}), true, none},
      {"body beside a turned zone", kZone, pose({0, 0, 0}, 45), kBody, pose({0, 0, 8.2f}, 45), false, none},
      {"two wheels touching", kWheel, pose({0, 0, 0}), kWheel, pose({0.8f, 0, 0}), true, {-1, 0, 0}},
      {"two wheels apart", kWheel, pose({0, 0, 0}), kWheel, pose({0.91f, 0, 0}), false, none},
  };
  for (const Case& c : cases) {
    VolumeOverlap out;
    EXPECT_EQ(closedForm(c.a, c.ta, c.b, c.tb, out), c.overlap) << c.what;
    auto sa = c.a.make(), sb = c.b.make();
    EXPECT_EQ(bulletOverlaps(*sa, c.ta, *sb, c.tb), c.overlap) << c.what << " (Bullet)";
    if (c.overlap && !c.normal.isZero()) {
      EXPECT_NEAR(out.normal.dot(c.normal), 1, 1e-4f) << c.what;
    }
  }
}

// Shapes at random poses, where Bullet gives the same answer for them a little shrunk and a
// little grown (clear of the boundary, where its margins round the boxes' edges): the closed form
// agrees with it every time.
TEST(VolumeOverlapTest, AgreesWithBulletAtRandomPoses) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> offset(-5, 5), angle(0, 360), size(0.2f, 3);
  const int pairsOfKinds[][2] = {{1, 1}, {1, 0}, {0, 1}, {0, 0}};  // box (1) or sphere (0) for a, b
  int compared = 0;
  for (const auto& kinds : pairsOfKinds)
    for (int n = 0; n < 250; ++n) {
      const Shape a{kinds[0] == 1, {size(rng), size(rng), size(rng)}};
      const Shape b{kinds[1] == 1, {size(rng), size(rng), size(rng)}};
      const btTransform ta = pose({0, 0, 0}, angle(rng), angle(rng));
      const btTransform tb = pose({offset(rng), offset(rng), offset(rng)}, angle(rng), angle(rng));
      auto as = a.make(0.97f), bs = b.make(0.97f), ag = a.make(1.03f), bg = b.make(1.03f);
      const bool shrunk = bulletOverlaps(*as, ta, *bs, tb), grown = bulletOverlaps(*ag, ta, *bg, tb);
      if (shrunk != grown) continue;
      VolumeOverlap out;
      EXPECT_EQ(closedForm(a, ta, b, tb, out), shrunk) << "kinds " << kinds[0] << kinds[1] << " case " << n;
      ++compared;
    }
  EXPECT_GT(compared, 600);  // the boundary band leaves most poses to compare
}

}  // namespace
}  // namespace engine::test
