// A transform's revision moves with every change of its local pose, scale or parent, and only then:
// whoever keeps a copy of a world pose tests the revisions of the object and its ancestors instead
// of composing the pose again.
#include <cstdint>
#include <functional>

#include "engine/scene/scene.hpp"
#include "tests/engine/scene/test_scene.hpp"

namespace engine::test {
namespace {

class TransformRevisionTest : public SceneTest {};

TEST_F(TransformRevisionTest, MovesWithEveryChangeOfPoseScaleOrParentAndOnlyThen) {
  struct Case {
    const char* what;
    std::function<void(Transform& child, Transform& parent)> act;
    bool changes;
  };
  const Case cases[] = {
      {"local position", [](Transform& c, Transform&) { c.setLocalPosition({1, 2, 3}); }, true},
      {"local rotation", [](Transform& c, Transform&) { c.setLocalRotation(Quat::euler(0, 30, 0)); }, true},
      {"local scale", [](Transform& c, Transform&) { c.setLocalScale({2, 2, 2}); }, true},
      {"world pose", [](Transform& c, Transform&) { c.setPose({4, 0, 0}, Quat::euler(10, 0, 0)); }, true},
      {"translate", [](Transform& c, Transform&) { c.translate({0, 1, 0}); }, true},
      {"rotate", [](Transform& c, Transform&) { c.rotate(Quat::euler(0, 0, 5)); }, true},
      {"to the root, keeping nothing", [](Transform& c, Transform&) { c.setParent(nullptr, false); }, true},
      {"reads", [](Transform& c, Transform&) { (void)c.position(), (void)c.rotation(), (void)c.lossyScale(); }, false},
      {"the parent moves", [](Transform&, Transform& p) { p.setLocalPosition({9, 9, 9}); }, false},  // its own revision
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Scene& s = load();
    GameObject& parent = s.createObject("Parent");
    GameObject& child = s.createObject("Child", &parent);
    const auto before = child.transform().revision();
    k.act(child.transform(), parent.transform());
    EXPECT_EQ(child.transform().revision() != before, k.changes);
  }
}

TEST_F(TransformRevisionTest, CountsEachChangeInTheCountersAskedFor) {
  // The child counts in counters 0 and 2 (asked for in two calls), the parent in counter 1.
  struct Case {
    const char* what;
    std::function<void(Transform& child, Transform& parent, Transform& other)> act;
    std::uint64_t child, parent;  // changes counted in counters 0 and 2, and in counter 1
  };
  const Case cases[] = {
      {"local position, rotation and scale", [](Transform& c, Transform&, Transform&) {
         c.setLocalPosition({1, 2, 3});
         c.setLocalRotation(Quat::euler(0, 30, 0));
         c.setLocalScale({2, 2, 2});
       }, 3, 0},
      {"world pose, once", [](Transform& c, Transform&, Transform&) { c.setPose({4, 0, 0}, Quat::euler(10, 0, 0)); }, 1, 0},
      {"the same value again", [](Transform& c, Transform&, Transform&) { c.setLocalPosition(c.localPosition()); }, 1, 0},
      {"the parent moves", [](Transform&, Transform& p, Transform&) { p.translate({0, 1, 0}); }, 0, 1},
      {"another parent", [](Transform& c, Transform&, Transform& o) { c.setParent(&o); }, 3, 0},  // leaving, joining, the pose kept
      {"an object that counts nowhere", [](Transform&, Transform&, Transform& o) { o.translate({1, 0, 0}); }, 0, 0},
      {"reads", [](Transform& c, Transform&, Transform&) { (void)c.position(), (void)c.rotation(), (void)c.lossyScale(); }, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Scene& s = load();
    GameObject& parent = s.createObject("Parent");
    GameObject& child = s.createObject("Child", &parent);
    GameObject& other = s.createObject("Other");
    std::uint64_t counters[Transform::kCounters] = {};
    child.transform().countChangesIn(counters, 1u << 0);
    child.transform().countChangesIn(counters, 1u << 2);
    parent.transform().countChangesIn(counters, 1u << 1);
    const auto before = child.transform().revision();
    k.act(child.transform(), parent.transform(), other.transform());
    EXPECT_EQ(counters[0], k.child);
    EXPECT_EQ(counters[2], k.child);
    EXPECT_EQ(counters[1], k.parent);
    EXPECT_EQ(counters[0], child.transform().revision() - before);
  }
}

TEST_F(TransformRevisionTest, AChildLeftAtTheRootByADestroyedParentMoves) {
  // An onDestroy() may put a child under the object being freed; the child stays, at the root.
  Scene& s = load();
  GameObject& parent = s.createObject("Parent");
  GameObject& keeper = s.createObject("Keeper");
  s.destroy(parent);
  keeper.transform().setParent(&parent.transform(), false);
  const auto before = keeper.transform().revision();
  frames(1);
  EXPECT_EQ(keeper.transform().parent(), nullptr);
  EXPECT_NE(keeper.transform().revision(), before);
}

}  // namespace
}  // namespace engine::test
