// A transform's revision moves with every change of its local pose, scale or parent, and only then:
// whoever keeps a copy of a world pose tests the revisions of the object and its ancestors instead
// of composing the pose again.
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
