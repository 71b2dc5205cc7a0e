// A scene's structure revision moves whenever an object is made, destroyed, freed, re-tagged,
// switched or re-parented, and not when objects only move: a search by tag or activity kept
// against it stands while it does.
#include <functional>

#include "engine/scene/scene.hpp"
#include "tests/engine/scene/test_scene.hpp"

namespace engine::test {
namespace {

class StructureRevisionTest : public SceneTest {};

TEST_F(StructureRevisionTest, MovesWithEveryChangeOfWhatExistsOrIsActiveAndOnlyThen) {
  struct Case {
    const char* what;
    std::function<void(Scene& s, GameObject& a, GameObject& b)> act;
    bool changes;
  };
  const Case cases[] = {
      {"an object made", [](Scene& s, GameObject&, GameObject&) { s.createObject("New"); }, true},
      {"a template made", [](Scene& s, GameObject&, GameObject&) { s.createTemplate("T"); }, true},
      {"a clone made", [](Scene& s, GameObject& a, GameObject&) { s.instantiate(a, {}, Quat::identity()); }, true},
      {"destroyed", [](Scene& s, GameObject& a, GameObject&) { s.destroy(a); }, true},
      {"re-tagged", [](Scene&, GameObject& a, GameObject&) { a.setTag("Player"); }, true},
      {"switched off", [](Scene&, GameObject& a, GameObject&) { a.setActive(false); }, true},
      {"re-parented", [](Scene&, GameObject& a, GameObject& b) { a.transform().setParent(&b.transform()); }, true},
      {"switched on while on", [](Scene&, GameObject& a, GameObject&) { a.setActive(true); }, false},
      {"moved and renamed", [](Scene&, GameObject& a, GameObject&) {
         a.transform().setPose({1, 2, 3}, Quat::euler(0, 40, 0));
         a.setName("Renamed");
       }, false},
      {"searched", [](Scene& s, GameObject&, GameObject&) { (void)s.findWithTag("Player"), (void)s.find("A"); }, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Scene& s = load();
    GameObject& a = s.createObject("A");
    GameObject& b = s.createObject("B");
    const auto before = s.structureRevision();
    k.act(s, a, b);
    EXPECT_EQ(s.structureRevision() != before, k.changes);
  }
}

TEST_F(StructureRevisionTest, FreeingTheDestroyedMovesItAgain) {
  Scene& s = load();
  s.destroy(s.createObject("Gone"));
  const auto marked = s.structureRevision();
  frames(1);  // freed at the end of the frame
  EXPECT_NE(s.structureRevision(), marked);
}

}  // namespace
}  // namespace engine::test
