// A pose watch tells whether an object's world pose may have moved since its last look, by the
// revisions of the object and its ancestors: a move of the object or of any ancestor (its pose,
// scale or a new parent) is seen once, and an untouched chain is not, however deep.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/detail/pose_watch.hpp"
#include "engine/scene/scene.hpp"
#include "tests/engine/scene/test_scene.hpp"

namespace engine::test {
namespace {

class PoseWatchTest : public SceneTest {};

TEST_F(PoseWatchTest, SeesEachMoveOfTheObjectOrAnAncestorOnce) {
  struct Case {
    const char* what;
    int depth;  // ancestors above the watched object: within the watch's own links, and beyond them
    std::function<void(std::vector<GameObject*>& chain, Scene& s)> change;  // chain[0] is the object
  } cases[] = {
      {"the object moves", 2, [](auto& c, Scene&) { c[0]->transform().setLocalPosition({1, 0, 0}); }},
      {"the object turns", 9, [](auto& c, Scene&) { c[0]->transform().setRotation(Quat::euler(0, 30, 0)); }},
      {"the root moves", 2, [](auto& c, Scene&) { c.back()->transform().setLocalPosition({0, 2, 0}); }},
      {"a deep ancestor is scaled", 9, [](auto& c, Scene&) { c[7]->transform().setLocalScale({2, 2, 2}); }},
      {"the object and its parent move", 3, [](auto& c, Scene&) {
         c[0]->transform().translate({1, 0, 0});
         c[1]->transform().translate({0, 0, 1});
       }},
      {"the object changes parents", 3, [](auto& c, Scene& s) { c[0]->transform().setParent(&s.createObject("Other").transform()); }},
      {"the object leaves its parents", 9, [](auto& c, Scene&) { c[0]->transform().setParent(nullptr); }},
      {"a middle link moves under another root", 9, [](auto& c, Scene& s) {
         c[4]->transform().setParent(&s.createObject("OtherRoot").transform());
       }},
  };
  Scene& s = load();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<GameObject*> chain;  // root last
    GameObject* parent = nullptr;
    for (int i = 0; i <= c.depth; ++i) parent = &s.createObject("Link" + std::to_string(i), parent);
    for (Transform* t = &parent->transform(); t; t = t->parent()) chain.push_back(&t->gameObject());
    detail::PoseWatch watch;
    const Transform& watched = chain[0]->transform();
    EXPECT_TRUE(watch.changed(watched));  // nothing kept yet
    EXPECT_FALSE(watch.changed(watched));
    c.change(chain, s);
    EXPECT_TRUE(watch.changed(watched));
    EXPECT_FALSE(watch.changed(watched));
    // A later move of any link of the chain as it is now is seen too.
    for (Transform* t = &chain[0]->transform(); t; t = t->parent()) {
      t->translate({0, 1, 0});
      EXPECT_TRUE(watch.changed(watched)) << t->gameObject().name();
      EXPECT_FALSE(watch.changed(watched)) << t->gameObject().name();
    }
  }
}

}  // namespace
}  // namespace engine::test
