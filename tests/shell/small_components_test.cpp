// RandomSelect and DoAnimationAnimate.
#include <gtest/gtest.h>

#include <set>

#include "engine/engine.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/tween.hpp"
#include "shell/do_animation_animate.hpp"
#include "shell/random_select.hpp"
#include "tests/engine/scene/test_scene.hpp"

namespace test {
namespace {

class SmallTest : public engine::test::SceneTest {};

// With three pictures and 60 activations, an even draw misses one of them with a chance of about
// one in ten billion, so the test is random but stable.
TEST_F(SmallTest, RandomSelectDrawsAfreshEachTimeItsObjectIsEnabled) {
  load();
  engine::GameObject& o = scene().createObject("ExitPicture");
  // Inactive before the component is added, so the first activation is the one inside the loop.
  o.setActive(false);
  auto& img = o.addComponent<engine::Image>();
  auto& pick = o.addComponent<RandomSelect>();
  pick.ExitAd = &img;
  pick.ExitAdImage = {"ad0", "ad1", "ad2"};
  std::set<std::string> seen;
  for (int i = 0; i < 60; ++i) {
    o.setActive(true);
    EXPECT_EQ(img.sprite, pick.ExitAdImage[static_cast<std::size_t>(pick.num)]);
    seen.insert(img.sprite);
    // Needed so that the next round is a real activation again.
    o.setActive(false);
  }
  EXPECT_EQ(seen.size(), 3u);
  // With one picture, only index 0 is valid; an index kept from the longer list would be out of
  // range.
  pick.ExitAdImage = {"only"};
  o.setActive(true);
  EXPECT_EQ(img.sprite, "only");
  EXPECT_EQ(pick.num, 0);
}

TEST_F(SmallTest, ButtonAnimationRestartsFromTheBeginning) {
  load();
  engine::GameObject& o = scene().createObject("Button");
  auto& tween = o.addComponent<engine::Tween>();
  tween.kind = engine::Tween::Kind::Scale;
  tween.toScale = {1.2f, 1.2f, 1};
  tween.duration = 0.2f;
  auto& anim = o.addComponent<DoAnimationAnimate>();
  anim.animate = &tween;
  // Puts the tween at its end, so progress near 0 afterwards proves a restart.
  tween.complete();
  ASSERT_TRUE(call(anim, "OnButtonClick").ok);
  EXPECT_TRUE(tween.isPlaying());
  EXPECT_NEAR(tween.progress(), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace test
