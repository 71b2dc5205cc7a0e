/*
 * Sets an animator's named parameters directly and through the by-name `field` and `call` helpers,
 * and checks that both routes reach the same stored values and that a notice follows only a real
 * change.
 */
#include "engine/anim/animator.hpp"

#include <gtest/gtest.h>

#include "tests/engine/scene/test_scene.hpp"

namespace engine::test {
namespace {

class AnimatorTest : public test::SceneTest {};

TEST_F(AnimatorTest, ParametersByNameWithChangeNotices) {
  load();
  auto& anim = scene().createObject("Walker").addComponent<Animator>();
  std::vector<std::string> changes;
  anim.onParameterChanged = [&](const std::string& name) { changes.push_back(name); };

  EXPECT_EQ(anim.getInteger("AnimeNum"), 0);  // unknown parameters read 0 / false
  EXPECT_FALSE(anim.getBool("open"));
  anim.setInteger("AnimeNum", 2);
  anim.setInteger("AnimeNum", 2);  // same value: no notice
  anim.setBool("open", true);
  anim.setBool("closed", false);   // a new flag that stays off: nothing changed
  EXPECT_EQ(anim.getInteger("AnimeNum"), 2);
  EXPECT_TRUE(anim.getBool("open"));
  EXPECT_EQ(changes, (std::vector<std::string>{"AnimeNum", "open"}));
  // The list is in name order, not in the order of setting, and `closed` is stored although it
  // gave no notice.
  EXPECT_EQ(field(anim, "parameters"), "AnimeNum=2; closed=false; open=true");

  EXPECT_TRUE(call(anim, "SetInteger", {"AnimeNum", "4"}).ok);
  EXPECT_EQ(anim.getInteger("AnimeNum"), 4);
  // A word that is not a flag is refused, and the old value stays.
  EXPECT_FALSE(call(anim, "SetBool", {"open", "maybe"}).ok);
  EXPECT_TRUE(anim.getBool("open"));
}

}  // namespace
}  // namespace engine::test
