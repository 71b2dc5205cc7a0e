// A transform keeps its world pose between reads; whatever changes above or at it, the next read
// gives the pose composed afresh from the local poses.
#include <cmath>
#include <functional>

#include "engine/core/math_util.hpp"
#include "engine/scene/scene.hpp"
#include "tests/engine/scene/test_scene.hpp"

namespace engine::test {
namespace {

// Each case reads the poses of a small hierarchy so there is something to keep, applies one
// change, then compares the getters with a reference. composed() works that reference out
// recursively from local values alone, and expectComposed() holds position, rotation, scale and
// transformPoint() against it. The order read, change, compare is what lets a stale pose show. The
// second test follows one child across the frame that frees its parent.
class TransformWorldPoseTest : public SceneTest {};

struct Pose {
  Vec3 position;
  Quat rotation;
  Vec3 scale = Vec3::one();
};

// The world pose from the local poses up the chain, read from nothing kept.
Pose composed(const Transform& t) {
  // With no parent the local pose is the world pose, which ends the recursion.
  if (!t.parent()) return {t.localPosition(), t.localRotation(), t.localScale()};
  const Pose p = composed(*t.parent());
  const Vec3 s = t.localPosition(), k = p.scale;
  // Scale first, then turn, then shift: below, mid's local (0, 1, 4) under a root of scale 2
  // becomes (0, 2, 8), is turned by the root's rotation and added to (1, 2, 3). Scales multiply
  // axis by axis.
  return {p.position + p.rotation * Vec3{k.x * s.x, k.y * s.y, k.z * s.z}, p.rotation * t.localRotation(),
          {k.x * t.localScale().x, k.y * t.localScale().y, k.z * t.localScale().z}};
}

void expectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

void expectComposed(const Transform& t) {
  const Pose want = composed(t);
  expectNear(t.position(), want.position);
  expectNear(t.lossyScale(), want.scale);
  // q and -q are the same rotation, so the sign of the dot product is dropped.
  EXPECT_NEAR(std::abs(t.rotation().dot(want.rotation)), 1.0f, 1e-5f);
  expectNear(t.transformPoint({1, 2, 3}), want.position + want.rotation * Vec3{want.scale.x, 2 * want.scale.y, 3 * want.scale.z});
  // A child's kept pose is, bit for bit, its local pose carried through its parent's.
  if (const Transform* p = t.parent()) {
    // Exact, unlike the tolerances above: even a rounding difference between the kept pose and one
    // carried through the parent fails.
    EXPECT_TRUE(sameBits(t.position(), p->transformPoint(t.localPosition())));
    EXPECT_TRUE(sameBits(t.rotation(), p->rotation() * t.localRotation()));
  }
}

TEST_F(TransformWorldPoseTest, AKeptPoseFollowsEveryChangeAboveOrAtTheObject) {
  struct Chain {
    Transform &root, &mid, &leaf, &other;
  };
  struct Case {
    const char* what;
    std::function<void(Chain&)> act;
  };
  const Case cases[] = {
      {"nothing", [](Chain&) {}},
      {"the root moves", [](Chain& c) { c.root.setLocalPosition({5, -1, 2}); }},
      {"the root turns", [](Chain& c) { c.root.setLocalRotation(Quat::euler(0, 70, 10)); }},
      {"the root grows", [](Chain& c) { c.root.setLocalScale({2, 3, 0.5f}); }},
      {"the middle one is set in the world", [](Chain& c) { c.mid.setPose({-4, 0, 9}, Quat::euler(20, 0, 0)); }},
      {"the leaf is set in the world", [](Chain& c) { c.leaf.setPose({1, 1, 1}, Quat::euler(0, 0, 45)); }},
      {"the middle one moves under another parent", [](Chain& c) { c.mid.setParent(&c.other, false); }},
      {"the leaf moves to the root keeping its pose", [](Chain& c) { c.leaf.setParent(nullptr, true); }},
      {"the other root moves after a move under it",
       [](Chain& c) {
         // The leaf is read after its parent changes hands, so it holds a pose from the new chain
         // when the other root moves.
         c.mid.setParent(&c.other, true);
         (void)c.leaf.position();
         c.other.setLocalPosition({0, 30, 0});
       }},
      // Only turned since its pose was read: the position composed before stands, until anything
      // else changes.
      {"the leaf turns", [](Chain& c) { c.leaf.setLocalRotation(Quat::euler(0, 0, 45)); }},
      {"the leaf moves, then turns",
       [](Chain& c) {
         // No read in between: the turn must not hide that the position is out of date too.
         c.leaf.setLocalPosition({0, 2, 1});
         c.leaf.setRotation(Quat::euler(0, 80, 0));
       }},
      {"the leaf turns, is read, then moves",
       [](Chain& c) {
         c.leaf.setLocalRotation(Quat::euler(0, 0, 45));
         (void)c.leaf.position();
         c.leaf.setLocalPosition({0, 2, 1});
       }},
      {"the leaf turns, is read, then grows",
       [](Chain& c) {
         c.leaf.rotate(Quat::euler(30, 0, 0));
         (void)c.leaf.rotation();
         c.leaf.setLocalScale({1, 4, 1});
       }},
      {"the leaf turns, is read, then its parent turns",
       [](Chain& c) {
         c.leaf.setLocalRotation(Quat::euler(0, 0, 45));
         (void)c.leaf.position();
         // The leaf's local offset of (3, 0, 0) swings round with mid, so its position changes as
         // well as its rotation.
         c.mid.setLocalRotation(Quat::euler(0, 50, 0));
       }},
      {"the leaf turns, is read, then moves under another parent",
       [](Chain& c) {
         c.leaf.setLocalRotation(Quat::euler(0, 0, 45));
         (void)c.leaf.position();
         // The turn that follows must not bring back the position read under the old parent.
         c.leaf.setParent(&c.other, false);
         c.leaf.setLocalRotation(Quat::euler(0, 10, 0));
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Scene& s = load();
    GameObject& root = s.createObject("Root");
    GameObject& mid = s.createObject("Mid", &root);
    GameObject& leaf = s.createObject("Leaf", &mid);
    GameObject& other = s.createObject("Other");
    root.transform().setLocalPosition({1, 2, 3});
    root.transform().setLocalRotation(Quat::euler(0, 30, 0));
    root.transform().setLocalScale({2, 2, 2});
    mid.transform().setLocalPosition({0, 1, 4});
    mid.transform().setLocalRotation(Quat::euler(10, 0, 0));
    leaf.transform().setLocalPosition({3, 0, 0});
    other.transform().setLocalPosition({-7, 0, 0});
    other.transform().setLocalRotation(Quat::euler(0, -90, 0));
    Chain c{root.transform(), mid.transform(), leaf.transform(), other.transform()};
    // Without these reads the first read after the change would compose afresh, and a stale pose
    // could never show.
    for (Transform* t : {&c.root, &c.mid, &c.leaf, &c.other}) (void)t->position(), (void)t->rotation();  // kept
    k.act(c);
    // All four are checked, including those the case leaves alone.
    for (Transform* t : {&c.root, &c.mid, &c.leaf, &c.other}) expectComposed(*t);
  }
}

TEST_F(TransformWorldPoseTest, AChildLeftAtTheRootByADestroyedParentStandsWhereItsLocalPoseSays) {
  Scene& s = load();
  GameObject& parent = s.createObject("Parent");
  GameObject& keeper = s.createObject("Keeper");
  parent.transform().setLocalPosition({10, 0, 0});
  s.destroy(parent);
  keeper.transform().setParent(&parent.transform(), false);  // as an onDestroy() may
  keeper.transform().setLocalPosition({1, 0, 0});
  // The destroyed parent still counts until the frame ends: 10 + 1 = 11. This read also leaves the
  // keeper a pose that goes stale when the parent does.
  expectNear(keeper.transform().position(), {11, 0, 0});
  // The parent is freed here, so `parent` must not be used below.
  frames(1);
  ASSERT_EQ(keeper.transform().parent(), nullptr);
  expectNear(keeper.transform().position(), {1, 0, 0});
}

}  // namespace
}  // namespace engine::test
